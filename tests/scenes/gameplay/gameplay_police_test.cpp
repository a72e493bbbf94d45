// The police part of a game-play scene: the wanted level's manager is there in every mode and on only
// outside the career, with its stars shown only then, and each of its five car templates is a police car
// driven as one, with a light bar of red and blue lamps and street lights, a flashing minimap icon and the
// policeman in uniform who reports an escape.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/io/prefs.h"
#include "engine/render/light.h"
#include "game/city/ismart.h"
#include "game/core/pref_keys.h"
#include "game/police/ai_car_script.h"
#include "game/police/cop.h"
#include "game/police/cop_mini_map_item_color.h"
#include "game/police/cop_vehicle.h"
#include "game/police/police_lights.h"
#include "game/police/wanted_level_manager.h"
#include "packages/minimap/minimap_icon.h"
#include "scenes/city/gangster_prefab.h"
#include "scenes/gameplay/gameplay_combat.h"
#include "scenes/gameplay/gameplay_police.h"
#include "scenes/gameplay/gameplay_ui_kit.h"
#include "support/test_support.h"

using namespace scenes;
using engine::GameObject;

namespace {

class PolicePartsTest : public ::testing::Test {
protected:
    void Load(int mode) {
        engine::Prefs::SetInt(PrefKeys::SelectedMode, mode);
        engine::SceneManager::RegisterScene("Test.Police", -1, [this](engine::Scene&) {
            parts = gameplay::Parts();
            parts.managers = GameObject::Create("LevelManagers");
            parts.canvas = gameplay_ui::Canvas("Canvas", 0);
            parts.combat = std::make_shared<gameplay::CombatParts>();
            parts.combat->policeman = MakePolicemanPrefab();
            gameplay::BuildPolice(parts);
        });
        ASSERT_TRUE(engine.LoadSceneNow("Test.Police"));
    }
    testing_support::LogCapture log;
    engine::Engine engine;
    gameplay::Parts parts;
};

TEST_F(PolicePartsTest, TheManagerIsInEveryModeAndOnOutsideTheCareerOnly) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        Load(mode);
        ASSERT_TRUE(parts.police && parts.police->wantedLevel);
        EXPECT_EQ(parts.police->wantedLevel->enabled(), mode != 0);
        EXPECT_EQ(parts.police->stars->activeSelf(), mode != 0);
        EXPECT_EQ(parts.police->wantedLevel->m_wantedLevelUI.stars.size(), 5u);
        EXPECT_GE(parts.police->wantedLevel->vehiclesToSpawnBasedOnlevel.size(), 5u);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(PolicePartsTest, EveryLevelsCarIsAPoliceCarWithItsLightsIconAndPoliceman) {
    Load(1);
    const auto& cars = parts.police->wantedLevel->vehiclesToSpawnBasedOnlevel;
    float lastSpeed = 0.0f;
    for (size_t level = 0; level < cars.size(); ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level + 1);
        GameObject* car = engine::Instantiate(cars[level], engine::Vector3(20.0f * level, 0.0f, 0.0f));
        ASSERT_NE(car->GetComponent<CopVehicle>(), nullptr);
        auto* driver = car->GetComponent<ISMART>();
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->CarType, ISMART::CType::Police);
        EXPECT_GT(driver->customMaxSpeed, lastSpeed);  // each level's car is faster
        lastSpeed = driver->customMaxSpeed;

        ASSERT_TRUE(driver->policeAddons.PoliceLights);
        auto* lights = driver->policeAddons.PoliceLights->GetComponent<PoliceLights>();
        ASSERT_NE(lights, nullptr);
        ASSERT_EQ(lights->RedLights.size(), 1u);
        ASSERT_EQ(lights->BlueLights.size(), 1u);
        EXPECT_EQ(lights->RedLights[0]->type, engine::LightType::Point);
        EXPECT_EQ(lights->BlueLights[0]->type, engine::LightType::Point);
        EXPECT_FALSE(lights->RedLamps.empty());
        EXPECT_FALSE(lights->BlueLamps.empty());
        EXPECT_NE(driver->policeAddons.PoliceLights->GetComponent<engine::AudioSource>(), nullptr);

        auto* icon = car->GetComponent<CopMiniMapItemColor>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_mapItem.get(), car->GetComponent<pkg::MinimapIcon>());

        auto* script = car->GetComponent<AICarScript>();
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->copInstantiatePoint);
        GameObject* cop = engine::Instantiate(script->copPrefab, engine::Vector3(20.0f * level, 0.0f, 10.0f));
        ASSERT_NE(cop, nullptr);
        EXPECT_NE(cop->GetComponent<Cop>(), nullptr);
        EXPECT_EQ(cop->name(), "Policeman");
    }
    // The bars flash (the drivers, without a target, take the chase set-up), and a flash never stands in
    // for the sun.
    int lit = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0f / 60.0f);
        lit += !engine::Light::all().empty();
        EXPECT_EQ(engine::Light::main(), nullptr);
    }
    EXPECT_GT(lit, 0);
}

}  // namespace
