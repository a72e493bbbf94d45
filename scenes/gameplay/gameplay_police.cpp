// The game-play scene's part for the wanted level, its stars, the police cars and policemen.
#include "scenes/gameplay/gameplay_police.h"

#include <memory>
#include <string>

#include "engine/ui/ui.h"
#include "game/police/cop.h"
#include "game/police/wanted_level_manager.h"
#include "game/ui/ui_manager.h"
#include "scenes/city/police_car_prefab.h"
#include "scenes/gameplay/gameplay_combat.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

constexpr int kSpawnSlotLayer = 15;
constexpr float kStarSize = 34.0f, kStarGap = 6.0f;

// The stars under the minimap, in a glass plate that shows only where the wanted level is in use.
GameObject* BuildStars(Parts& parts, WantedLevelUI& stars) {
    GameObject* hud = parts.ui && parts.ui->gamePlay ? parts.ui->gamePlay.get() : parts.canvas;
    const float width = 5 * kStarSize + 4 * kStarGap + 24.0f;
    engine::Image* plate = ui::Card("WantedLevel", hud, ui::kTopRight, Vector2(-18.0f, -248.0f),
                                    Vector2(width, kStarSize + 16.0f), Color(0.04f, 0.06f, 0.11f, 0.74f), 18);
    plate->raycastTarget = false;
    for (int k = 0; k < 5; ++k) {
        engine::Image* star =
            ui::Icon("Star" + std::to_string(k + 1), plate->gameObject(), sprites::Star(64), ui::kTopLeft,
                     Vector2(12.0f + k * (kStarSize + kStarGap), -8.0f), Vector2(kStarSize), ui::kStarOff);
        star->raycastTarget = false;
        stars.stars.emplace_back(star);
    }
    stars.starOnColor = ui::kGold;
    stars.starOffColor = ui::kStarOff;
    stars.relatedObjects.emplace_back(plate->gameObject());
    plate->gameObject()->SetActive(false);
    return plate->gameObject();
}

}  // namespace

void BuildPolice(Parts& parts) {
    auto police = std::make_shared<PoliceParts>();
    // The policeman who gets out is the combat part's enemy in uniform, who also reports an escape.
    engine::Prefab policeman;
    if (parts.combat && parts.combat->policeman) {
        const engine::Prefab onFoot = parts.combat->policeman;
        policeman = engine::Prefab(onFoot.name(), [onFoot](GameObject& root) {
            onFoot.BuildInto(root);
            root.AddComponent<Cop>();
        });
    }
    police->policeCars = MakePoliceCarPrefabs(policeman);

    GameObject* g = GameObject::Create("WantedLevelManager", parts.managers);
    // The manager wakes when the scene is complete (Awake reads the mode), so it is filled in first.
    auto* manager = g->AddComponent<WantedLevelManager>();
    police->stars = BuildStars(parts, manager->m_wantedLevelUI);
    manager->vehiclesToSpawnBasedOnlevel = police->policeCars;
    manager->sphereCastLayer = 1 << kSpawnSlotLayer;
    police->wantedLevel = manager;
    parts.police = std::move(police);
}

}  // namespace scenes::gameplay
