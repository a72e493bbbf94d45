// The "GamePlay" scene: registration, the part order, the world, the managers, the canvas, the ad countdown
// slot, the popup layer and the message panels.
#include "scenes/gameplay/gameplay_scene.h"

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/showing_ad_delayed.h"
#include "game/core/game_environment.h"
#include "game/core/local_game_manager.h"
#include "game/core/time_manager.h"
#include "game/missions/objective_manager.h"
#include "game/ui/text_popup.h"
#include "game/ui/text_popup_controller.h"
#include "game/ui/ui_manager.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/permanent_ui.h"
#include "scenes/messaging/messaging_canvas.h"
#include "scenes/splash/cross_scene_managers.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;

void RegisterGamePlayScene() {
    AddCrossSceneManagerBuilder("PermenentUIPanelHandler", [] { CreatePermanentUI(); });
    engine::SceneManager::RegisterScene("GamePlay", kGamePlayBuildIndex, BuildGamePlayScene);
}

void BuildGamePlayScene(engine::Scene&) {
    gameplay::Parts parts;
    gameplay::BuildWorld(parts);
    gameplay::BuildManagers(parts);
    gameplay::BuildCanvas(parts);
    gameplay::BuildHud(parts);
    gameplay::BuildObjectivePanel(parts);
    gameplay::BuildPausePanel(parts);
    gameplay::BuildResultPanel(parts);
    gameplay::BuildFailPanel(parts);
    gameplay::BuildRevivePanel(parts);
    gameplay::BuildRateUsPanel(parts);
    gameplay::BuildNotices(parts);
    gameplay::BuildAdCountdown(parts);
    gameplay::BuildPopupLayer(parts);
    gameplay::BuildMessaging(parts);
}

namespace gameplay {

namespace {

std::shared_ptr<engine::Material> Paint(const Color& c, const char* name) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->name = name;
    return m;
}

GameObject* Block(const char* name, engine::PrimitiveType type, Vector3 position, Vector3 scale,
                  const std::shared_ptr<engine::Material>& material, GameObject* parent) {
    GameObject* g = engine::CreatePrimitive(type, name, parent);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalScale(scale);
    g->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return g;
}

}  // namespace

void BuildWorld(Parts& parts) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Exponential;
    engine::RenderSettings::fogDensity = 0.012f;
    engine::RenderSettings::fogColor = Color(0.72f, 0.78f, 0.86f, 1.0f);
    engine::RenderSettings::skyColor = Color(0.34f, 0.56f, 0.88f, 1.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.05f;
    light->shadowStrength = 0.7f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0.0f, 9.0f, -18.0f));
    cam->transform()->SetRotation(engine::Euler(18.0f, 0.0f, 0.0f));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 500.0f;
    cam->AddComponent<engine::AudioListener>();

    // A plaza with a crossing and a ring of blocks: the stage until the generated city takes its place.
    GameObject* world = GameObject::Create("Environment");
    parts.world = world;
    world->AddComponent<GameEnvironment>();
    auto grass = Paint(Color(0.36f, 0.5f, 0.33f, 1.0f), "Ground");
    auto asphalt = Paint(Color(0.22f, 0.23f, 0.26f, 1.0f), "Asphalt");
    auto paving = Paint(Color(0.62f, 0.6f, 0.56f, 1.0f), "Paving");
    auto stripe = Paint(Color(0.95f, 0.92f, 0.8f, 1.0f), "Marking");
    Block("Ground", engine::PrimitiveType::Cube, Vector3(0.0f, -0.5f, 0.0f), Vector3(400.0f, 1.0f, 400.0f),
          grass, world)
        ->SetLayer(13);
    Block("RoadNS", engine::PrimitiveType::Cube, Vector3(0.0f, 0.01f, 0.0f), Vector3(12.0f, 0.04f, 400.0f),
          asphalt, world)
        ->SetLayer(13);
    Block("RoadEW", engine::PrimitiveType::Cube, Vector3(0.0f, 0.012f, 30.0f), Vector3(400.0f, 0.04f, 12.0f),
          asphalt, world)
        ->SetLayer(13);
    for (int i = -8; i <= 8; ++i)
        Block("Marking", engine::PrimitiveType::Cube, Vector3(0.0f, 0.04f, i * 12.0f),
              Vector3(0.25f, 0.02f, 4.0f), stripe, world);
    for (float side : {-1.0f, 1.0f})
        Block("Sidewalk", engine::PrimitiveType::Cube, Vector3(side * 9.0f, 0.08f, 0.0f),
              Vector3(6.0f, 0.16f, 400.0f), paving, world)
            ->SetLayer(13);

    const Color facades[] = {{0.78f, 0.72f, 0.62f, 1}, {0.55f, 0.62f, 0.72f, 1}, {0.7f, 0.5f, 0.42f, 1},
                             {0.6f, 0.66f, 0.58f, 1},  {0.82f, 0.8f, 0.76f, 1},  {0.46f, 0.5f, 0.6f, 1}};
    std::shared_ptr<engine::Material> paints[6];
    for (int i = 0; i < 6; ++i) paints[i] = Paint(facades[i], "Facade");
    for (int row = 0; row < 6; ++row) {
        for (float side : {-1.0f, 1.0f}) {
            const float height = 10.0f + static_cast<float>((row * 7 + (side > 0 ? 3 : 0)) % 5) * 6.0f;
            GameObject* b =
                Block("Building", engine::PrimitiveType::Cube,
                      Vector3(side * 22.0f, height * 0.5f, 10.0f + row * 22.0f),
                      Vector3(16.0f, height, 16.0f), paints[(row + (side > 0 ? 2 : 0)) % 6], world);
            b->SetTag("Buildings");
            b->SetLayer(12);
        }
    }
}

void BuildManagers(Parts& parts) {
    GameObject* managers = GameObject::Create("LevelManagers");
    parts.managers = managers;
    parts.manager = GameObject::Create("LocalGameManager", managers)->AddComponent<LocalGameManager>();
    parts.manager->openWorldModeEnv = parts.world;
    parts.ui = GameObject::Create("UIManager", managers)->AddComponent<UIManager>();
    parts.timer = GameObject::Create("TimeManager", managers)->AddComponent<TimeManager>();
    parts.objective = GameObject::Create("ObjectiveManager", managers)->AddComponent<ObjectiveManager>();
    parts.popups = GameObject::Create("TextPopupController", managers)->AddComponent<TextPopupController>();
    GameObject::Create("AdManager", managers)->AddComponent<CustomAdmanager>();
}

void BuildCanvas(Parts& parts) { parts.canvas = ui::Canvas("Canvas", 0); }

void BuildAdCountdown(Parts& parts) {
    // The resume button first: the overlay shows it once its countdown has asked for the ad.
    GameObject* resume = ui::Fill("TapToContinue", parts.canvas, &ui::kDim);
    engine::Button* button =
        ui::Button("ContinueButton", resume, "TAP TO CONTINUE", ui::kCentre, Vector2(0.0f),
                   Vector2(420.0f, 86.0f), ui::kOrange, nullptr, ui::kInk, 32);
    button->BindOperation(parts.manager, "ResumeGameAfterAd");
    engine::Ref<GameObject> self(resume);
    button->onClick += [self] {
        if (self) self->SetActive(false);
    };
    resume->SetActive(false);

    GameObject* overlay = ui::Fill("AdCountdown", parts.canvas, &ui::kDim);
    engine::Image* card =
        ui::Card("Card", overlay, ui::kCentre, Vector2(0.0f), Vector2(620.0f, 170.0f), ui::kInk, 26);
    ui::Frame(card->gameObject(), ui::kGold, 26, 3);
    ui::Label("Caption", card->gameObject(), "THANKS FOR PLAYING", 20, ui::kTop, Vector2(0.0f, -22.0f),
              Vector2(560.0f, 30.0f), ui::kMuted, engine::TextAnchor::MiddleCenter, true);
    auto* countdown = overlay->AddComponent<ShowingAdDelayed>();
    countdown->text =
        ui::Label("Text", card->gameObject(), "SHOWING AD IN : 3", 40, ui::kCentre, Vector2(0.0f, -16.0f),
                  Vector2(580.0f, 70.0f), ui::kGold, engine::TextAnchor::MiddleCenter, true);
    countdown->tapToStart = resume;
    overlay->SetActive(false);
    parts.manager->addObject = overlay;
}

void BuildPopupLayer(Parts& parts) {
    GameObject* layer = ui::Fill("Popups", parts.canvas);
    parts.popups->parentObject = layer;
    parts.popups->popupPrefab = engine::Prefab("TextPopup", [](GameObject& root) {
        root.SetName("TextPopup");
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(Vector2(240.0f, 60.0f));
        auto* text = root.AddComponent<engine::Text>();
        text->font = ui::BoldFont();
        text->fontSize = 36;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        auto* outline = engine::Outline::EnsureOn(root);
        outline->effectColor = Color(0.0f, 0.0f, 0.0f, 0.8f);
        outline->effectDistance = Vector2(2.0f, -2.0f);
        root.AddComponent<TextPopup>()->textMeshPro = text;
    });
}

void BuildMessaging(Parts&) { CreateMessagingCanvas(); }

}  // namespace gameplay
}  // namespace scenes
