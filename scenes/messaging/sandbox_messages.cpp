// "Sandbox.Messages": the master canvas over a street and a game HUD, and a director that walks through
// every panel in a loop: the question first (it is on screen from the first second), then the banners, the
// side messages with live values, the kill notice sent twice (the second finds no free panel), the purchase
// card and the demonstration card.
#include "scenes/messaging/sandbox_messages.h"

#include <string>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui.h"
#include "fmt/format.h"
#include "game/ui/pulsator.h"
#include "game/ui/ubex_messaging_system.h"
#include "scenes/messaging/message_panel_art.h"
#include "scenes/messaging/messaging_canvas.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using namespace engine;
namespace art = message_art;

// Walks through the panels, over and over (seconds of game time from the start of each round).
class SandboxMessagesDirector : public Component {
public:
    // Raised before the round is awaited, so it counts the round in progress too.
    int rounds = 0;   // rounds begun
    int answers = 0;  // answers given to the question
    bool lastAnswer = false;
    // Starts true, so that a false here shows that the second call ran and was refused.
    bool secondKillShown = true;  // what the second "Enemy Killed!" got back

    void Start() override { StartRoutine(Rounds()); }

private:
    // Looked up again at every step instead of being kept across the waits; a step that finds no
    // messaging system is skipped and the timeline carries on.
    static UbexMessagingSystem* Messages() { return UbexMessagingSystem::Instance.get(); }

    // Awaiting Round keeps the rounds from overlapping: the next begins only when the last wait of
    // the previous one is over.
    Routine Rounds() {
        for (;;) {
            ++rounds;
            co_await Round();
        }
    }

    // The waits add up, so changing one moves every later step. From the start of the round:
    // question at 0.3 s, top banner 0.5, left tab 0.7, right tab 0.9, the yes at 6.0, kill notices
    // at 6.6 and 7.1, good news 8.6, offer and reward 12.4, end at 17.4, plus whatever the frames
    // add.
    Routine Round() {
        const double begin = Time::time();
        co_await Wait(0.3f);
        if (auto* m = Messages())
            m->showPanel("OnScreenMessageCenterQ", nullptr, "NOT ENOUGH MONEY",
                         "You Dont Have Enough Money Officer.\n Get Some ?.", -1, ShowAnimationType::none,
                         [this](bool yes) {
                             // Runs when the question is answered, long after showPanel has
                             // returned. It writes through `this`, so the director has to outlive
                             // the open question.
                             ++answers;
                             lastAnswer = yes;
                             Debug::Log(yes ? "Sandbox.Messages: the player wants coins"
                                            : "Sandbox.Messages: the player said no");
                         });
        co_await Wait(0.2f);
        if (auto* m = Messages())
            m->showPanel("OnScreenMessageTop", nullptr, "Taking Damage!", {}, 4, ShowAnimationType::none);
        co_await Wait(0.2f);
        if (auto* m = Messages())
            m->showPanel("Panel_SideMessageLeftMiddle", nullptr, "Kill 10 Enemies", {}, 5,
                         ShowAnimationType::none);
        co_await Wait(0.2f);
        if (auto* m = Messages())
            m->showPanel(
                "Panel_SideMessageRightMiddle",
                [begin] {
                    // Whole seconds left of 45, counted from the start of the round and held at 0.
                    // After 5.9 s the elapsed time truncates to 5, leaving 40, shown as "0:40";
                    // the 02 pads 5 to "0:05". `begin` is captured by value, so the text does not
                    // depend on the coroutine's locals.
                    const int left = std::max(0, 45 - int(Time::time() - begin));
                    return fmt::format("{}:{:02}", left / 60, left % 60);
                },
                "Time Left %=", {}, 5, ShowAnimationType::none);

        co_await Wait(5.1f);  // the player thinks it over, then says yes
        // Answers the question from code, so the loop goes on with nobody at the screen. The panel
        // is looked up by name and may be null, hence the second test.
        if (auto* m = Messages())
            if (UBEXUIPanel* question = m->panel("OnScreenMessageCenterQ")) question->okButtonPressed();

        co_await Wait(0.6f);
        if (auto* m = Messages())
            m->showPanelWithFallBack("OnScreenMessageMid", nullptr, "Enemy Killed!", {}, 1,
                                     ShowAnimationType::none);
        // Shorter than the display time of 1 given to the first notice, so the second request
        // arrives while the first is still up. A wait longer than that would defeat the
        // demonstration.
        co_await Wait(0.5f);
        if (auto* m = Messages())
            secondKillShown = m->showPanelWithFallBack("OnScreenMessageMid", nullptr, "Enemy Killed!", {}, 1,
                                                       ShowAnimationType::none);

        co_await Wait(1.5f);
        if (auto* m = Messages())
            m->showPanel("OnScreenMessageCenter", nullptr, "GOOD JOB!",
                         "Happy Patrolling in your new wheels\nInterceptor Unlocked", 3,
                         ShowAnimationType::scale, [](bool) {});

        // Outlasts the display time of 3 given to the card, so it is gone before the offer and the
        // reward appear.
        co_await Wait(3.8f);
        if (auto* m = Messages()) {
            // The offer counts from its own start, not from the round's. It shows tenths: 2.5 s
            // in, it reads "7.5". With a display time of 4 it leaves the screen near 6.0, well
            // before the count could pass zero.
            const double offerStart = Time::time();
            m->showPanelWithFallBack(
                "Panel_SideMessageRightMiddleWithOk",
                [offerStart] { return fmt::format("{:.1f}", 10.0 - (Time::time() - offerStart)); },
                "Offer ends in %=", {}, 4, ShowAnimationType::position);
            m->showPanel("Panel_Ok_Cross", nullptr, "DAILY REWARD", "Come back tomorrow for 500 coins", 4,
                         ShowAnimationType::shake);
        }
        // Leaves the two last panels, shown for 4, time to go before the next round asks its
        // question again.
        co_await Wait(5.0f);
    }
};
REFLECT(SandboxMessagesDirector, FIELD(rounds), FIELD(answers), FIELD(lastAnswer), FIELD(secondKillShown))

// ---- the street behind ---------------------------------------------------------------------------------

std::shared_ptr<Material> Paint(const Color& c, const char* name) {
    // Every call makes a new material, so callers keep the result and share it among blocks of the
    // same colour.
    auto m = Material::Create(Material::kStandard, c);
    m->name = name;
    return m;
}

// Position and scale are local to the parent. The street object stays at the origin, so here they
// are world values too.
void Block(const std::string& name, PrimitiveType type, const Vector3& pos, const Vector3& scale,
           const std::shared_ptr<Material>& material, GameObject* parent) {
    GameObject* g = CreatePrimitive(type, name, parent);
    g->transform()->SetLocalPosition(pos);
    g->transform()->SetLocalScale(scale);
    g->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
}

void BuildStreet() {
    // These settings are static and not tied to an object of this scene. With exponential fog a
    // surface keeps exp(-density x distance) of its own colour: the last buildings, about 146
    // units from the camera, keep roughly 17%, so the street's end melts into the haze.
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.012f;
    RenderSettings::fogColor = Color(0.72f, 0.66f, 0.70f, 1);
    RenderSettings::skyColor = Color(0.45f, 0.52f, 0.78f, 1);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(30, -50, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.88f, 0.74f, 1.0f);
    light->intensity = 1.0f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, 7.5f, -16.0f});
    cam->transform()->SetRotation(Euler(6, 0, 0));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 400.0f;

    GameObject* street = GameObject::Create("Street");
    Block("Road", PrimitiveType::Plane, {0, 0, 60}, {1.2f, 1, 16}, Paint({0.22f, 0.23f, 0.26f, 1}, "Asphalt"),
          street);
    const auto kerb = Paint({0.62f, 0.62f, 0.60f, 1}, "Sidewalk");
    // Centred at 9.5 and 7 wide, each sidewalk runs from 6 to 13 units off the middle of the road.
    // The buildings, centred at 19 and 14 wide, start at 12, so no gap shows between them.
    Block("SidewalkLeft", PrimitiveType::Cube, {-9.5f, 0.1f, 60}, {7, 0.2f, 160}, kerb, street);
    Block("SidewalkRight", PrimitiveType::Cube, {9.5f, 0.1f, 60}, {7, 0.2f, 160}, kerb, street);
    const auto stripe = Paint({0.95f, 0.85f, 0.30f, 1}, "Stripe");
    // Stripes 2.2 long every 5 units, from z = -6 to 139. Their tops lie 0.02 above the road
    // plane, which keeps the two surfaces from flickering through each other.
    for (int i = 0; i < 30; ++i)
        Block("Stripe", PrimitiveType::Cube, {0, 0.01f, -6.0f + i * 5.0f}, {0.25f, 0.02f, 2.2f}, stripe,
              street);
    const Color colours[] = {{0.85f, 0.45f, 0.38f, 1}, {0.33f, 0.62f, 0.62f, 1}, {0.93f, 0.80f, 0.45f, 1},
                             {0.55f, 0.50f, 0.75f, 1}, {0.45f, 0.68f, 0.42f, 1}, {0.85f, 0.85f, 0.82f, 1}};
    // Six materials serve all 24 buildings.
    std::shared_ptr<Material> paints[6];
    for (int i = 0; i < 6; ++i) paints[i] = Paint(colours[i], "Facade");
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 12; ++i) {
            // Gives 8, 12, 16, 20 or 24 in a fixed, uneven pattern. The 20 keeps the left operand
            // of % positive: the first building on the left has 17 % 5 = 2, so 16 high, where -3 %
            // 5 would give -3 and a height of -4.
            const float height = 8.0f + float((i * 7 + side * 3 + 20) % 5) * 4.0f;
            // Raising the centre by half the height puts the base on the ground. Stepping the
            // paint by 5 modulo 6 runs through all six colours before repeating, and the shift of
            // 2 on the right keeps facing buildings from matching.
            Block("Building", PrimitiveType::Cube, {side * 19.0f, height * 0.5f, -2.0f + i * 12.0f},
                  {14, height, 10}, paints[(i * 5 + (side > 0 ? 2 : 0)) % 6], street);
        }
}

// ---- the HUD under the messages ------------------------------------------------------------------------

void BuildHud() {
    // A canvas of its own with no sorting order set here; the messaging canvas sets a higher one
    // to draw over it.
    GameObject* hud = CreateUIObject("HudCanvas", nullptr);
    hud->SetLayer(5);
    hud->AddComponent<Canvas>();
    art::CardLook chip = art::PanelLook();
    chip.radius = 20.0f;
    // Positions are those of the element's centre, measured from the anchor, here the top left
    // corner. With a width of 200, x = 120 leaves a margin of 20 at the screen edge.
    engine::Image* coins =
        art::Card("Coins", hud, Vector2(120.0f, -42.0f), Vector2(200.0f, 52.0f), chip, Vector2(0.0f, 1.0f));
    art::CardLook gold = art::ConfirmLook();
    gold.top = Color(1.0f, 0.86f, 0.30f, 1.0f);
    gold.bottom = Color(0.90f, 0.58f, 0.08f, 1.0f);
    gold.rim = Color(1.0f, 0.95f, 0.70f, 1.0f);
    // Half of the 30-unit size, which turns the card into a disc. The joystick, its knob and the
    // round buttons use the same rule, so a change of size needs a change of radius.
    gold.radius = 15.0f;
    engine::Image* coin = art::Card("Coin", coins->gameObject(), Vector2(-70.0f, 0.0f), Vector2(30.0f), gold);
    coin->gameObject()->AddComponent<Pulsator>();
    art::Label("CoinText", coins->gameObject(), "12,450", TextStyles::ContentStyleC, Vector2(22.0f, 0.0f),
               Vector2(130.0f, 40.0f), TextAnchor::MiddleLeft);

    engine::Image* points =
        art::Card("Points", hud, Vector2(0.0f, -100.0f), Vector2(220.0f, 44.0f), chip, Vector2(0.5f, 1.0f));
    art::Label("PointsText", points->gameObject(), "350/1000", TextStyles::HeadingStyleC, Vector2(0.0f),
               Vector2(200.0f, 38.0f));

    engine::Image* power =
        art::Card("Power", hud, Vector2(160.0f, -104.0f), Vector2(280.0f, 26.0f), chip, Vector2(0.0f, 1.0f));
    art::CardLook fillLook = art::ConfirmLook();
    fillLook.radius = 10.0f;
    fillLook.rimWidth = 0.0f;
    engine::Image* fill =
        art::Card("Fill", power->gameObject(), Vector2(0.0f), Vector2(272.0f, 18.0f), fillLook);
    // The bar is cut off at 72% instead of being made narrower, so about 196 of its 272 units show
    // and the rounded left end keeps its shape.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.72f;

    art::CardLook round = art::PanelLook();
    round.radius = 30.0f;
    engine::Image* pause =
        art::Card("Pause", hud, Vector2(-50.0f, -50.0f), Vector2(60.0f), round, Vector2(1.0f));
    for (float x : {-8.0f, 8.0f}) {
        art::CardLook bar = art::HeaderLook();
        bar.top = bar.bottom = Color(0.93f, 0.95f, 0.98f, 1.0f);
        bar.radius = 2.0f;
        bar.corners = art::kAllCorners;
        art::Card("Bar", pause->gameObject(), Vector2(x, 0.0f), Vector2(8.0f, 26.0f), bar);
    }
    // The on-screen controls in their corners.
    art::CardLook stick = art::PanelLook();
    stick.radius = 80.0f;
    // Both ends of the gradient get the same lower alpha, so the street shows evenly through the
    // pad.
    stick.top.a = stick.bottom.a = 0.55f;
    engine::Image* pad =
        art::Card("Joystick", hud, Vector2(150.0f, 150.0f), Vector2(160.0f), stick, Vector2(0.0f));
    art::CardLook knob = art::HeaderLook();
    knob.radius = 34.0f;
    knob.corners = art::kAllCorners;
    art::Card("Knob", pad->gameObject(), Vector2(0.0f), Vector2(68.0f), knob);
    const char* names[] = {"Rope", "Web", "Jump"};
    // Matched with `names` by index, as offsets from the bottom right corner; negative x goes
    // inwards. Rope and Jump, the closest pair, are about 103 units apart, so the 84-unit discs do
    // not overlap.
    const Vector2 spots[] = {{-150.0f, 120.0f}, {-70.0f, 210.0f}, {-240.0f, 70.0f}};
    for (int i = 0; i < 3; ++i) {
        art::CardLook b = art::PanelLook();
        b.radius = 42.0f;
        b.top.a = b.bottom.a = 0.7f;
        engine::Image* button = art::Card(std::string(names[i]) + "Button", hud, spots[i], Vector2(84.0f), b,
                                          Vector2(1.0f, 0.0f));
        art::Label("Label", button->gameObject(), names[i], TextStyles::ButtonStyleA, Vector2(0.0f),
                   Vector2(76.0f, 40.0f));
    }
}

// The scene argument is not needed, because new objects go into the scene being built. The
// messaging canvas is a root object beside the HUD, and the director reaches it only through the
// system's static instance.
void Build(Scene&) {
    BuildStreet();
    BuildHud();
    CreateMessagingCanvas();
    GameObject::Create("MessagesDirector")->AddComponent<SandboxMessagesDirector>();
    AddSandboxCaption("SANDBOX.MESSAGES  -  the game's message panels shown one after another over a street");
}

}  // namespace

// The builder is handed over as a function, so registering the scene creates none of its objects.
void RegisterSandboxMessagesScene() { SceneManager::RegisterScene("Sandbox.Messages", -1, Build); }

}  // namespace scenes
