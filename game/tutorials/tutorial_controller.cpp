// TutorialController: steps, fades and the end of the tutorial.
#include "game/tutorials/tutorial_controller.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "game/audio/global_sound_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/pref_keys.h"
#include "packages/joystick/virtual_joystick.h"
#include "packages/vcam/virtual_camera.h"

// Runs the tutorial as an index into dataHolder. Start resets the sound and time settings and
// shows step 0. Each CurrentIndexCompleted starts a routine that darkens the screen, swaps the
// steps' objects while it is dark and lightens it again. TutorialCompleted is the separate way
// out, which stores the result and later shows the panel that leads to StartGame. Meanwhile the
// cameras read their look axes through HandleInput, from Awake until OnDestroy.
void TutorialController::Awake() {
    engine::Ref<TutorialController> self(this);
    pkg::CameraAxes::SetSource([self](const std::string& axis) {
        if (TutorialController* c = self.get()) return c->HandleInput(axis);
        return engine::Input::GetAxis(axis);
    });
}

// The source is shared by the cameras and not owned by this object, so it is emptied here and does
// not keep a callback from a finished scene.
void TutorialController::OnDestroy() { pkg::CameraAxes::SetSource({}); }

float TutorialController::HandleInput(const std::string& axis) {
    // The view holds still while the yard is paused: a look behind the pause card counts for nothing.
    if (engine::Time::timeScale() <= 0.0f) return 0.0f;
    // The on-screen look stick while it is pushed; the mouse, a controller's right stick or a finger dragged
    // over the screen otherwise.
    if (pkg::VirtualJoystick* stick = lookJoystick.get(); stick && stick->isHeld()) {
        // Only the two look axes come from the stick; another axis name falls through to the
        // normal input even while the stick is held.
        if (axis == "Mouse X") return stick->value().x;
        if (axis == "Mouse Y") return stick->value().y;
    }
    return engine::Input::GetAxis(axis);
}

void TutorialController::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->CityBgSound(sound->citybg);
        sound->MisssionBgSound(sound->enemyShooting);
    }
    if (GlobalSoundManager* music = GlobalSoundManager::Instance()) music->stopBGSound();
    engine::AudioListener::volume = 1.0f;
    // Volume and time scale are global and outlast a scene change, so a pause or mute from the
    // scene before would carry over without these resets.
    engine::Time::SetTimeScale(1.0f);
    currentIndex = 0;
    if (startingPanel) startingPanel->SetActive(true);
    UpdateIndex();
}

void TutorialController::UpdateIndex() {
    // Covers an empty list and the initial index of -1: nothing is shown or moved.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(dataHolder.size())) return;
    const TutorialDataHolder& step = dataHolder[currentIndex];
    // Moves this component's own transform, so it has to sit on the character. A step without a
    // position leaves the character where the last step ended.
    if (engine::Transform* at = step.characterPosition.get())
        transform()->SetPositionAndRotation(at->position(), at->rotation());
    for (const engine::Ref<engine::GameObject>& g : step.obj)
        if (g) g->SetActive(true);
}

// Returns at once; the index changes only after the screen has gone dark.
void TutorialController::CurrentIndexCompleted() { StartRoutine(NextStep()); }

engine::Routine TutorialController::Fade(float from, float to) {
    engine::Image* curtain = img.get();
    if (!curtain) co_return;
    curtain->gameObject()->SetActive(true);
    for (float t = 0.0f; t < kFadeSeconds; t += engine::Time::deltaTime()) {
        // A straight blend: fading from 1 to 0, the alpha is 0.5 at 0.4 s of the 0.8 s.
        if (curtain) curtain->color.a = from + (to - from) * (t / kFadeSeconds);
        co_await engine::NextFrame();
    }
    // The loop ends before writing the final value. With frames of 0.25 s its last step is at 0.75
    // s, 94% of the way, so the end value is set here.
    curtain->color.a = to;
    if (to <= 0.0f) curtain->gameObject()->SetActive(false);
}

engine::Routine TutorialController::NextStep() {
    // Starts from the curtain's present alpha, so a screen that is already partly dark does not
    // jump back to clear.
    co_await Fade(img ? img->color.a : 0.0f, 1.0f);
    // Past the last step there is nothing to swap to: the last step ends the tutorial instead.
    if (currentIndex >= 0 && currentIndex + 1 < static_cast<int>(dataHolder.size())) {
        // The old step is hidden before the index moves, while currentIndex still points at it. An
        // object listed in both steps is switched off here and on again by UpdateIndex.
        for (const engine::Ref<engine::GameObject>& g : dataHolder[currentIndex].obj)
            if (g) g->SetActive(false);
        ++currentIndex;
        UpdateIndex();
    }
    co_await engine::Wait(kHoldDarkSeconds);
    co_await Fade(1.0f, 0.0f);
}

void TutorialController::TutorialCompleted() {
    // A repeated call neither saves again nor queues a second panel.
    if (completed) return;
    completed = true;
    engine::Prefs::SetInt(PrefKeys::TutorialDone, 1);
    // Saved before the 4 s wait for the panel, so leaving the game during it does not lose the
    // result.
    engine::Prefs::Save();
    Invoke("FinishTutorial", kFinishDelaySeconds);
}

void TutorialController::FinishTutorial() {
    if (tutorialComplete) tutorialComplete->SetActive(true);
}

void TutorialController::StartGame() {
    if (tutorialComplete) tutorialComplete->SetActive(false);
    // Shown before the load is requested, so it is already switched on when loading begins.
    if (loadingScreen) loadingScreen->SetActive(true);
    engine::SceneManager::LoadScene(kGameScene);
}

REFLECT_DEFINE(TutorialDataHolder)
REFLECT_DEFINE(TutorialController)
