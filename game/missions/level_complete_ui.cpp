// LevelCompleteUI: title, stars, the coin award and the result buttons.
#include "game/missions/level_complete_ui.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/audio/global_sound_manager.h"
#include "game/core/global_game_manager.h"
#include "game/core/i_level_flow.h"
#include "packages/tween/shortcuts.h"

namespace {

// Runs the result screen from opening to payment. OnEnable clears what the last opening revealed
// and starts Award, which writes the sums, reveals the buttons and pays the coins, while Stars
// runs beside it on a win. totalCoins links the steps: WriteAward sets it, then Award and
// DoubleCoins pay it out, so the sums must be written before either pays. The button handlers pass
// the player's choice on to the current ILevelFlow.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

// A star or a button popping up from nothing, on real time.
void PopIn(engine::GameObject* object) {
    // An earlier tween still running on this transform would fight the new one over the scale, so
    // it is killed first. OutBack overshoots full size slightly before settling at 1.
    engine::Transform* t = object->transform();
    pkg::Tween::Kill(t);
    t->SetLocalScale(engine::Vector3(0.2f));
    pkg::DOScale(t, 1.0f, 0.3f).SetEase(pkg::Ease::OutBack).SetUpdate(true);
}

ILevelFlow* Manager() {
    ILevelFlow* manager = ILevelFlow::Current();
    if (!manager) engine::Debug::LogError("LevelCompleteUI: no LocalGameManager in the scene");
    return manager;
}

}  // namespace

// Part seconds earn nothing: 12.9 s counts as 12 and gives 60 coins.
int LevelCompleteUI::TimeBonus(float playSeconds) {
    const double seconds = std::trunc(static_cast<double>(playSeconds));
    // Written as a negated test so that NaN gives 0 as well as zero and negative times.
    if (!(seconds > 0)) return 0;
    // The cap is applied while the value is still a double, because converting one beyond the int
    // range is undefined.
    return static_cast<int>(std::min(seconds * kCoinsPerSecond, 2147483647.0));
}

void LevelCompleteUI::WriteAward(int timeBonus, int levelBonus, int reward) {
    // Summed in 64 bits, as a time bonus already at the int limit would overflow when the other
    // bonuses are added. A 12.9 s win gives 60 + 500 + 600 = 1160.
    const int64_t sum = int64_t(timeBonus) + levelBonus + reward;
    totalCoins = static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
    SetText(time, std::to_string(timeBonus));
    SetText(level, std::to_string(levelBonus));
    SetText(rewarde, std::to_string(reward));
    SetText(totalCoins_C, std::to_string(totalCoins));
}

void LevelCompleteUI::OnEnable() {
    // A fresh opening: what the last one revealed goes away again.
    for (auto& star : stars) SetActive(star, false);
    SetActive(buttons, false);
    if (titleText) titleText->gameObject()->SetActive(false);
    // The pulse loops without end, so it has to be stopped here or it would carry on into this
    // opening.
    if (doubleCoins) pkg::Tween::Kill(doubleCoins->transform());

    ILevelFlow* manager = Manager();
    // Decided once and handed to Award, so the whole opening keeps to one result. Without a
    // manager it counts as a win.
    const bool failed = manager && manager->IsLevelFailed();
    if (failed) {
        SetText(titleBG, "LEVEL FAILED");
        SetActive(nextButton, false);
        WriteAward(TimeBonus(manager->GetTime()), 0, 0);
    }
    SetText(total, "0");
    StartRoutine(Award(failed));
}

engine::Routine LevelCompleteUI::Award(bool failed) {
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance())
        sound->playThisEffect(sound->completeText);
    if (engine::Text* title = titleText.get()) {
        title->gameObject()->SetActive(true);
        if (failed) title->text = "LEVEL FAILED";
    }
    // Started, not awaited: the stars appear at about 0.5, 1.0 and 1.5 s while this routine sits
    // in its own 1.5 s wait.
    if (!failed) StartRoutine(Stars());
    co_await engine::WaitRealtime(1.5);

    // Looked up again after the wait instead of keeping a pointer from before it.
    ILevelFlow* manager = Manager();
    const int timeBonus = TimeBonus(manager ? manager->GetTime() : 0.0f);
    WriteAward(timeBonus, failed ? 0 : kLevelBonus, failed ? 0 : kReward);
    co_await engine::WaitRealtime(0.25);
    co_await engine::WaitRealtime(0.2);

    if (engine::GameObject* button = doubleCoins.get()) {
        engine::Transform* t = button->transform();
        // A killed pulse can leave the button anywhere between 1 and 1.08, so the new one starts
        // from a known size.
        t->SetLocalScale(engine::Vector3(1.0f));
        pkg::DOScale(t, 1.08f, 0.45f)
            .SetEase(pkg::Ease::InOutSine)
            .SetLoops(-1, pkg::LoopType::Yoyo)
            .SetUpdate(true);
    }
    SetActive(buttons, true);
    // The payment comes last, about 1.95 s after the opening (1.5 + 0.25 + 0.2).
    AddCoins(totalCoins);
}

engine::Routine LevelCompleteUI::Stars() {
    for (auto& star : stars) {
        // The wait comes before the null check, so an empty slot still takes its half second.
        co_await engine::WaitRealtime(0.5);
        if (engine::GameObject* g = star.get()) {
            g->SetActive(true);
            PopIn(g);
        }
    }
}

void LevelCompleteUI::AddCoins(int coins) {
    GlobalGameManager* global = GlobalGameManager::Instance();
    if (!global || !global->gameStateController) {
        engine::Debug::LogError("LevelCompleteUI: no GlobalGameManager; {} coins are not added", coins);
        return;
    }
    global->gameStateController->addToCoins(coins);
}

void LevelCompleteUI::homeButtonPressed() {
    if (ILevelFlow* manager = Manager()) manager->OnBack();
}

void LevelCompleteUI::retryPressed() {
    // Restored before the reset so that the level does not start again with time stopped.
    engine::Time::SetTimeScale(1.0f);
    if (ILevelFlow* manager = Manager()) manager->Reset();
}

void LevelCompleteUI::continuePressed() {
    if (ILevelFlow* manager = Manager()) manager->ChangeCurrentSelectedLevel();
}

void LevelCompleteUI::DoubleCoinsViedoClick() { StartRoutine(DoubleCoins()); }

engine::Routine LevelCompleteUI::DoubleCoins() {
    co_await engine::WaitRealtime(5.0);
    SetActive(doubleCoinsPanel, false);
    // Reads totalCoins after the wait, not at the press. For an award of 1160 this second payment
    // brings the sum to 2320.
    AddCoins(totalCoins);
}

REFLECT_DEFINE(LevelCompleteUI)
