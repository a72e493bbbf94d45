// UserConsentManager: the consent scene's terms panel. It records the player's acceptance in the settings
// store and moves on to the next scene of the build; without a network connection it shows the
// no-connection panel and goes no further. Placed in a later scene it only hides its background.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

class UserConsentManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> TermsPanel;  // visible when the scene opens
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::GameObject> InternetPanel;  // hidden when the scene opens
    bool userConsent = false;

    // No connection: the no-connection panel, and nothing more. First scene of the build: terms already
    // accepted -> next scene after 2 s; otherwise wait for the answer. Any other scene: hide the background.
    void Start() override;

    // Accept: store "userConsent" and "TermsShown" = 1 and flush; hide the terms; in the first scene of the
    // build, the next scene after 0.5 s.
    void OnClickYes();
    // Decline: open the privacy-policy page (the "links.privacyPolicy" setting); the terms stay up.
    void OnClickNo();
    // The scene one build index above the current one.
    void LoadNextScene();
    void CloseGame();
};

REFLECT_OUT_OF_LINE(UserConsentManager, FIELD(TermsPanel), FIELD(Background), FIELD(InternetPanel),
                    FIELD(userConsent), OP(OnClickYes), OP(OnClickNo), OP(LoadNextScene), OP(CloseGame))
