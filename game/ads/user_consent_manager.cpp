// The consent scene's flow.
#include "game/ads/user_consent_manager.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/io/application.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "game/core/pref_keys.h"

namespace {
// Runs the terms step that stands before the rest of the build. Start chooses between the
// no-connection panel, the first scene's wait or delayed move, and the hidden background; the
// button handlers take over from there. Acceptance lives in the stored TermsShown value, which
// OnClickYes writes and the next Start reads.
bool InFirstSceneOfTheBuild() { return engine::SceneManager::GetActiveScene().buildIndex() == 0; }
}  // namespace

void UserConsentManager::Start() {
    if (engine::Application::internetReachability() ==
        engine::Application::NetworkReachability::NotReachable) {
        // Returns before the stored acceptance is read, so without a connection no scene change is
        // scheduled, even for a player who accepted earlier.
        if (InternetPanel) InternetPanel->SetActive(true);
        return;
    }
    if (InFirstSceneOfTheBuild()) {
        // The default 0 makes a missing key count as not accepted. Invoke takes the method by
        // name, so a rename of LoadNextScene must reach this string too.
        if (engine::Prefs::GetInt(PrefKeys::TermsShown, 0) != 0) Invoke("LoadNextScene", 2.0f);
        return;
    }
    if (Background) Background->SetActive(false);
}

void UserConsentManager::OnClickYes() {
    engine::Prefs::SetInt(PrefKeys::userConsent, 1);
    engine::Prefs::SetInt(PrefKeys::TermsShown, 1);
    // Flushed before the delayed scene change is scheduled.
    engine::Prefs::Save();
    userConsent = true;
    if (TermsPanel) TermsPanel->SetActive(false);
    if (InFirstSceneOfTheBuild()) Invoke("LoadNextScene", 0.5f);
}

void UserConsentManager::OnClickNo() {
    const std::string link = engine::Settings::GetString("links.privacyPolicy", "");
    if (link.empty()) {
        engine::Debug::LogWarning("UserConsentManager: settings.json has no \"links.privacyPolicy\" to open");
        return;
    }
    engine::Application::OpenURL(link);
}

void UserConsentManager::LoadNextScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}

void UserConsentManager::CloseGame() { engine::Application::Quit(); }

REFLECT_DEFINE(UserConsentManager)
