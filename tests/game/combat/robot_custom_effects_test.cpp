// RobotCustomEffects: choosing a weapon in the panel and equipping it puts it in the hand and gives it to the
// shooter or melee hands; another choice drops the first; the "none" choice leaves the hands empty; the
// panel marks the choice. Punches put particles on the four limbs; a landing slams the ground: within 20 m
// pedestrians die and traffic cars turn into their wrecks, farther ones and the player are left alone.
#include "game/combat/robot_custom_effects.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/city/city_life_fixture.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/city/traffic_car_health.h"
#include "packages/character/character_gun.h"
#include "packages/character/character_items.h"
#include "packages/character/character_setup.h"
#include "packages/character/character_shooter.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Marks what the particle prefab makes, so that Sparks() can count particles by component type
// rather than by object name.
class Spark : public engine::Component {};

// Puts a robot with a gun, a club and a weapon panel on top of the city-life fixture, with the
// fields of `effects` filled in by hand. The tests then drive `effects` directly or through
// `robot.motor`, and read the outcome from the shooter hands, the panel and the number of sparks.
class RobotEffectsTest : public city_life_test::CityLifeTest {
protected:
    void SetUp() override {
        CityLifeTest::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(13);
        // The box is 1 m thick and centred at -0.5, so its top face lies at y = 0, the height at
        // which the robot is built.
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
        pkg::CharacterDef def;
        robot = pkg::BuildCharacter(def, Vector3(0.0f));
        hands = robot.root->AddComponent<pkg::CharacterShooter>();
        effects = robot.root->AddComponent<RobotCustomEffects>();
        effects->Player = robot.root;
        const char* limbs[] = {"LeftHand", "RightHand", "LeftFoot", "RightFoot"};
        // Runs parallel to `limbs`: the loop gives the i-th name to the i-th field, so both lists
        // must keep the same order.
        engine::Ref<engine::Transform>* anchors[] = {&effects->leftArm, &effects->rightArm, &effects->leftLeg,
                                                     &effects->rightLeg};
        for (int i = 0; i < 4; ++i) *anchors[i] = GameObject::Create(limbs[i], robot.root)->transform();
        // Hangs under the right hand, so a weapon parented to it moves with that arm.
        effects->equipPoint = GameObject::Create("EquipPoint", effects->rightArm->gameObject())->transform();
        // One prefab serves the four limbs and the landing alike. A count of sparks therefore does
        // not tell which field made them; the punch test looks at the parent for that.
        auto spark = engine::Prefab("Spark", [](GameObject& root) { root.AddComponent<Spark>(); });
        effects->leftArmParticle = effects->rightArmParticle = spark;
        effects->leftLegParticle = effects->rightLegParticle = effects->jumpLandParticle = spark;

        GameObject* gun = GameObject::Create("Blaster", robot.root);
        gun->AddComponent<pkg::CharacterGun>();
        GameObject* club = GameObject::Create("Club", robot.root);
        club->AddComponent<pkg::CharacterMeleeWeapon>();
        // The order here sets the weapon numbers used by the tests: 0 is the gun, 1 the club. Both
        // start hidden, so an active weapon later means that it was equipped.
        for (GameObject* w : {gun, club}) {
            w->SetActive(false);
            effects->custInv.weapons.emplace_back(w);
        }
        // The panel: an entry per weapon and one for bare hands, each with its picture as first child.
        panel = GameObject::Create("WeaponSlot");
        // Two separate sprite objects, because the tests compare the pointers to see which entry
        // is marked.
        normal = std::make_shared<engine::Sprite>();
        chosen = std::make_shared<engine::Sprite>();
        effects->normalSprite = normal;
        effects->selectedSprite = chosen;
        for (int i = 0; i < 3; ++i) {
            GameObject* entry = engine::CreateUIObject("Entry", panel);
            entry->AddComponent<engine::Image>();
            GameObject* picture = engine::CreateUIObject("Picture", entry);
            // Each picture has a sprite of its own, so a match with the large image identifies one
            // entry and not just any of them.
            picture->AddComponent<engine::Image>()->sprite = std::make_shared<engine::Sprite>();
            effects->gunImages.emplace_back(entry);
        }
        effects->selectedGunImage = engine::CreateUIObject("Selected", panel)->AddComponent<engine::Image>();
        effects->gunNameText = engine::CreateUIObject("Name", panel)->AddComponent<engine::Text>();
        effects->gunsNames = {"BLASTER", "CLUB", "FISTS"};
        effects->weaponSlot = panel;
        // SetUp leaves the panel open; these first frames close it, with every field above already
        // set. The first test relies on that.
        Run(0.1f);
    }
    // InitWeapon takes no argument and equips what UpdateSelectedGunImage last marked, so the
    // marking must come first. The panel is opened again each time because equipping closes it.
    void Choose(int weapon) {
        panel->SetActive(true);
        effects->UpdateSelectedGunImage(weapon);
        effects->InitWeapon();
    }
    static int Sparks() { return static_cast<int>(GameObject::FindObjectsOfType<Spark>().size()); }

    pkg::CharacterParts robot;
    pkg::CharacterShooter* hands = nullptr;
    RobotCustomEffects* effects = nullptr;
    GameObject* panel = nullptr;
    std::shared_ptr<engine::Sprite> normal, chosen;
};

TEST_F(RobotEffectsTest, TheChosenWeaponGoesToTheHandAndTheRightHandsAndTheNoneChoiceEmptiesThem) {
    EXPECT_FALSE(effects->hasWeapon);  // nothing chosen at start
    EXPECT_FALSE(panel->activeSelf());
    GameObject* gun = effects->custInv.weapons[0].get();
    GameObject* club = effects->custInv.weapons[1].get();

    Choose(0);
    EXPECT_TRUE(effects->hasWeapon);
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_EQ(gun->transform()->parent(), effects->equipPoint.get());
    EXPECT_EQ(hands->currentWeapon(), gun->GetComponent<pkg::CharacterGun>());
    EXPECT_FALSE(robot.input->fistMode());  // the fire button shoots now
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(effects->gunImages[0]->GetComponent<engine::Image>()->sprite, chosen);
    EXPECT_EQ(effects->gunImages[1]->GetComponent<engine::Image>()->sprite, normal);
    EXPECT_EQ(effects->gunNameText->text, "BLASTER");

    Choose(1);
    EXPECT_FALSE(gun->activeSelf());
    // The gun was created under the robot's root but ends with no parent: dropping detaches it and
    // does not put it back where it was.
    EXPECT_EQ(gun->transform()->parent(), nullptr);
    EXPECT_EQ(club->transform()->parent(), effects->equipPoint.get());
    // Gun and melee weapon sit in separate places in the hands. Taking the club must empty the
    // gun's place as well as fill its own, or both would count as held.
    EXPECT_EQ(hands->currentWeapon(), nullptr);
    EXPECT_EQ(hands->currentMeleeWeapon(), club->GetComponent<pkg::CharacterMeleeWeapon>());
    EXPECT_TRUE(robot.input->fistMode());

    // The same choice again changes nothing.
    Choose(1);
    EXPECT_TRUE(club->activeSelf());
    EXPECT_EQ(effects->custInv.currentWeapon, 1);

    Choose(RobotCustomEffects::kNoWeapon);
    EXPECT_FALSE(effects->hasWeapon);
    EXPECT_TRUE(effects->isWeaponUnEquipped);
    EXPECT_FALSE(club->activeSelf());
    EXPECT_EQ(hands->currentMeleeWeapon(), nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // The "none" choice marks no entry at all, not even the third one, which carries the name
    // FISTS.
    for (const auto& entry : effects->gunImages)
        EXPECT_EQ(entry->GetComponent<engine::Image>()->sprite, normal);

    // The gun again, after bare hands.
    Choose(0);
    EXPECT_EQ(hands->currentWeapon(), gun->GetComponent<pkg::CharacterGun>());
}

// One method does both jobs: the call that finds the panel closed opens it, and the next one
// closes it and equips the marked weapon.
TEST_F(RobotEffectsTest, TheToggleOpensThePanelAndEquipsTheChoiceWhenItCloses) {
    effects->ToggleWeaponSlot();
    EXPECT_TRUE(panel->activeSelf());
    effects->UpdateSelectedGunImage(0);
    EXPECT_FALSE(effects->hasWeapon);  // choosing alone equips nothing
    effects->ToggleWeaponSlot();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(effects->hasWeapon);
    // The large image copies the sprite of the entry's first child. The entry's own image holds
    // the normal or selected background, so the child order matters.
    EXPECT_EQ(
        effects->selectedGunImage->sprite,
        effects->gunImages[0]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite);
}

TEST_F(RobotEffectsTest, EquippingAnItemPutsItInTheHandsAreaAndABadIndexChangesNothing) {
    auto* items = robot.root->AddComponent<pkg::CharacterItems>();
    // Copied in the same order as the inventory, so index 1 means the club in both lists.
    for (const auto& w : effects->custInv.weapons) items->items.push_back(w);
    effects->itemMng = items;
    effects->equipWeapon(1);
    EXPECT_TRUE(effects->isEquip);
    EXPECT_EQ(items->equippedItem(0), 1);
    EXPECT_EQ(items->currentItem(0), 1);
    // With two items the valid indexes are 0 and 1. Index 5 logs an error and leaves the club as
    // the current item.
    effects->equipWeapon(5);
    EXPECT_TRUE(log.HasError("CharacterItems"));
    EXPECT_EQ(items->currentItem(0), 1);
}

TEST_F(RobotEffectsTest, APunchPutsAParticleOnEachLimb) {
    // The attack goes to the motor, not to `effects`, and the four sparks are counted before
    // another frame runs, so the particles must be made within the attack call itself.
    EXPECT_TRUE(robot.motor->Attack(pkg::MeleeStrength::Weak));
    EXPECT_EQ(Sparks(), 4);
    EXPECT_EQ(effects->rightArm->GetComponentInChildren<Spark>()->transform()->parent(),
              effects->rightArm.get());
    effects->runParticleAnimation(ParticleAnimationType::leftArm, 1.0f);  // only all four at once make any
    EXPECT_EQ(Sparks(), 4);
    Run(1.2f);
    EXPECT_EQ(Sparks(), 0);  // each lives the time it was given
}

TEST_F(RobotEffectsTest, ALandingKillsPedestriansAndWrecksCarsWithinTwentyMetres) {
    PedestrianGround(Vector3(0.0f), 40.0f);
    Population();
    DestroyablePedestrian* near = Pedestrian(Vector3(12, 0, 0));
    DestroyablePedestrian* far = Pedestrian(Vector3(0, 0, 26));
    // Kinematic bodies are not moved by gravity or forces, so neither pedestrian is pushed out of
    // place by physics before the slam.
    for (DestroyablePedestrian* p : {near, far})
        p->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Builds a car at `at` with its hidden wreck as a child. By EndBatch the wreck is inactive and
    // TrafficCarHealth already refers to it, so the car is never handed over half assembled.
    auto car = [&](const Vector3& at) {
        engine.BeginBatch();
        GameObject* root = GameObject::Create("TrafficCar");
        root->SetTag("TrafficCar");
        root->transform()->SetPosition(at);
        root->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 1.4f, 4.2f));
        root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        GameObject* wreck = GameObject::Create("DestroyableTrafficCar", root);
        wreck->AddComponent<DestroyableTrafficCar>();
        wreck->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 1.2f, 4.2f));
        wreck->AddComponent<engine::Rigidbody>();
        wreck->SetActive(false);
        root->AddComponent<TrafficCarHealth>()->destroyableCar = wreck;
        engine.EndBatch();
        return root;
    };
    // The cars stand 15 m and 30 m from the landing and the pedestrians 12 m and 26 m, one of each
    // on either side of the 20 m limit.
    GameObject* nearCar = car(Vector3(-15, 0.8f, 0));
    GameObject* farCar = car(Vector3(-30, 0.8f, 0));
    Run(0.1f);
    const int pointsBefore = level->points;

    // Raises the motor's landing signal by hand at the origin, so no real jump or fall is needed.
    robot.motor->onLanded(Vector3(0.0f));
    EXPECT_TRUE(near->isKilled);
    EXPECT_FALSE(far->isKilled);
    EXPECT_FALSE(nearCar->activeSelf());
    EXPECT_TRUE(farCar->activeSelf());
    EXPECT_EQ(Sparks(), 1);  // the landing dust
    // The robot stands at the very centre of the slam, so he survives only because the slam leaves
    // him out, not because of distance.
    EXPECT_FALSE(robot.health->isDead());
    Run(0.2f);
    // Both cars own a wreck of this name, but only the near one was released. The spin checked
    // below shows that the wreck found is the one that was thrown.
    auto* wreck = GameObject::Find("DestroyableTrafficCar");
    ASSERT_NE(wreck, nullptr);
    EXPECT_GT(engine::Magnitude(wreck->GetComponent<engine::Rigidbody>()->angularVelocity()), 0.0f);
    EXPECT_EQ(level->points, pointsBefore);  // the slam pays nothing
}

}  // namespace
