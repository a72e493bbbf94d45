// The city of a game-play scene: it comes from the run's seed, has its sky, fog and sun, keeps traffic cars
// tagged "TrafficCar" driving, shows the minimap (in the HUD when there is one) painted from the city's own
// plan, and flies the free camera only while there is no player.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_registry.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/free_camera.h"
#include "scenes/city/gameplay_city.h"
#include "support/test_support.h"

using namespace scenes;

namespace {

class GamePlayCityTest : public ::testing::Test {
protected:
    // A scene holding only the city of the run's seed; `before` builds what the game puts there first.
    void Load(std::function<void()> before = nullptr) {
        engine::SceneManager::RegisterScene("Test.GamePlayCity", -1, [this, before](engine::Scene&) {
            if (before) before();
            city = AddCityToGamePlay();
        });
        ASSERT_TRUE(engine.LoadSceneNow("Test.GamePlayCity"));
    }
    static int ActiveWithTag(const std::string& tag) {
        return static_cast<int>(engine::GameObject::FindGameObjectsWithTag(tag).size());
    }

    testing_support::LogCapture log;
    engine::Engine engine;
    GamePlayCity city;
};

TEST_F(GamePlayCityTest, ACityWithoutAPlayerHasTrafficSkyAMinimapAndFlies) {
    engine::Random::InitState(5);
    Load();
    ASSERT_NE(city.layout, nullptr);
    EXPECT_EQ(city.layout->def.seed, 5u);  // the run's seed chooses the city
    EXPECT_EQ(LayoutHash(*city.layout), LayoutHash(GenerateCityLayout([] {
                  CityDef d = DefaultCityDef();
                  d.seed = 5;
                  return d;
              }())));
    EXPECT_TRUE(engine::RenderSettings::fog);
    ASSERT_NE(engine::Light::main(), nullptr);

    engine.RunFor(6.0f, 1.0f / 60.0f);
    EXPECT_GT(ActiveWithTag("TrafficCar"), 8);
    EXPECT_EQ(ActiveWithTag("TrafficCar"), city.trafficPool->activeCount());
    // Each car carries its minimap box; icons are listed, not searched for.
    EXPECT_GE(pkg::MinimapRegistry::Get().icons().size(), static_cast<size_t>(ActiveWithTag("TrafficCar")));

    ASSERT_TRUE(city.freeCamera);
    EXPECT_TRUE(city.freeCamera->flying());
    EXPECT_EQ(engine::Camera::main(), city.freeCamera->GetComponent<engine::Camera>());
    ASSERT_TRUE(city.minimap);
    EXPECT_EQ(city.minimap->gameObject()->parent()->name(), "MinimapCanvas");
    EXPECT_EQ(city.minimap->followed(), city.freeCamera->transform());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(GamePlayCityTest, WithAPlayerAndAHudTheMinimapJoinsTheHudAndTheCameraWaits) {
    engine::GameObject* playerCamera = nullptr;
    Load([&] {
        engine::GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::CreateUIObject("HUD", canvas);
        engine::GameObject::Create("Robot")->SetTag("Player");
        playerCamera = engine::GameObject::Create("RobotCamera");
        playerCamera->SetTag("MainCamera");
        playerCamera->AddComponent<engine::Camera>();
    });
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(city.minimap);
    EXPECT_EQ(city.minimap->gameObject()->parent()->name(), "HUD");
    EXPECT_FALSE(city.freeCamera->flying());
    EXPECT_EQ(engine::Camera::main(), playerCamera->GetComponent<engine::Camera>());
}

// The minimap's picture is the city's: building, road, park and water texels where the layout has them.
TEST_F(GamePlayCityTest, TheMinimapPlanPaintsTheLayout) {
    CityDef def = DefaultCityDef();
    def.seed = 3;
    const CityLayout layout = GenerateCityLayout(def);
    const pkg::MinimapPlan plan = CityMinimapPlan(layout);
    const auto texture = pkg::RenderMinimapPlan(plan);
    const float sx = texture->width() / (plan.maxX - plan.minX),
                sz = texture->height() / (plan.maxZ - plan.minZ);
    auto at = [&](const engine::Vector3& p) {
        return texture->GetPixel(static_cast<int>((p.x - plan.minX) * sx),
                                 static_cast<int>((p.z - plan.minZ) * sz));
    };
    auto same = [](engine::Color a, engine::Color b) {
        return glm::all(glm::lessThan(glm::abs(a - b), engine::Color(0.01f)));
    };
    const auto& kinds = plan.palette.kinds;
    using K = pkg::MinimapAreaKind;
    for (const Building& b : layout.buildings)
        ASSERT_TRUE(same(at(b.footprint.Centre()), kinds[static_cast<int>(K::Building)]));
    for (const RoadSegment& s : layout.segments)
        ASSERT_TRUE(same(at(s.rect.Centre()), kinds[static_cast<int>(K::Road)]));
    for (const Junction& j : layout.junctions)
        ASSERT_TRUE(same(at(j.centre), kinds[static_cast<int>(K::Road)]));
    for (const OpenSpace& o : layout.openSpaces) {
        if (o.kind == BlockKind::Park) {
            EXPECT_TRUE(same(at(o.rect.Centre()), kinds[static_cast<int>(K::Park)]));
        }
    }
    ASSERT_TRUE(layout.water.present);
    EXPECT_TRUE(same(at(layout.water.water.Centre()), kinds[static_cast<int>(K::Water)]));
    // Alleys between buildings and the kerbside sidewalks are not painted over.
    for (const Sidewalk& s : layout.sidewalks)
        if (s.block >= 0) {
            const engine::Vector3 c = s.rect.Centre();
            EXPECT_TRUE(same(at(c), kinds[static_cast<int>(K::Sidewalk)])) << c.x << "," << c.z;
            break;
        }
}

}  // namespace
