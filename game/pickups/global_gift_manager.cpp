// GlobalGiftManager: the pop-up, the offer, the countdown after a claim, the closing and the gift's coins.
#include "game/pickups/global_gift_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/ads/custom_admanager.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_game_manager.h"
#include "packages/tween/shortcuts.h"

namespace {

// Runs one gift offer at a time as a chain of steps: opening stores the callback and starts the
// box's tween, the tween's end brings up the buttons, and a claim starts a countdown that Update
// runs down. Both the countdown's end and the close button finish in CloseGift, which resets the
// shared state, starts the payment and answers the caller. Whether the canvas is active is the
// sole record of being open, so the steps test it instead of a separate flag.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.get()) g->SetActive(shown);
}

}  // namespace

void GlobalGiftManager::Start() {
    // A gift opened before Start runs keeps its overlay.
    if (!isOpen()) Show(canvas, false);
}

bool GlobalGiftManager::isOpen() const {
    const engine::GameObject* overlay = canvas.get();
    return overlay && overlay->activeSelf();
}

void GlobalGiftManager::initGiftSystemAndGiveGift(int giftIndex, bool randomGift,
                                                  std::function<void(bool)> returnFunc) {
    if (isOpen()) {
        // One gift at a time: the first opening keeps its caller and the second hears "not claimed".
        engine::Debug::Log("GlobalGiftManager: a gift is already on offer; this opening is refused");
        if (returnFunc) returnFunc(false);
        return;
    }
    returnAction = std::move(returnFunc);
    Show(canvas, true);
    // The upper bound is exclusive: two panels give 0 or 1. With no panels the caller's index
    // stands, even when random was asked for.
    if (randomGift && !giftPanels.empty())
        giftIndex = engine::Random::Range(0, static_cast<int>(giftPanels.size()));
    currentGiftIndex = giftIndex;
    PopUp();
}

void GlobalGiftManager::initGiftSystemAndGiveGift(int giftIndex, bool randomGift) {
    initGiftSystemAndGiveGift(giftIndex, randomGift, nullptr);
}

// The buttons stay hidden until the box has finished growing. Without a box image there is no
// tween to wait for, so the offer appears at once.
void GlobalGiftManager::PopUp() {
    Show(giftClaimText, false);
    Show(giftClaimButton, false);
    Show(closeButton, false);
    engine::Image* box = giftImage.get();
    if (!box) {
        ShowOffer();
        return;
    }
    box->gameObject()->SetActive(true);
    engine::Transform* t = box->transform();
    // A tween left from an earlier opening would fight over the scale and could bring up the offer
    // early.
    pkg::Tween::Kill(t);
    t->SetLocalScale(engine::Vector3(0.001f));
    engine::Ref<GlobalGiftManager> self(this);
    pkg::DOScale(t, 1.5f, kPopUpSeconds).OnComplete([self] {
        if (GlobalGiftManager* gifts = self.get()) gifts->ShowOffer();
    });
}

void GlobalGiftManager::ShowOffer() {
    // The overlay may have been closed while the box was still growing.
    if (!isOpen()) return;
    if (engine::Image* box = giftImage.get()) box->gameObject()->SetActive(false);
    Show(giftClaimText, true);
    Show(giftClaimButton, true);
    Show(closeButton, true);
}

void GlobalGiftManager::claimButtonPressed() {
    if (!isOpen() || startTimer) return;  // a second press of a stale button claims nothing twice
    ++rewardedVideosRequested;
    if (CustomAdmanager* ads = CustomAdmanager::instance.get())
        ads->ShowAvailableRewardAds();
    else
        engine::Debug::Log(
            "GlobalGiftManager: no ad manager in this scene; the gift is given without a video");
    returnValue = true;
    Show(giftClaimText, false);
    Show(giftClaimButton, false);
    Show(closeButton, false);
    Show(timerPanel, true);
    // An index without a panel still counts as a claim; only the countdown is shown then.
    if (currentGiftIndex >= 0 && currentGiftIndex < static_cast<int>(giftPanels.size()))
        Show(giftPanels[currentGiftIndex], true);
    timerValue = kCountdownSeconds;
    startTimer = true;
}

void GlobalGiftManager::closeButtonPressed() {
    if (!isOpen()) return;
    returnValue = false;
    CloseGift();
}

void GlobalGiftManager::Update() {
    // The label is written before time is taken off, so the first frame shows "3s". With half to
    // even, 2.6 shows "3s", 2.5 shows "2s" and 0.5 already shows "0s".
    if (!startTimer) return;
    // Whole seconds left ("3s" .. "0s"), rounded half to even as the countdown always has been shown.
    const float shown = std::nearbyint(std::clamp(timerValue, 0.0f, 6.0f));
    if (engine::Text* label = timerText.get()) {
        char seconds[8];
        std::snprintf(seconds, sizeof seconds, "%ds", static_cast<int>(shown));
        label->text = seconds;
    }
    timerValue -= engine::Time::deltaTime();
    if (timerValue <= 0.0f) CloseGift();
}

void GlobalGiftManager::CloseGift() {
    Show(timerPanel, false);
    startTimer = false;
    if (engine::Text* label = timerText.get()) label->text = "-";
    if (engine::Image* box = giftImage.get()) {
        // Stops a running pop-up so that its completion can't reach ShowOffer in a later opening.
        pkg::Tween::Kill(box->transform());
        box->gameObject()->SetActive(false);
    }
    if (currentGiftIndex >= 0 && currentGiftIndex < static_cast<int>(giftPanels.size()))
        Show(giftPanels[currentGiftIndex], false);
    Show(canvas, false);
    Show(giftClaimText, false);
    Show(giftClaimButton, false);
    Show(closeButton, false);
    // The result and the callback are moved to locals and the members cleared before the call. The
    // callback may therefore open the next gift at once: the canvas is already inactive, and the
    // new callback isn't wiped afterwards.
    const bool claimed = returnValue;
    std::function<void(bool)> action = std::move(returnAction);
    returnValue = false;
    returnAction = nullptr;
    if (claimed) StartRoutine(PayGift(currentGiftIndex));
    if (action) action(claimed);
}

// The index is passed by value, so a gift opened during the delay can't change what is paid. With
// the default list, index 1 pays 500 coins and index 2 pays nothing.
engine::Routine GlobalGiftManager::PayGift(int giftIndex) {
    co_await engine::WaitRealtime(kPayDelaySeconds);
    if (giftIndex < 0 || giftIndex >= static_cast<int>(giftCoins.size()) || giftCoins[giftIndex] <= 0)
        co_return;
    GlobalGameManager* global = GlobalGameManager::Instance();
    if (!global || !global->gameStateController) {
        engine::Debug::LogError("GlobalGiftManager: no GlobalGameManager; the gift's {} coins are not added",
                                giftCoins[giftIndex]);
        co_return;
    }
    global->gameStateController->addToCoins(giftCoins[giftIndex]);
}

REFLECT_DEFINE(GlobalGiftManager)
