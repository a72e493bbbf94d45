// The game-play scene's part for pickups around the player, the gift overlay and the unlock offer, and the
// countdown to the beat-'em-up mode.
#include "scenes/gameplay/gameplay_pickups.h"

#include <memory>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "game/city/create_ai.h"
#include "game/level/local_game_manager.h"
#include "game/missions/secret_mode_timer1.h"
#include "game/pickups/hud_reward_offers.h"
#include "game/pickups/pickup_spawm_point.h"
#include "game/pickups/pickup_spawner_script.h"
#include "game/ui/hud_panel_handler.h"
#include "game/ui/permenent_ui_panel_handler.h"
#include "game/ui/ui_manager.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/pickup_prefab.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "scenes/gameplay/ui_sprites.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
namespace ui = gameplay_ui;

namespace {

// The click handler only tests for this name and logs it. PlayBeatumUp_Mode takes no argument, so
// changing the name here does not change what that call does.
constexpr const char* kSecretModeScene = "BeatumupGameplay";
const Color kGlass{0.04f, 0.06f, 0.11f, 0.74f};

// Needs parts.city, parts.managers and parts.world to be filled in already. The returned pointer
// belongs to the new host object, so callers must not delete it.
PickupSpawnerScript* BuildSpawner(Parts& parts, const PickupSpawnDef& def) {
    // Every pickup point of the city can take a pickup.
    for (const auto& point : parts.city.objects.pickupPoints)
        if (GameObject* g = point.get()) g->AddComponent<PickupSpawmPoint>();

    GameObject* host = GameObject::Create("PickupSpawner", parts.managers);
    auto* spawner = host->AddComponent<PickupSpawnerScript>();
    GameObject* holder = GameObject::Create("Pickups", parts.world);
    spawner->pickUpParent = holder;
    spawner->pickups = CityPickupTemplates();
    // The layer constants are layer numbers, and each shift turns one into its mask bit: a layer
    // numbered 3 would give 8. With both bits set, the cast can hit spawn slots as well as
    // pickups.
    spawner->sphereCastMask = (1 << city_layers::kSpawnSlot) | (1 << kPickupLayer);
    spawner->radius = def.searchRadius;
    spawner->pickupDistanceFromPlayer = def.nearestDistance;
    spawner->minDistanceBetweenPickups = def.minDistanceBetween;
    spawner->totalObjectsToSpawn = def.generalPickups;
    spawner->totalWeaponPickupsToSpawn = def.weaponPickups;
    spawner->rampReleaseDistance = def.rampReleaseDistance;
    // The coin total it writes is the permanent HUD's.
    if (PermenentUIPanelHandler* holder = PermenentUIPanelHandler::Instance.get())
        if (HudPanelHandler* coins = holder->hud.get()) spawner->Cointext = coins->coinText;
    // Cointext is left as it was when the permanent HUD or its panel does not exist yet, so that
    // HUD has to be built first.
    return spawner;
}

// The gift button and, while a car can be bought, the new-car button, down the HUD's left side.
HudRewardOffers* BuildOffers(GameObject* hud) {
    auto* offers = hud->AddComponent<HudRewardOffers>();
    engine::Button* gift = ui::Button("GiftButton", hud, "GIFT", ui::kTopLeft, Vector2(24.0f, -104.0f),
                                      Vector2(150.0f, 50.0f), ui::kGold, sprites::Star(40), ui::kInk, 24);
    // The operation is bound by its name as text, so a rename in HudRewardOffers has to be
    // repeated here.
    gift->BindOperation(offers, "giftButtonPressed");
    offers->giftButton = gift->gameObject();

    engine::Button* car = ui::Button("NewCarButton", hud, "NEW CAR", ui::kTopLeft, Vector2(24.0f, -166.0f),
                                     Vector2(190.0f, 50.0f), ui::kOrange, nullptr, ui::kInk, 24);
    car->BindOperation(offers, "carOfferButtonPressed");
    offers->carOfferText = ui::Label("CarName", car->gameObject(), "", 15, ui::kBottom, Vector2(0.0f, -22.0f),
                                     Vector2(190.0f, 20.0f), ui::kWhite, TextAnchor::MiddleCenter, true);
    offers->carOfferButton = car->gameObject();
    // Hidden only after the label and the button are handed to offers. The name label is a child
    // of the button, so it hides and shows with it.
    car->gameObject()->SetActive(false);
    return offers;
}

// The beat-'em-up mode's button, locked under its countdown until the timer runs out.
SecretModeTimer1* BuildSecretMode(Parts& parts, GameObject* hud, float seconds) {
    GameObject* group =
        ui::Element("SecretMode", hud, ui::kTopLeft, Vector2(24.0f, -252.0f), Vector2(220.0f, 96.0f));
    auto* timer = group->AddComponent<SecretModeTimer1>();
    timer->SecretModeTime = seconds;
    engine::Button* play = ui::Button("SecretModeButton", group, "BEAT 'EM UP", ui::kTopLeft, Vector2(0.0f),
                                      Vector2(220.0f, 50.0f), ui::kCyan, sprites::PlayIcon(36), ui::kInk, 20);
    // The click handler does not look at the remaining time, so this flag is what holds the mode
    // back during the countdown.
    play->interactable = false;
    timer->secretmode_btn = play;
    engine::Ref<SecretModeTimer1> self(timer);
    // The manager is captured now, so parts.manager has to be set before this runs; a later
    // assignment would not reach the handler.
    engine::Ref<LocalGameManager> manager(parts.manager);
    play->onClick += [self, manager] {
        // Tested before either call, so a click without the scene only logs and leaves the timer
        // and the manager untouched.
        if (!engine::SceneManager::HasScene(kSecretModeScene)) {
            engine::Debug::Log("The beat-'em-up mode's scene \"{}\" is not in this build yet",
                               kSecretModeScene);
            return;
        }
        if (SecretModeTimer1* t = self.get()) t->PlayBeatumgamplay();
        if (LocalGameManager* m = manager.get()) m->PlayBeatumUp_Mode();
    };

    // The button takes 50 of the group's 96 units in height. Starting at 56, this card leaves a
    // gap of 6 and ends at 94, just inside the group.
    engine::Image* panel = ui::Card("SecretModeCountdown", group, ui::kTopLeft, Vector2(0.0f, -56.0f),
                                    Vector2(220.0f, 38.0f), kGlass, 14);
    ui::Label("Caption", panel->gameObject(), "UNLOCKS IN", 14, ui::kTopLeft, Vector2(12.0f, 0.0f),
              Vector2(110.0f, 38.0f), ui::kMuted, TextAnchor::MiddleLeft, true);
    // The label starts from the same seconds as SecretModeTime, so the first text shown agrees
    // with the countdown.
    timer->timeText =
        ui::Label("TimeText", panel->gameObject(), SecretModeTimeText(seconds), 22, ui::kTopRight,
                  Vector2(-12.0f, 0.0f), Vector2(90.0f, 38.0f), ui::kWhite, TextAnchor::MiddleRight, true);
    timer->ModePanel = panel->gameObject();
    return timer;
}

}  // namespace

void BuildPickups(Parts& parts, const PickupSpawnDef& def) {
    auto record = std::make_shared<PickupParts>();
    // Stored before it is filled; both pointers share one record, so the fields set below show up
    // in parts.pickups too.
    parts.pickups = record;
    record->spawner = BuildSpawner(parts, def);
    // Made before the search below, which hands it over only if healthPrefab is still empty; a
    // prefab set earlier is kept.
    record->healthDrop = MakeHealthRefillerPrefab();
    // The gangsters' health drop is the refiller.
    if (auto* gangs = GameObject::FindObjectOfType<CreateAI>(true); gangs && !gangs->healthPrefab)
        gangs->healthPrefab = record->healthDrop;

    GameObject* hud = parts.ui ? parts.ui->gamePlay.get() : nullptr;
    // Without a game-play HUD the spawner and the health drop still exist, but offers and
    // secretMode stay null, so users of the record must check them.
    if (!hud) return;
    record->offers = BuildOffers(hud);
    record->secretMode = BuildSecretMode(parts, hud, def.secretModeSeconds);
}

}  // namespace scenes::gameplay
