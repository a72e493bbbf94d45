// CameraFollow: without a player it stays where it is; with one it settles behind the player's heading at
// its distance and height, looking at the player.
#include "game/player/camera_follow.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

namespace {

using namespace engine;

// Each test places the camera at (3, 4, 5), advances the fixture's own engine and reads the
// outcome from the component's fields and transform. The player is found by its "Player" tag, not
// its name: the tagged objects here are called "Robot". Targets and flags are set before the first
// engine step, so the component's first frame already sees them.
class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollow* Camera(bool findPlayer) {
        GameObject* g = GameObject::Create("Camera");
        g->transform()->SetPosition(Vector3(3, 4, 5));
        auto* follow = g->AddComponent<CameraFollow>();
        follow->findPlayer = findPlayer;
        return follow;
    }
    // Declared before the engine, so it is constructed first and destroyed last and is in place
    // for the engine's whole life.
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(CameraFollowTest, WithoutAPlayerItHasNoTargetAndStaysPut) {
    CameraFollow* follow = Camera(true);
    engine.RunFor(1.0f);
    EXPECT_FALSE(follow->target);
    EXPECT_FALSE(follow->targetmp);
    EXPECT_EQ(follow->transform()->position(), Vector3(3, 4, 5));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CameraFollowTest, SettlesBehindThePlayersHeadingAtItsDistanceAndHeight) {
    GameObject* player = GameObject::Create("Robot");
    player->SetTag("Player");
    player->transform()->SetPosition(Vector3(10, 1, 0));
    player->transform()->SetRotation(Euler(0, 90, 0));  // facing +X
    CameraFollow* follow = Camera(true);
    // The camera approaches its place over time, so the run is long enough for the remaining gap
    // to drop below the 0.05 tolerance.
    engine.RunFor(8.0f);

    ASSERT_EQ(follow->targetmp.get(), player);
    const Vector3 at = follow->transform()->position();
    EXPECT_NEAR(at.x, 0.0f, 0.05f);  // 10 m behind along -X
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    EXPECT_NEAR(at.y, 6.0f, 0.05f);  // 5 m above the player
    // A dot product above 0.999 allows about 2.6 degrees between the view direction and the line
    // to the player.
    const Vector3 toPlayer = Normalized(player->transform()->position() - at);
    EXPECT_GT(Dot(follow->transform()->forward(), toPlayer), 0.999f);
}

TEST_F(CameraFollowTest, AnExplicitTargetIsKeptAndNoPlayerIsSearched) {
    GameObject* player = GameObject::Create("Robot");
    player->SetTag("Player");
    GameObject* other = GameObject::Create("Marker");
    CameraFollow* follow = Camera(true);
    // Set before the first step. A tagged player exists and findPlayer is on, so an empty targetmp
    // shows that the filled target alone prevents the search.
    follow->target = other->transform();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(follow->target.get(), other->transform());
    EXPECT_FALSE(follow->targetmp);
}

}  // namespace
