// The master canvas of the on-screen messages and its eight panels. Sizes are canvas units of the 1280 x 720
// reference canvas; placements and offsets are shares of the screen, so the panels sit at the same spots on
// a desktop window and on a 2400 x 1080 phone (whose canvas is 1431 x 644 units).
#include "scenes/messaging/messaging_canvas.h"

#include <string>

#include "engine/ui/ui.h"
#include "game/ui/ubex_messaging_system.h"
#include "game/ui/ubex_ui_panel.h"
#include "scenes/messaging/message_panel_art.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
namespace art = message_art;

// How a panel comes and goes.
struct Motion {
    PlacementLocation from = PlacementLocation::Middle;
    PlacementLocation to = PlacementLocation::Middle;
    float xOffset = 0.0f, yOffset = 0.0f;  // shares of the screen width and height
    float initialScale = 1.0f, endScale = 1.0f;
    float startAlpha = 0.0f, endAlpha = 1.0f;
    float duration = 0.4f;  // seconds of real time
    UBEXUIMessageType type = UBEXUIMessageType::onScreenMessage;
    bool takesTouches = false;  // panels with buttons catch the touches on them; the others let them through
};

// A panel drawn as a card of `look`, set up with `motion`.
GameObject* Panel(GameObject* canvas, const std::string& name, Vector2 size, const art::CardLook& look,
                  const Motion& motion) {
    engine::Image* card = art::Card(name, canvas, Vector2(0.0f), size, look);
    card->raycastTarget = motion.takesTouches;
    GameObject* g = card->gameObject();
    auto* group = g->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = motion.takesTouches;
    auto* panel = g->AddComponent<UBEXUIPanel>();
    panel->initialPlacement = motion.from;
    panel->finalPlacement = motion.to;
    panel->xOffset = motion.xOffset;
    panel->yOffset = motion.yOffset;
    panel->initialScale = motion.initialScale;
    panel->endScale = motion.endScale;
    panel->startAlpha = motion.startAlpha;
    panel->endAlpha = motion.endAlpha;
    panel->transitionDuration = motion.duration;
    panel->messageType = motion.type;
    panel->currentlyShowingMessagePriority = 0;
    return g;
}

// A round badge with a symbol, at the left end of a banner.
void Badge(GameObject* parent, Vector2 position, float diameter, const art::CardLook& base,
           const std::string& symbol, TextStyles style) {
    art::CardLook look = base;
    look.radius = diameter * 0.5f;
    engine::Image* badge = art::Card("Badge", parent, position, Vector2(diameter), look);
    badge->raycastTarget = false;
    art::Label("Symbol", badge->gameObject(), symbol, style, Vector2(0.0f, 1.0f), Vector2(diameter));
}

// A header strip across the top of a card of `size`.
void HeaderStrip(GameObject* card, Vector2 size, float height) {
    engine::Image* strip = art::Card("Header", card, Vector2(0.0f, (size.y - height) * 0.5f),
                                     Vector2(size.x, height), art::HeaderLook());
    strip->raycastTarget = false;
}

// "Taking Damage!": a red banner hanging from the top edge.
void TopPanel(GameObject* canvas) {
    Motion m;
    m.from = PlacementLocation::Top;
    m.to = PlacementLocation::Top;
    m.startAlpha = 0.4f;
    m.duration = 0.3f;
    m.type = UBEXUIMessageType::edgeMessage;
    const Vector2 size(540.0f, 62.0f);
    GameObject* g = Panel(canvas, "OnScreenMessageTop", size, art::AlertLook(), m);
    art::CardLook badge = art::PanelLook();
    badge.top = Color(1.0f, 0.93f, 0.85f, 1.0f);
    badge.bottom = Color(1.0f, 0.80f, 0.66f, 1.0f);
    badge.rim = Color(0.55f, 0.05f, 0.05f, 1.0f);
    Badge(g, Vector2(-size.x * 0.5f + 36.0f, 2.0f), 40.0f, badge, "!", TextStyles::ButtonStyleC);
    art::Label("heading", g, "", TextStyles::HeadingStyleB, Vector2(22.0f, 2.0f), Vector2(440.0f, 50.0f));
}

// "Enemy Killed!": gold letters on a dark ribbon above the middle of the screen, popping out of nothing.
void MidPanel(GameObject* canvas) {
    Motion m;
    m.yOffset = 0.24f;
    m.initialScale = 0.3f;
    m.duration = 0.25f;
    m.type = UBEXUIMessageType::onScreenMessage;
    art::CardLook ribbon;
    ribbon.top = Color(0.02f, 0.03f, 0.06f, 0.72f);
    ribbon.bottom = Color(0.02f, 0.03f, 0.06f, 0.72f);
    ribbon.rimWidth = 0.0f;
    ribbon.radius = 0.0f;
    ribbon.fadeEnds = 0.26f;
    const Vector2 size(600.0f, 76.0f);
    GameObject* g = Panel(canvas, "OnScreenMessageMid", size, ribbon, m);
    art::CardLook line = ribbon;
    line.top = line.bottom = Color(1.0f, 0.78f, 0.2f, 0.95f);
    for (float y : {size.y * 0.5f - 1.5f, -size.y * 0.5f + 1.5f}) {
        engine::Image* edge = art::Card("Line", g, Vector2(0.0f, y), Vector2(size.x, 3.0f), line);
        edge->raycastTarget = false;
    }
    art::Label("heading", g, "", TextStyles::HeadingStyleA, Vector2(0.0f, 2.0f), Vector2(560.0f, 64.0f));
}

// "GOOD JOB!" and other news: a card rising from the bottom to the middle.
void CenterPanel(GameObject* canvas) {
    Motion m;
    m.from = PlacementLocation::Bottom;
    m.to = PlacementLocation::Middle;
    m.initialScale = 0.9f;
    m.duration = 0.4f;
    m.type = UBEXUIMessageType::panelMessage;
    const Vector2 size(600.0f, 250.0f);
    GameObject* g = Panel(canvas, "OnScreenMessageCenter", size, art::PanelLook(), m);
    HeaderStrip(g, size, 66.0f);
    art::Label("heading", g, "", TextStyles::HeadingStyleA, Vector2(0.0f, size.y * 0.5f - 34.0f),
               Vector2(560.0f, 56.0f));
    art::Label("content", g, "", TextStyles::ContentStyleA, Vector2(0.0f, -34.0f), Vector2(540.0f, 150.0f));
}

// Questions ("NOT ENOUGH MONEY"): a card dropping from the top with a yes and a no button.
void CenterQuestionPanel(GameObject* canvas) {
    Motion m;
    m.from = PlacementLocation::Top;
    m.to = PlacementLocation::Middle;
    m.initialScale = 0.9f;
    m.duration = 0.45f;
    m.type = UBEXUIMessageType::panelMessage;
    m.takesTouches = true;
    const Vector2 size(600.0f, 320.0f);
    GameObject* g = Panel(canvas, "OnScreenMessageCenterQ", size, art::PanelLook(), m);
    HeaderStrip(g, size, 66.0f);
    art::Label("heading", g, "", TextStyles::HeadingStyleB, Vector2(0.0f, size.y * 0.5f - 34.0f),
               Vector2(560.0f, 56.0f));
    art::Label("content", g, "", TextStyles::ContentStyleA, Vector2(0.0f, 18.0f), Vector2(540.0f, 120.0f));
    art::Button("ok", g, "YES", TextStyles::ButtonStyleA, Vector2(-130.0f, -104.0f), Vector2(220.0f, 64.0f),
                art::ConfirmLook());
    art::Button("close", g, "NO", TextStyles::ButtonStyleB, Vector2(130.0f, -104.0f), Vector2(220.0f, 64.0f),
                art::CancelLook());
}

// Demonstration: a card with an ok button and a cross in its corner, growing out of the middle.
void OkCrossPanel(GameObject* canvas) {
    Motion m;
    m.initialScale = 0.2f;
    m.duration = 0.35f;
    m.type = UBEXUIMessageType::panelMessage;
    m.takesTouches = true;
    const Vector2 size(520.0f, 250.0f);
    GameObject* g = Panel(canvas, "Panel_Ok_Cross", size, art::PanelLook(), m);
    HeaderStrip(g, size, 62.0f);
    art::Label("heading", g, "", TextStyles::HeadingStyleB, Vector2(0.0f, size.y * 0.5f - 32.0f),
               Vector2(440.0f, 52.0f));
    art::Label("content", g, "", TextStyles::ContentStyleA, Vector2(0.0f, 0.0f), Vector2(470.0f, 80.0f));
    art::Button("ok", g, "OK", TextStyles::ButtonStyleA, Vector2(0.0f, -82.0f), Vector2(200.0f, 58.0f),
                art::ConfirmLook());
    art::CardLook cross = art::CancelLook();
    cross.radius = 22.0f;
    art::Button("close", g, "X", TextStyles::ButtonStyleB,
                Vector2(size.x * 0.5f - 30.0f, size.y * 0.5f - 31.0f), Vector2(44.0f, 44.0f), cross);
}

// Demonstration: a tab sliding in from a side edge, with an accent bar on its screen-edge side.
GameObject* SideTab(GameObject* canvas, const std::string& name, bool left, float yOffset, float height,
                    UBEXUIMessageType type, bool takesTouches) {
    Motion m;
    m.from = left ? PlacementLocation::MiddleLeft : PlacementLocation::MiddleRight;
    m.to = m.from;
    m.yOffset = yOffset;
    m.startAlpha = 1.0f;
    m.duration = 0.35f;
    m.type = type;
    m.takesTouches = takesTouches;
    const Vector2 size(300.0f, height);
    art::CardLook look = art::PanelLook();
    look.corners = left ? art::kRightCorners : art::kLeftCorners;
    look.radius = 16.0f;
    GameObject* g = Panel(canvas, name, size, look, m);
    art::CardLook accent = art::HeaderLook();
    accent.top = Color(0.35f, 0.85f, 1.0f, 1.0f);
    accent.bottom = Color(0.15f, 0.55f, 0.95f, 1.0f);
    accent.radius = 0.0f;
    engine::Image* bar = art::Card("Accent", g, Vector2((left ? -1.0f : 1.0f) * (size.x * 0.5f - 4.0f), 0.0f),
                                   Vector2(8.0f, height), accent);
    bar->raycastTarget = false;
    return g;
}

void SidePanels(GameObject* canvas) {
    const float textX = 6.0f;
    GameObject* left = SideTab(canvas, "Panel_SideMessageLeftMiddle", true, 0.16f, 70.0f,
                               UBEXUIMessageType::edgeMessage, false);
    art::Label("heading", left, "", TextStyles::HeadingStyleC, Vector2(textX, 1.0f), Vector2(260.0f, 50.0f));
    GameObject* right = SideTab(canvas, "Panel_SideMessageRightMiddle", false, 0.16f, 70.0f,
                                UBEXUIMessageType::edgeMessage, false);
    art::Label("heading", right, "", TextStyles::HeadingStyleC, Vector2(-textX, 1.0f),
               Vector2(260.0f, 50.0f));
    GameObject* offer = SideTab(canvas, "Panel_SideMessageRightMiddleWithOk", false, -0.03f, 128.0f,
                                UBEXUIMessageType::edgeMessageWithButton, true);
    art::Label("heading", offer, "", TextStyles::HeadingStyleC, Vector2(-textX, 30.0f),
               Vector2(264.0f, 46.0f));
    art::Button("ok", offer, "OK", TextStyles::ButtonStyleA, Vector2(-textX, -28.0f), Vector2(150.0f, 48.0f),
                art::ConfirmLook());
}

}  // namespace

GameObject* CreateMessagingCanvas() {
    GameObject* canvasObject = engine::CreateUIObject("MessagingCanvas", nullptr);
    canvasObject->SetLayer(5);  // "UI"
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kMessagingCanvasSortingOrder;
    canvasObject->AddComponent<UbexMessagingSystem>();
    TopPanel(canvasObject);
    MidPanel(canvasObject);
    CenterPanel(canvasObject);
    CenterQuestionPanel(canvasObject);
    OkCrossPanel(canvasObject);
    SidePanels(canvasObject);
    return canvasObject;
}

}  // namespace scenes
