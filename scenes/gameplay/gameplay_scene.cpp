// The "GamePlay" scene: registration, the part order, the world, the managers, the canvas, the ad countdown
// slot, the popup layer and the message panels.
#include "scenes/gameplay/gameplay_scene.h"

#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "game/ads/custom_admanager.h"
#include "game/ads/showing_ad_delayed.h"
#include "game/core/game_environment.h"
#include "game/core/global_game_manager.h"
#include "game/core/time_manager.h"
#include "game/level/local_game_manager.h"
#include "game/missions/objective_manager.h"
#include "game/ui/text_popup.h"
#include "game/ui/text_popup_controller.h"
#include "game/ui/ui_manager.h"
#include "scenes/city/free_camera.h"
#include "scenes/gameplay/gameplay_city_life.h"
#include "scenes/gameplay/gameplay_city_traffic.h"
#include "scenes/gameplay/gameplay_combat.h"
#include "scenes/gameplay/gameplay_missions.h"
#include "scenes/gameplay/gameplay_pickups.h"
#include "scenes/gameplay/gameplay_player.h"
#include "scenes/gameplay/gameplay_police.h"
#include "scenes/gameplay/gameplay_traversal.h"
#include "scenes/gameplay/gameplay_tutorials.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/gameplay_weapons.h"
#include "scenes/gameplay/permanent_ui.h"
#include "scenes/messaging/messaging_canvas.h"
#include "scenes/splash/cross_scene_managers.h"
#include "scenes/tutorial/tutorial_scene.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = gameplay_ui;

void RegisterGamePlayScene() {
    AddCrossSceneManagerBuilder("PermenentUIPanelHandler", [] { CreatePermanentUI(); });
    for (const GamePlaySceneDef* def : {&kGamePlayScene, &kDuskwebGamePlayScene, &kArenaCityScene})
        engine::SceneManager::RegisterScene(def->name, def->buildIndex,
                                            [def](engine::Scene& scene) { BuildGamePlayScene(scene, *def); });
    // The guided tutorial a new player gets before the first level; it ends in "GamePlay".
    RegisterTutorialScene();
}

void BuildGamePlayScene(engine::Scene&, const GamePlaySceneDef& def) {
    gameplay::Parts parts;
    parts.scene = &def;
    gameplay::BuildWorld(parts);
    gameplay::BuildManagers(parts);
    gameplay::BuildCanvas(parts);
    gameplay::BuildHud(parts);
    gameplay::BuildCity(parts);
    gameplay::BuildCityTraffic(parts);
    gameplay::BuildPlayer(parts);
    gameplay::BuildCityLife(parts);
    gameplay::BuildTraversal(parts);
    gameplay::BuildCombat(parts);
    gameplay::BuildWeapons(parts);
    gameplay::BuildPolice(parts);
    gameplay::BuildPickups(parts);
    gameplay::BuildMissions(parts);
    gameplay::BuildTutorials(parts);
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

uint32_t ArenaCitySeed(const std::string& arenaKey) {
    uint32_t hash = 2166136261u;  // FNV-1a: a stable spread of short keys
    for (unsigned char c : "arena:" + arenaKey) hash = (hash ^ c) * 16777619u;
    return hash % 1000000u + 1u;
}

Pose ArenaCityStart(const CityLayout& layout, uint32_t seed) {
    if (layout.pickupPoints.empty()) return layout.playerStart;
    return layout.pickupPoints[(seed / 7u) % layout.pickupPoints.size()];
}

namespace gameplay {

void BuildWorld(Parts& parts) {
    // The environment root: the open world's objects live under it (the level manager shows it at start).
    GameObject* world = GameObject::Create("Environment");
    parts.world = world;
    world->AddComponent<GameEnvironment>();
}

void BuildCity(Parts& parts) {
    // The generated city of the run's seed (the arena city: of the chosen arena's key), with its sky, sun,
    // traffic, the minimap in the HUD's corner and the free camera, which shows the city until a player form
    // brings its own camera.
    uint32_t seed = engine::Random::seed();
    if (parts.scene->arena) {
        const GlobalGameManager* game = GlobalGameManager::Instance();
        const std::string key = game ? game->selectedLevel : "0-0";
        seed = ArenaCitySeed(key);
        engine::Debug::Log("Arena city of arena " + key + ": city seed " + std::to_string(seed));
    }
    parts.city = AddCityToGamePlay(parts.world, seed, parts.ui->gamePlay.get(),
                                   parts.scene->openWorld ? CityLight::Dusk : CityLight::Day);
    if (parts.scene->arena && parts.city.layout) {
        auto layout = std::make_shared<CityLayout>(*parts.city.layout);
        layout->playerStart = ArenaCityStart(*layout, seed);
        parts.city.layout = std::move(layout);
    }
    if (FreeCamera* free = parts.city.freeCamera.get())
        free->gameObject()->AddComponent<engine::AudioListener>();
}

void BuildManagers(Parts& parts) {
    GameObject* managers = GameObject::Create("LevelManagers");
    parts.managers = managers;
    parts.manager = GameObject::Create("LocalGameManager", managers)->AddComponent<LocalGameManager>();
    // The same city and level flow in both scenes; the open world's environment root is the level's
    // open-world environment, a career scene's is among its career objects.
    if (parts.scene->openWorld)
        parts.manager->openWorldModeEnv = parts.world;
    else
        parts.manager->careerModeObjects.push_back(parts.world);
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
