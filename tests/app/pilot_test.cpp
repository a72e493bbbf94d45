// The demo pilot's pieces: the stuck detector that tells the driving routines to try one way out after
// another, the headway measure that the run's summary reports, and the shared street driving routine
// getting a car out of a dead-end pocket it drove into.
#include <gtest/gtest.h>

#include "app/pilot/behaviour.h"
#include "app/pilot/driving.h"
#include "app/pilot/headway.h"
#include "app/pilot/steering.h"
#include "app/pilot/stuck_watch.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/vehicle_prefabs.h"

namespace {

using app::pilot::Headway;
using app::pilot::StuckWatch;
using engine::Vector3;

// Feeds the watch a path of (seconds, x) points once a tenth of a second, walking linearly between them;
// returns the levels it raised, in order.
std::vector<int> Watch(StuckWatch& watch, std::vector<std::pair<double, float>> path) {
    std::vector<int> raised;
    for (size_t k = 0; k + 1 < path.size(); ++k)
        for (double t = path[k].first; t < path[k + 1].first - 1e-9; t += 0.1) {
            const double f = (t - path[k].first) / (path[k + 1].first - path[k].first);
            const float x = path[k].second + static_cast<float>(f) * (path[k + 1].second - path[k].second);
            if (int level = watch.Update(t, Vector3(x, 0, 0))) raised.push_back(level);
        }
    return raised;
}

TEST(PilotStuckWatch, RaisesTheTroubleStepByStepAndClearsOnceAway) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, float>> path;
        std::vector<int> raised;
        int levelAtEnd;
    };
    const std::vector<Case> cases = {
        {"driving on", {{0, 0}, {30, 300}}, {}, 0},
        {"crawling still makes headway", {{0, 0}, {30, 60}}, {}, 0},
        {"wedged: one level every patience", {{0, 0}, {10, 0}}, {1, 2, 3}, 3},
        {"rocking on the spot is still stuck",
         {{0, 0}, {1, 3}, {2, 0}, {3, 3}, {4, 0}, {5, 3}, {7, 0}},
         {1, 2},
         2},
        {"backing out a little keeps the level", {{0, 0}, {3.5, 0}, {5, -8}, {9, -8}}, {1, 2}, 2},
        {"out and away clears it", {{0, 0}, {3.5, 0}, {8, 40}, {12, 80}}, {1}, 0},
        {"out and back into the same wall carries on",
         {{0, 0}, {3.5, 0}, {5, -20}, {7, 0}, {10.5, 0}, {12, -20}, {14, 0}, {17.5, 0}},
         {1, 2, 3},
         3},
        {"a new spot starts again", {{0, 0}, {3.5, 0}, {6, 60}, {9.5, 60}}, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        StuckWatch watch;  // 3 s patience, 4 m headway, 15 m clear
        EXPECT_EQ(Watch(watch, c.path), c.raised) << c.what;
        EXPECT_EQ(watch.level(), c.levelAtEnd) << c.what;
    }
    StuckWatch watch;
    Watch(watch, {{0, 0}, {10, 0}});
    watch.Reset();
    EXPECT_EQ(watch.level(), 0);
    EXPECT_TRUE(Watch(watch, {{20, 0}, {22, 0}}).empty());  // a fresh start counts from its first frame
}

TEST(PilotHeadway, TheLeastMinuteAndBreaks) {
    Headway h;
    for (int t = 0; t < 59; ++t) h.Sample(t, Vector3(t * 10.0f, 0, 0));
    EXPECT_FALSE(h.measured());  // not a whole minute yet
    h.Sample(60, Vector3(600, 0, 0));
    ASSERT_TRUE(h.measured());
    EXPECT_FLOAT_EQ(h.least(), 600.0f);
    // Wedged for 70 s: the minute ending 60 s into it got nowhere.
    for (int t = 61; t <= 130; ++t) h.Sample(t, Vector3(610, 0, 0));
    EXPECT_LT(h.least(), 1.0f);
    EXPECT_NEAR(h.leastAt(), 121.0, 1.0);
    // A round trip in a minute still counts how far it got, not where it ended.
    Headway loop;
    for (int t = 0; t <= 60; ++t) loop.Sample(t, Vector3(t <= 30 ? t * 2.0f : (60 - t) * 2.0f, 0, 0));
    EXPECT_FLOAT_EQ(loop.least(), 60.0f);
    // Standing still while a panel is up does not count: a break starts the windows afresh.
    Headway paused;
    for (int t = 0; t < 40; ++t) paused.Sample(t, Vector3(0));
    paused.Break();
    for (int t = 40; t < 90; ++t) paused.Sample(t, Vector3(0));
    EXPECT_FALSE(paused.measured());
    // Samples come at most once a second whatever the frame rate.
    Headway fine;
    for (int f = 0; f <= 3600; ++f) fine.Sample(f / 60.0, Vector3(f / 60.0f, 0, 0));
    EXPECT_EQ(fine.windows(), 1);
}

class PilotDriving : public vehicles_test::VehicleFixture {};

// A car that drove nose first into a dead-end pocket (walls ahead and on both sides, no road graph to
// follow) backs out and turns round: within a minute it is well away, never wedged for the whole minute.
TEST_F(PilotDriving, TheStreetDriverGetsACarOutOfADeadEndPocket) {
    Block(Vector3(0, 1.5f, 9.0f), Vector3(8, 3, 1));       // the end wall, 9 m ahead
    Block(Vector3(-3.5f, 1.5f, 4.0f), Vector3(1, 3, 12));  // the sides, 6 m apart
    Block(Vector3(3.5f, 1.5f, 4.0f), Vector3(1, 3, 12));
    pkg::VehicleDef def = pkg::DefaultCarDef();
    def.engineSound = false;
    auto* car = Instantiate(pkg::MakeCarPrefab(def), Vector3(0, 0.05f, 2.0f), engine::kQuatIdentity)
                    ->GetComponent<pkg::VehicleController>();
    car->useInput = true;
    Run(0.5f);

    app::pilot::StreetDriver driver;
    app::pilot::Hands hands;
    driver.Begin(0.0f);
    bool gaveUp = false;
    int worstTrouble = 0;
    Vector3 last = car->transform()->position();
    float farthest = 0.0f, deepest = 0.0f;
    double took = 0;
    for (int frame = 0; frame < 60 * 60 && !gaveUp && farthest < 30.0f; ++frame) {
        const Vector3 p = car->transform()->position();
        const app::pilot::Vehicle v{p, app::pilot::YawOf(car->transform()->forward()),
                                    engine::Distance(p, last) * 60.0f};
        last = p;
        took = engine.clock().time;
        gaveUp = !driver.Drive(took, v, hands, {});
        worstTrouble = std::max(worstTrouble, driver.trouble());
        farthest = std::max(farthest, engine::Distance(Vector3(0, 0, 2), p));
        deepest = std::max(deepest, p.z);
        engine.Step(1.0f / 60.0f);
    }
    hands.LetGo();
    EXPECT_FALSE(gaveUp);
    EXPECT_GE(worstTrouble, 1) << "it never noticed it was stuck";
    EXPECT_GE(farthest, 30.0f) << "still in the pocket after " << took << " s";
    EXPECT_LT(took, 60.0) << "wedged for a minute";
    EXPECT_LT(deepest, 8.5f);  // out the open end, not through the wall
}

}  // namespace
