// WindEffect: a random adjacent pair blinks off for 0.1 s every 0.2 s; with two streaks the pair is always
// both; with fewer there is nothing to blink.
#include "game/player/wind_effect.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core.h"
#include "support/test_support.h"

namespace {

using namespace engine;

// `objects` holds the streaks in the same order as windObjects, so the effect's Index can be used
// directly on it. The log is declared before the engine and therefore outlives it.
class WindTest : public ::testing::Test {
protected:
    WindEffect* Wind(int streaks) {
        GameObject* g = GameObject::Create("Wind");
        // The object stays inactive until its list is filled, so the effect starts with all its
        // streaks.
        g->SetActive(false);
        auto* wind = g->AddComponent<WindEffect>();
        for (int i = 0; i < streaks; ++i) {
            objects.push_back(GameObject::Create("Streak", g));
            wind->windObjects.emplace_back(objects.back());
        }
        g->SetActive(true);
        return wind;
    }
    testing_support::LogCapture log;
    Engine engine;
    std::vector<GameObject*> objects;
};

TEST_F(WindTest, TwoStreaksAlwaysBlinkTogether) {
    Random::InitState(3);
    WindEffect* wind = Wind(2);
    int hiddenFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(1.0f / 60.0f);
        // Two streaks form a single adjacent pair, 0 and 1, so the first member is 0 at every
        // draw.
        EXPECT_EQ(wind->Index, 0);
        EXPECT_EQ(objects[0]->activeSelf(), objects[1]->activeSelf());
        if (!objects[0]->activeSelf()) ++hiddenFrames;
    }
    EXPECT_NEAR(hiddenFrames, 60, 8);  // off half the time
}

TEST_F(WindTest, ManyStreaksBlinkAdjacentPairsAtRandom) {
    Random::InitState(5);
    WindEffect* wind = Wind(5);
    std::set<int> pairs;
    // 600 frames are 10 s, or about 50 blinks, enough for each of the four pairs to turn up with
    // this seed.
    for (int frame = 0; frame < 600; ++frame) {
        engine.Step(1.0f / 60.0f);
        ASSERT_GE(wind->Index, 0);
        // Index names the first of the pair, so with five streaks it ends at 3, whose partner is
        // 4.
        ASSERT_LE(wind->Index, 3);
        int hidden = 0;
        for (GameObject* o : objects) hidden += o->activeSelf() ? 0 : 1;
        // A count other than 0 or 2 would mean that a pair was split, or not restored before the
        // next one was drawn.
        ASSERT_TRUE(hidden == 0 || hidden == 2);
        if (hidden == 2) {
            EXPECT_FALSE(objects[static_cast<size_t>(wind->Index)]->activeSelf());
            EXPECT_FALSE(objects[static_cast<size_t>(wind->Index) + 1]->activeSelf());
            pairs.insert(wind->Index);
        }
    }
    EXPECT_EQ(pairs.size(), 4u);
}

TEST_F(WindTest, OneStreakIsReportedAndLeftAlone) {
    Wind(1);
    engine.RunFor(1.0f);
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_TRUE(log.Has("needs at least two wind objects"));
}

}  // namespace
