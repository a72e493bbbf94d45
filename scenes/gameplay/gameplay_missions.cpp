// The game-play scene's part for career missions, phone-call quests, enemy pointers and navigation aids:
// the career's levels at the city's mission sites, the mission targets' templates, and the quests on the
// city's quest points. The panels and the on-screen guides are in gameplay_missions_ui.cpp.
//
// [SECTION] The career
// [SECTION] Target templates
// [SECTION] Missions at the mission sites
// [SECTION] Quests at the quest points
#include "scenes/gameplay/gameplay_missions.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/civilian_ai_controller.h"
#include "game/city/ismart.h"
#include "game/city/map_path_creator.h"
#include "game/combat/enemy_container.h"
#include "game/core/global_game_manager.h"
#include "game/level/local_game_manager.h"
#include "game/missions/arrows_vicinity_check.h"
#include "game/missions/drug_deal_manager.h"
#include "game/missions/enemy_position_gizmo.h"
#include "game/missions/getaway_driver.h"
#include "game/missions/mega_mission_manager.h"
#include "game/missions/player_enter_event_trigger.h"
#include "game/missions/quest_manager.h"
#include "game/missions/quest_point_trigger.h"
#include "game/missions/semi_mission.h"
#include "game/player/player_manager.h"
#include "game/ui/ubex_messaging_system.h"
#include "scenes/city/chase_car_prefab.h"
#include "scenes/gameplay/gameplay_combat.h"

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Kind = MissionManager::MissionName;

namespace {

constexpr int kTriggerLayer = 16;
constexpr int kEnemyLayer = 11;

// [SECTION] The career -----------------------------------------------------------------------------

// Ten levels, each kind in turn, growing in targets and shrinking in spare time per target.
const std::vector<CareerLevelDef> kCareer = {
    {Kind::MissionReach, 3, 1500, 240.0f, "LEVEL 1 - CITY RUN",
     "Reach the three beacons round the block in time!", "MISSION COMPLETE",
     "You know the streets now. The city needs you.", false, false},
    {Kind::Enemies, 3, 1000, 0.0f, "LEVEL 2 - STREET GANG",
     "A gang has taken the block. Take down two of them!", "MISSION COMPLETE",
     "The gang is on the run. Good work.", true, false},
    {Kind::MissionCapture, 3, 1000, 180.0f, "LEVEL 3 - HOSTAGE TAKERS",
     "Hostage takers hide here. Punch two into giving up!", "MISSION COMPLETE", "The hostages are free.",
     true, false},
    {Kind::Enemies, 4, 1500, 240.0f, "LEVEL 4 - THE DEAL", "A deal is going down. Stop three of the dealers!",
     "MISSION COMPLETE", "The deal is off and the goods are gone.", true, true},
    {Kind::Chase, 1, 500, 150.0f, "LEVEL 5 - GETAWAY", "A getaway car is circling the block. Catch it!",
     "MISSION COMPLETE", "The getaway driver is caught.", true, false},
    {Kind::MissionReach, 5, 2500, 150.0f, "LEVEL 6 - RELAY", "Five beacons, one clock. Reach them all!",
     "MISSION COMPLETE", "Fastest hero in the city!", false, false},
    {Kind::Enemies, 5, 2000, 240.0f, "LEVEL 7 - WARLORD'S MEN",
     "The warlord's men are out. Take down four of them!", "MISSION COMPLETE",
     "The warlord has lost his men.", true, false},
    {Kind::MissionCapture, 4, 2000, 200.0f, "LEVEL 8 - THE RING",
     "The whole ring is here. Make all four surrender!", "MISSION COMPLETE", "The ring is broken.", true,
     false},
    {Kind::Chase, 2, 1000, 180.0f, "LEVEL 9 - TWO CARS", "Two getaway cars split up. Catch them both!",
     "MISSION COMPLETE", "Both drivers are in custody.", true, false},
    {Kind::Enemies, 6, 3000, 240.0f, "LEVEL 10 - EVIL ROBOTS AND WARLORDS",
     "The warlords make their last stand. Take down all six!", "CITY SAVED",
     "The city is safe again. You are its hero!", true, true},
};

std::shared_ptr<engine::Material> Glow(const char* name, const Color& c) {
    auto m = engine::Material::Create(engine::Material::kStandard, c);
    m->name = name;
    m->SetEmissionColor(c);
    return m;
}

GameObject* Shape(const char* name, GameObject* parent, engine::PrimitiveType type, const Vector3& at,
                  const Vector3& scale, const std::shared_ptr<engine::Material>& m) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetMesh(engine::Mesh::Primitive(type));
    r->SetSharedMaterial(m);
    return g;
}

// A light column with a ring at its foot, the look of every point the player is sent to.
void Beacon(GameObject* parent, const std::shared_ptr<engine::Material>& glow, float height) {
    Shape("Column", parent, engine::PrimitiveType::Cylinder, Vector3(0, height * 0.5f, 0),
          Vector3(0.5f, height * 0.5f, 0.5f), glow);
    Shape("Ring", parent, engine::PrimitiveType::Cylinder, Vector3(0, 0.05f, 0), Vector3(3.2f, 0.05f, 3.2f),
          glow);
    Shape("Cap", parent, engine::PrimitiveType::Sphere, Vector3(0, height + 0.6f, 0), Vector3(1.4f), glow);
}

// The trigger of a point to reach: its light column, `radius` round and `height` tall, on the trigger
// layer, so a flying car coming down into the light counts as well as the robot at its foot.
void TriggerColumn(GameObject& object, float radius, float height) {
    object.SetLayer(kTriggerLayer);
    auto* column = object.AddComponent<engine::BoxCollider>();
    column->SetSize(Vector3(radius * 2.0f, height, radius * 2.0f));
    column->SetCenter(Vector3(0.0f, height * 0.5f, 0.0f));
    column->SetIsTrigger(true);
}

// [SECTION] Target templates -------------------------------------------------------------------------

engine::Prefab ReachPointPrefab() {
    static const auto glow = Glow("ReachBeacon", Color(0.25f, 1.0f, 0.55f, 1.0f));
    return engine::Prefab("ReachPoint", [](GameObject& root) {
        root.SetName("ReachPoint");
        TriggerColumn(root, 3.0f, 12.0f);
        root.AddComponent<PlayerEnterEventTrigger>();
        // Seen from afar across the block; a chime when touched.
        auto* vicinity = root.AddComponent<TurnOnInVicinity>();
        vicinity->distanceToOn = 250.0f;
        vicinity->audiosource = root.AddComponent<engine::AudioSource>();
        vicinity->audioclip = engine::AudioLibrary::Get("pickup");
        Beacon(GameObject::Create("Beacon", &root), glow, 9.0f);
    });
}

// A hostage taker: a figure in dark clothes under a red marker who gives up when punched (the civilian
// controller: its body is solid for the punch, on the enemies' layer so the traffic does not count him).
engine::Prefab CaptivePrefab() {
    static const auto clothes = Glow("CaptiveClothes", Color(0.12f, 0.12f, 0.16f, 1.0f));
    static const auto skin = Glow("CaptiveSkin", Color(0.55f, 0.4f, 0.3f, 1.0f));
    static const auto mask = Glow("CaptiveMask", Color(0.6f, 0.08f, 0.08f, 1.0f));
    static const auto mark = Glow("CaptiveMark", Color(1.0f, 0.2f, 0.15f, 1.0f));
    return engine::Prefab("Captive", [](GameObject& root) {
        root.SetName("Captive");
        root.SetLayer(kEnemyLayer);
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        auto* captive = root.AddComponent<CivilianAiController>();
        captive->aud = root.AddComponent<engine::AudioSource>();
        Shape("Legs", &root, engine::PrimitiveType::Cube, Vector3(0, 0.45f, 0), Vector3(0.4f, 0.9f, 0.25f),
              clothes);
        Shape("Body", &root, engine::PrimitiveType::Cube, Vector3(0, 1.2f, 0), Vector3(0.55f, 0.65f, 0.3f),
              clothes);
        Shape("Head", &root, engine::PrimitiveType::Sphere, Vector3(0, 1.7f, 0), Vector3(0.32f), skin);
        Shape("Mask", &root, engine::PrimitiveType::Cube, Vector3(0, 1.72f, 0.1f), Vector3(0.3f, 0.1f, 0.16f),
              mask);
        Shape("Marker", &root, engine::PrimitiveType::Sphere, Vector3(0, 2.5f, 0), Vector3(0.35f), mark);
    });
}

// A getaway car: the chase car repainted red and black, without the light bar, on a loop round the
// mission's block, with a catch zone round its body (the player touching it catches it). Inactive until a
// chase mission places it.
GameObject* GetawayCar(int index, GameObject* parent) {
    static const auto red = Glow("GetawayRed", Color(0.75f, 0.06f, 0.05f, 1.0f));
    static const auto black = Glow("GetawayBlack", Color(0.05f, 0.05f, 0.06f, 1.0f));
    GameObject* car = engine::Instantiate(MakeChaseCarPrefab(), Vector3(0.0f, -50.0f - 5.0f * index, 0.0f),
                                          engine::Quaternion(1, 0, 0, 0));
    car->SetName("GetawayCar" + std::to_string(index + 1));
    car->transform()->SetParent(parent->transform(), true);
    for (int i = 0; i < car->transform()->childCount(); ++i) {
        GameObject* part = car->transform()->GetChild(i)->gameObject();
        if (part->name() == "PoliceLights") part->SetActive(false);
        auto* r = part->GetComponent<engine::MeshRenderer>();
        if (r && part->name() == "Body") r->SetSharedMaterial(red);
        if (r && part->name() == "Stripe") r->SetSharedMaterial(black);
    }
    if (auto* driver = car->GetComponent<ISMART>()) {
        driver->CarType = ISMART::CType::SportCar;
        driver->customMaxSpeed = 14.0f;
        driver->maxSpeed = 16.0f;
    }
    car->AddComponent<GetawayDriver>();
    GameObject* zone = GameObject::Create("CatchZone", car);
    zone->SetLayer(kTriggerLayer);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(3.0f, 2.6f, 5.6f));
    box->SetCenter(Vector3(0.0f, 1.2f, 0.0f));
    box->SetIsTrigger(true);
    zone->AddComponent<PlayerEnterEventTrigger>();
    car->SetActive(false);
    return car;
}

}  // namespace

const std::vector<CareerLevelDef>& CareerLevels() { return kCareer; }

// [SECTION] Missions at the mission sites ------------------------------------------------------------

namespace {

// The site's markers: its player position, then its enemy spawn points.
struct Site {
    engine::Transform* start = nullptr;
    std::vector<engine::Ref<engine::Transform>> spawns;
};

Site SiteOf(GameObject* site) {
    Site s;
    if (!site) return s;
    for (int i = 0; i < site->transform()->childCount(); ++i) {
        engine::Transform* child = site->transform()->GetChild(i);
        if (child->gameObject()->name() == "PlayerPosition")
            s.start = child;
        else if (child->gameObject()->name() == "EnemySpawn") {
            s.spawns.emplace_back(child);
            child->gameObject()->AddComponent<EnemyPositionGizmo>();
        }
    }
    return s;
}

// The props of a deal: a van and crates by the site's first spawn point.
DrugDealManager* AddDrugDeal(GameObject* site, const Site& s) {
    static const auto van = Glow("DealVan", Color(0.18f, 0.2f, 0.24f, 1.0f));
    static const auto crate = Glow("DealCrate", Color(0.55f, 0.36f, 0.16f, 1.0f));
    auto* deal = GameObject::Create("DrugDeal", site)->AddComponent<DrugDealManager>();
    if (s.spawns.empty()) return deal;
    const engine::Transform* at = s.spawns.front().get();
    const Vector3 side = at->right() * 3.0f;
    auto prop = [&](const char* name, const Vector3& offset, const Vector3& size,
                    const std::shared_ptr<engine::Material>& m) {
        deal->gm.push_back(engine::Prefab(name, [name, size, m](GameObject& root) {
            root.SetName(name);
            auto* box = root.AddComponent<engine::BoxCollider>();
            box->SetSize(size);
            box->SetCenter(Vector3(0, size.y * 0.5f, 0));
            Shape("Body", &root, engine::PrimitiveType::Cube, Vector3(0, size.y * 0.5f, 0), size, m);
        }));
        GameObject* place = GameObject::Create(std::string(name) + "Place", site);
        place->transform()->SetPositionAndRotation(at->position() + offset, at->rotation());
        deal->lm.emplace_back(place->transform());
    };
    prop("Van", side * 1.5f, Vector3(2.0f, 2.2f, 4.6f), van);
    prop("Crate", side * 0.6f + at->forward() * 1.2f, Vector3(0.9f), crate);
    prop("Crate", side * 0.6f - at->forward() * 1.0f, Vector3(0.9f, 0.7f, 0.9f), crate);
    return deal;
}

void BuildCareer(Parts& parts, MissionParts& out) {
    GameObject* root = GameObject::Create("MegaMissionManager", parts.managers);
    // The managers and their missions are made before the hub, which wakes last and picks its manager.
    const char* kinds[] = {"Enemies", "Chase", "MissionReach", "MissionCapture"};
    for (int k = 0; k < 4; ++k) {
        auto* manager =
            GameObject::Create(std::string(kinds[k]) + "Missions", root)->AddComponent<MissionManager>();
        manager->missionName = static_cast<Kind>(k);
        out.managers.push_back(manager);
    }
    const auto& sites = parts.city.objects.missions;
    for (size_t level = 0; level < kCareer.size(); ++level) {
        const CareerLevelDef& def = kCareer[level];
        for (MissionManager* manager : out.managers) manager->semiMission.emplace_back();  // one slot a level
        if (sites.empty()) continue;
        GameObject* siteObject = sites[level % sites.size()].get();
        const Site site = SiteOf(siteObject);
        if (static_cast<int>(site.spawns.size()) < def.targets)
            engine::Debug::LogWarning("Missions: level {} has {} spawn points for {} targets", level + 1,
                                      site.spawns.size(), def.targets);
        auto* mission =
            GameObject::Create("Level" + std::to_string(level + 1), siteObject)->AddComponent<SemiMission>();
        mission->position = site.spawns;
        if (site.start) mission->playerPosition = site.start;
        mission->playerManager = parts.player;
        mission->totalEnemiesToSpawn = def.targets;
        mission->totalPointToCollect = def.points;
        mission->hasTimeLimit = def.timeLimit > 0.0f;
        mission->startTime = def.timeLimit;
        mission->startHeading = def.heading;
        mission->missionStatement = def.statement;
        mission->endHeading = def.endHeading;
        mission->missionEndStatement = def.endStatement;
        mission->yard = def.yard;
        mission->aiMission = def.drugDeal;
        if (def.drugDeal) mission->drug = AddDrugDeal(siteObject, site);
        out.managers[static_cast<int>(def.kind)]->semiMission.back() = mission;
    }
    out.missions = root->AddComponent<MegaMissionManager>();
    for (MissionManager* manager : out.managers) out.missions->missions.emplace_back(manager);
}

// [SECTION] Quests at the quest points ---------------------------------------------------------------

struct QuestDef {
    const char* start;
    const char* rescue;
    const char* end;
    float reward;
};

const QuestDef kQuests[kQuestCount] = {
    {"My courier dropped a package in the street. Find it before the gang does!",
     "Got it? Good. Now pick up my driver at the marked corner.",
     "Take the package to the safe house. Don't stop for anyone!", 300},
    {"A witness is hiding from the warlord's men. Get to her first!",
     "She says her brother is trapped too. Go and get him!", "Bring them both to the police station. Fast!",
     400},
    {"Someone stole my car parts. Follow the trail to the first drop.",
     "The parts were moved. Check the second drop.", "Take the parts back to my garage.", 500},
    {"The mayor's dog ran off in the park. Find it!", "It ran to a friend's place. Get there!",
     "Bring the dog home to the mayor.", 350},
    {"Evil robots are setting up a jammer. Find the first antenna!",
     "One down. The second antenna is across town!", "Carry the jammer's core to the lab.", 600},
};

const char* const kBossNames[] = {"BIG TONY", "MADAM ROSE", "THE PROFESSOR", "CHIEF MARLOW"};

// A quest point's trigger and beacon; hidden until its quest's leg reaches it.
void MakeQuestPoint(GameObject* point) {
    static const auto glow = Glow("QuestBeacon", Color(1.0f, 0.72f, 0.12f, 1.0f));
    TriggerColumn(*point, 3.0f, 16.0f);
    point->AddComponent<QuestPointTrigger>();
    Beacon(GameObject::Create("Beacon", point), glow, 12.0f);
    point->SetActive(false);
}

void BuildQuests(Parts& parts, MissionParts& out) {
    GameObject* root = GameObject::Create("QuestManager", parts.managers);
    auto* quests = root->AddComponent<QuestManager>();
    out.quests = quests;
    parts.manager->QuestManagerobj = root;
    for (const char* boss : kBossNames) quests->bossNames.push_back(boss);
    quests->pc_LineRender = mapPathCreator::Instance;

    // Three points a quest; a city with fewer points than that shares them between quests (one quest runs
    // at a time, so a shared point only ever serves one leg).
    const auto& points = parts.city.objects.questPoints;
    std::vector<GameObject*> used;
    for (const auto& p : points)
        if (p) used.push_back(p.get());
    if (used.size() < 3) {
        engine::Debug::LogWarning("Quests: the city has {} quest points; no quest can be played",
                                  used.size());
        return;
    }
    for (GameObject* p : used) MakeQuestPoint(p);
    for (int q = 0; q < kQuestCount; ++q) {
        Quest quest;
        quest.questStarStatement = kQuests[q].start;
        quest.questRescueStatement = kQuests[q].rescue;
        quest.questEndStatement = kQuests[q].end;
        quest.questPoint = used[(3 * q) % used.size()];
        quest.rescuePoint = used[(3 * q + 1) % used.size()];
        quest.endPoint = used[(3 * q + 2) % used.size()];
        quest.reward = kQuests[q].reward;
        quests->allQuests.push_back(std::move(quest));
    }

    // The reward: coins to the save and a word on the top panel.
    engine::Ref<QuestManager> self(quests);
    quests->questEndEvent += [self] {
        QuestManager* manager = self.get();
        if (!manager || manager->CurrentQuestNumber < 0 ||
            manager->CurrentQuestNumber >= static_cast<int>(manager->allQuests.size()))
            return;
        const int reward = static_cast<int>(manager->allQuests[manager->CurrentQuestNumber].reward);
        if (GlobalGameManager* global = GlobalGameManager::Instance(); global && global->gameStateController)
            global->gameStateController->addToCoins(reward);
        if (UbexMessagingSystem* messages = UbexMessagingSystem::Instance.get())
            messages->showPanel("OnScreenMessageTop", "REWARD +" + std::to_string(reward) + " COINS",
                                "Quest complete", 4);
    };
}

}  // namespace

void BuildMissions(Parts& parts) {
    auto out = std::make_shared<MissionParts>();
    out->reachPoint = ReachPointPrefab();
    out->captive = CaptivePrefab();
    // The mission targets other than gangsters come from the enemy container too.
    int chaseCars = 0;
    for (const CareerLevelDef& level : kCareer)
        if (level.kind == Kind::Chase) chaseCars = std::max(chaseCars, level.targets);
    GameObject* garage = GameObject::Create("GetawayCars", parts.world);
    for (int i = 0; i < chaseCars; ++i) out->getawayCars.emplace_back(GetawayCar(i, garage));
    if (EnemyContainer* container = parts.combat ? parts.combat->container : nullptr) {
        container->chasePoint.push_back(out->reachPoint);
        container->civilians.push_back(out->captive);
        for (const auto& car : out->getawayCars) container->aiCars.push_back(car);
    } else {
        engine::Debug::LogError(
            "Missions: the scene has no enemy container; the career missions spawn nothing");
    }
    BuildCareer(parts, *out);
    BuildQuests(parts, *out);
    BuildQuestUi(parts, *out);
    BuildMissionGuides(parts, *out);
    parts.missions = out;
}

}  // namespace scenes::gameplay
