// ShowingAdDelayed: the real-time countdown before an open-world interstitial.
#include "game/ads/showing_ad_delayed.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ads/custom_admanager.h"

void ShowingAdDelayed::OnEnable() {
    engine::Time::SetTimeScale(0.0f);
    StartRoutine(Countdown());
}

void ShowingAdDelayed::SetText(const char* label) {
    if (text) text->text = label;
}

engine::Routine ShowingAdDelayed::Countdown() {
    SetText("SHOWING AD IN : 3");
    co_await engine::WaitRealtime(1.0);
    SetText("SHOWING AD IN : 2");
    co_await engine::WaitRealtime(1.0);
    SetText("SHOWING AD IN : 1");
    co_await engine::WaitRealtime(1.0);
    SetText("SHOWING AD");
    co_await engine::WaitRealtime(0.3);

    if (CustomAdmanager* ads = CustomAdmanager::instance.get())
        ads->ShowAvailable_ad();
    else
        engine::Debug::LogError("ShowingAdDelayed: no CustomAdmanager in the scene; no ad is shown");

    // The resume button must stay reachable, or the paused game could never go on: when it sits inside this
    // overlay, only the countdown label goes away; without one, the game resumes at once.
    engine::GameObject* button = tapToStart.get();
    if (!button) {
        engine::Debug::LogError("ShowingAdDelayed: tapToStart is not set; the game resumes without it");
        engine::Time::SetTimeScale(1.0f);
        gameObject()->SetActive(false);
        co_return;
    }
    button->SetActive(true);
    if (!button->transform()->IsChildOf(*transform())) {
        gameObject()->SetActive(false);  // last: switching the overlay off ends this routine
    } else if (text && text->gameObject() != gameObject()) {
        text->gameObject()->SetActive(false);
    } else {
        SetText("");
    }
}

REFLECT_DEFINE(ShowingAdDelayed)
