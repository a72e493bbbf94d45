// The scene's navigation data: added before the first frame, removed when the component is disabled, and
// back when it is enabled again; no data, no registration.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "game/core/game_environment.h"
#include "support/test_support.h"

namespace {

// The tests register a baked floor through the component and probe the mesh with position queries,
// so registration is judged by what navigation answers as well as by the component's own flag. The
// floor is a 20 by 20 square of two triangles centred on the origin, and a probe searches 1 unit
// around a point raised by 0.5. The first test takes the data through the first frame, a disable,
// an enable and a repeated registration; the second runs the component with empty data.
engine::NavMeshData FloorData() {
    engine::NavMeshBuildSource floor;
    floor.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    floor.indices = {0, 2, 1, 0, 3, 2};
    return engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::settings(), {floor});
}

bool OnTheMesh(engine::Vector3 p) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(p + engine::Vector3(0, 0.5f, 0), hit, 1.0f,
                                           engine::NavMesh::AllAreas);
}

class GameEnvironmentTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(GameEnvironmentTest, TheDataIsOnTheMeshWhileTheComponentIsEnabled) {
    engine::InstallNavigation(engine);
    auto* env = engine::GameObject::Create("Environment")->AddComponent<GameEnvironment>();
    env->envNavigationData = FloorData();
    ASSERT_FALSE(env->envNavigationData.empty());
    // The data is already assigned here but not on the mesh yet; the step below puts it there.
    EXPECT_FALSE(OnTheMesh({0, 0, 0}));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(env->isRegistered());
    EXPECT_TRUE(OnTheMesh({0, 0, 0}));
    EXPECT_FALSE(env->instances[1].valid());

    env->SetEnabled(false);
    EXPECT_FALSE(env->isRegistered());
    EXPECT_FALSE(OnTheMesh({0, 0, 0}));
    env->SetEnabled(true);
    EXPECT_TRUE(OnTheMesh({0, 0, 0}));
    env->SetNavigationData();  // a second registration is not added on top
    // An extra instance left over from the repeated call would still answer the probe after this.
    env->SetEnabled(false);
    EXPECT_FALSE(OnTheMesh({0, 0, 0}));
}

TEST_F(GameEnvironmentTest, NoDataRegistersNothing) {
    auto* env = engine::GameObject::Create("Environment")->AddComponent<GameEnvironment>();
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(env->isRegistered());
    env->SetEnabled(false);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
