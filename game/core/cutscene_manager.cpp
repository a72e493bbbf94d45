// CutsceneManager: skip button from the second start on.
#include "game/core/cutscene_manager.h"

#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "game/core/pref_keys.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get()) g->SetActive(on);
}
}  // namespace

void CutsceneManager::Start() {
    // (The desktop build has no screen sleep to hold off while the cut-scene plays.)
    if (engine::Application::internetReachability() ==
        engine::Application::NetworkReachability::NotReachable) {
        SetActive(InternePanel, true);
        return;
    }
    if (engine::Prefs::GetInt(PrefKeys::IsplayCutscene, 0) == 1) {
        SetActive(skipbtn, true);
    } else {
        engine::Prefs::SetInt(PrefKeys::IsplayCutscene, 1);
        engine::Prefs::Save();
    }
}

void CutsceneManager::SkipBtnPressed() {
    SetActive(skipbtn, false);
    SetActive(SplashScreen, true);
    SetActive(Cutsceneobj, false);
}

void CutsceneManager::CloseGame() { engine::Application::Quit(); }

REFLECT_DEFINE(CutsceneManager)
