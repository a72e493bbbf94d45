// Builds the consent screen.
#include "scenes/consent/consent_scene.h"

#include "game/ads/ubex_analytics_manager.h"
#include "game/ads/user_consent_manager.h"
#include "scenes/splash/start_screen_ui.h"

namespace scenes {

using engine::Color;
using engine::Vector2;

namespace {

// A label as wide as the screen less `margin` on each side, `height` high, `y` above the centre: the
// terms wrap on a narrow screen instead of running off it.
void AcrossTheScreen(engine::Text* label, float y, float height, float margin = 48.0f) {
    // Anchoring to the left and right edges at mid-height makes the width follow the parent, while
    // the height stays fixed.
    engine::RectTransform* rt = label->rectTransform();
    rt->SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
    // With the anchors apart horizontally, x is added to the parent's width: a margin of 48 gives
    // -96, so a parent 1080 wide leaves a label of 984. The vertical anchors coincide, so y is the
    // height itself.
    rt->SetSizeDelta(Vector2(-2.0f * margin, height));
    rt->SetAnchoredPosition(Vector2(0.0f, y));
}

}  // namespace

void BuildConsentScene(engine::Scene&) {
    engine::GameObject::Create("UbexAnalyticsManager")->AddComponent<UbexAnalyticsManager>();

    engine::GameObject* canvas = start_ui::MakeCanvas("Canvas");
    engine::GameObject* background =
        start_ui::MakePanel("Background", canvas, Color(0.05f, 0.06f, 0.1f, 1.0f));

    engine::GameObject* terms = start_ui::MakePanel("TermsPanel", canvas, Color(0.1f, 0.12f, 0.18f, 0.97f));
    engine::Text* title = start_ui::MakeLabel("Title", terms, "TERMS OF USE AND PRIVACY", 44,
                                              Vector2(0.0f, 220.0f), Vector2(1000.0f, 70.0f));
    // Replaces the fixed 1000 by 70 box given to MakeLabel; the offset and height are passed again
    // because the helper sets both anew.
    AcrossTheScreen(title, 220.0f, 70.0f);
    title->resizeTextForBestFit = true;  // one line, smaller on a narrow screen
    title->resizeTextMinSize = 24;
    title->resizeTextMaxSize = 44;
    engine::Text* body = start_ui::MakeLabel(
        "Body", terms,
        "We use your device's settings store to keep your progress and show advertisements that help keep "
        "this game "
        "free.\nPress ACCEPT to agree to the terms of use and the privacy policy.",
        24, Vector2(0.0f, 40.0f), Vector2(1000.0f, 220.0f), Color(0.85f, 0.88f, 0.95f, 1.0f));
    // Lines break at the stretched label's width, in addition to the one explicit break in the
    // text.
    body->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    AcrossTheScreen(body, 40.0f, 220.0f);
    engine::Button* yes = start_ui::MakeButton("YesButton", terms, "ACCEPT", Vector2(160.0f, -180.0f));
    engine::Button* no = start_ui::MakeButton("NoButton", terms, "PRIVACY POLICY", Vector2(-160.0f, -180.0f));

    // A sibling of the terms panel under the canvas, not its child, so each can be switched on or
    // off without the other.
    engine::GameObject* internet =
        start_ui::MakePanel("InternetPanel", canvas, Color(0.12f, 0.04f, 0.04f, 0.97f));
    start_ui::MakeLabel("Title", internet, "NO INTERNET CONNECTION", 44, Vector2(0.0f, 120.0f),
                        Vector2(1000.0f, 70.0f));
    start_ui::MakeLabel("Body", internet, "Connect to the internet and start the game again.", 26,
                        Vector2(0.0f, 20.0f), Vector2(1000.0f, 60.0f), Color(0.9f, 0.85f, 0.85f, 1.0f));
    engine::Button* quit = start_ui::MakeButton("QuitButton", internet, "QUIT", Vector2(0.0f, -120.0f));
    // Starts hidden with its labels and button already built, so showing it later takes only
    // SetActive(true).
    internet->SetActive(false);

    auto* consent = engine::GameObject::Create("UserConsentManager")->AddComponent<UserConsentManager>();
    // The manager holds its panels by direct reference, including the inactive one.
    consent->TermsPanel = terms;
    consent->Background = background;
    consent->InternetPanel = internet;
    // Buttons find their handlers by name, so these strings must match the operations of
    // UserConsentManager; a rename there has to be repeated here.
    yes->BindOperation(consent, "OnClickYes");
    no->BindOperation(consent, "OnClickNo");
    quit->BindOperation(consent, "CloseGame");
}

}  // namespace scenes
