// Traffic cars: health taken by hits and body contact down to the wreck swap (once, with 100 points and the
// "100+" popup), the wreck standing alone for 5 s and going back inside the car, full health and no wreck
// when the pool puts the car back on the road; righting a car that lies on its side; the decorative signal
// head's lamp cycle.
#include <gtest/gtest.h>

#include "city_test_support.h"
#include "engine/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/city/destroyable_traffic_car.h"
#include "game/city/reset_ai_car_rotation_if_tilted.h"
#include "game/city/traffic_car_health.h"
#include "game/city/traffic_lights.h"
#include "game/ui/text_popup.h"
#include "game/ui/text_popup_controller.h"
#include "support/test_support.h"

namespace city_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The constructor builds the scene that a destroyed car reports to: a popup controller and a fake
// level whose points and victims the tests read. Each test then makes its own car with Car() and
// steps the engine before damaging it.
class TrafficCarTest : public ::testing::Test {
protected:
    TrafficCarTest() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->SetPosition(Vector3(0, 2, -15));
        GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        popups = GameObject::Create("Popups")->AddComponent<TextPopupController>();
        popups->parentObject = engine::CreateUIObject("PopupLayer", canvas);
        // Each popup is built with its Text and TextPopup on one object, which PopupsShowing
        // relies on when it reads the text through the TextPopup.
        popups->popupPrefab = engine::Prefab("Popup", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Text>();
            root.AddComponent<TextPopup>();
        });
        level = GameObject::Create("Level")->AddComponent<FakeLevel>();
        // The count is static and outlives a test's engine, so without this reset a test expecting
        // exactly one destroyed car would depend on which tests ran before it.
        TrafficCarHealth::carsDestroyed = 0;
    }

    // A traffic car as the scene builds it: health on the root, the wreck an inactive child.
    TrafficCarHealth* Car(const Vector3& at) {
        engine.BeginBatch();  // as the pool makes it: whole before it wakes
        GameObject* root = GameObject::Create("TrafficCar");
        root->SetTag("TrafficCar");
        root->transform()->SetPosition(at);
        GameObject* wreck = GameObject::Create("DestroyableTrafficCar", root);
        wreck->AddComponent<DestroyableTrafficCar>();
        // The wreck is switched off and linked to the health component before the batch ends, so
        // neither component wakes in a half-built car.
        wreck->SetActive(false);
        auto* health = root->AddComponent<TrafficCarHealth>();
        health->destroyableCar = wreck;
        engine.EndBatch();
        return health;
    }
    // Counts popups by exact text, so a second pay-out shows up as 2 instead of hiding behind the
    // first.
    int PopupsShowing(const std::string& text) {
        int n = 0;
        for (TextPopup* p : GameObject::FindObjectsOfType<TextPopup>())
            if (p->GetComponent<engine::Text>()->text == text) ++n;
        return n;
    }

    // Declared before the engine and so destroyed after it: the log is still there while the
    // engine shuts down.
    testing_support::LogCapture log;
    engine::Engine engine;
    TextPopupController* popups = nullptr;
    FakeLevel* level = nullptr;
};

TEST_F(TrafficCarTest, FiveTenDamageShotsDestroyAFiftyHealthCarOnceOnTheFifth) {
    TrafficCarHealth* car = Car(Vector3(3, 0, 5));
    engine.Step(kFrame);
    EXPECT_EQ(car->currentHealth, 50.0f);
    pkg::HitRecord shot;
    shot.damage = 10;
    // Four shots take 50 down to 10, so the car must still be on the road and nothing paid; the
    // fifth brings it to exactly 0.
    for (int k = 0; k < 4; ++k) car->OnHit(shot);
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_EQ(level->points, 0);
    car->OnHit(shot);
    EXPECT_FALSE(car->gameObject()->activeSelf());
    car->OnHit(shot);  // a late hit on the wreck's car counts nothing more
    car->Damaged(100);
    EXPECT_EQ(TrafficCarHealth::carsDestroyed, 1);
    // An assertion that stops the test, because the next line reads the first entry.
    ASSERT_EQ(level->victims.size(), 1u);
    EXPECT_TRUE(level->victims[0] == VictimType::TRAFFICCAR);
    EXPECT_EQ(level->points, 100);
    EXPECT_EQ(PopupsShowing("100+"), 1);
}

TEST_F(TrafficCarTest, TheWreckStandsWhereTheCarWasForFiveSecondsThenGoesBackInsideIt) {
    TrafficCarHealth* car = Car(Vector3(3, 0, 5));
    car->transform()->SetRotation(engine::Euler(0, 90, 0));
    engine.Step(kFrame);
    GameObject* wreck = car->destroyableCar.get();
    // Once detached, the wreck is no longer found through the hierarchy, so this link back to its
    // car has to be in place before the swap.
    ASSERT_EQ(wreck->GetComponent<DestroyableTrafficCar>()->parent.get(), car->gameObject());
    car->Damaged(100);  // the player's body contact
    EXPECT_TRUE(wreck->activeInHierarchy());
    // A null parent puts the wreck at the scene root, which is why moving the car below does not
    // drag it along.
    EXPECT_EQ(wreck->transform()->parent(), nullptr);
    EXPECT_NEAR(engine::Distance(wreck->transform()->position(), Vector3(3, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(wreck->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // The car moves on (the pool may place it elsewhere); the wreck stays.
    car->transform()->SetPosition(Vector3(50, 0, 50));
    // 4.9 s and then 0.2 s more bracket the 5 s limit: still standing at 4.9, gone at 5.1.
    engine.RunFor(4.9f, kFrame);
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_NEAR(wreck->transform()->position().x, 3.0f, 1e-4f);
    engine.RunFor(0.2f, kFrame);
    EXPECT_FALSE(wreck->activeSelf());
    EXPECT_EQ(wreck->transform()->parent(), car->transform());
    // A zero local position puts the wreck exactly on its car again, wherever the car has been
    // moved in the meantime.
    EXPECT_EQ(wreck->transform()->localPosition(), Vector3(0.0f));
    EXPECT_FALSE(car->gameObject()->activeSelf());  // until the pool uses it again
}

TEST_F(TrafficCarTest, ACarPutBackOnTheRoadHasFullHealthAndNoWreckShowing) {
    TrafficCarHealth* car = Car(Vector3(3, 0, 5));
    engine.Step(kFrame);
    car->Damaged(30);
    EXPECT_EQ(car->currentHealth, 20.0f);
    car->gameObject()->SetActive(false);  // the pool takes it off the road
    car->gameObject()->SetActive(true);   // and puts it back
    EXPECT_EQ(car->currentHealth, 50.0f);
    // 60 is more than the 50 left, so the overshoot still counts as one ordinary death. The 5.5 s
    // that follow let the wreck return before the car is switched on again.
    car->Damaged(60);
    engine.RunFor(5.5f, kFrame);
    car->gameObject()->SetActive(true);
    EXPECT_EQ(car->currentHealth, 50.0f);
    EXPECT_FALSE(car->destroyableCar->activeSelf());
    // Only the one destruction paid; the 30 damage and the trip through the pool added nothing.
    EXPECT_EQ(level->points, 100);
}

TEST_F(TrafficCarTest, WithoutALevelOrPopupsTheWreckSwapStillHappens) {
    engine::Destroy(level->gameObject());
    engine::Destroy(popups->gameObject());
    // The step lets both removals finish before the car is made. The fixture's level and popups
    // pointers must not be used after this.
    engine.Step(kFrame);
    TrafficCarHealth* car = Car(Vector3(0, 0, 0));
    engine.Step(kFrame);
    // Damage equal to the full health is enough: reaching 0 destroys the car.
    car->Damaged(50);
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_TRUE(car->destroyableCar->activeSelf());
    EXPECT_TRUE(log.errors().empty());
}

// ---- tilt recovery

class TiltTest : public ::testing::Test {
protected:
    ResetAICarRotationIfTilted* Car(const Vector3& euler) {
        GameObject* g = GameObject::Create("TrafficCar");
        g->transform()->SetPosition(Vector3(0, 1, 0));
        g->transform()->SetRotation(engine::Euler(euler));
        auto* body = g->AddComponent<engine::Rigidbody>();
        // Without gravity the car hangs at y = 1, so a change in height can only come from the
        // righting.
        body->SetUseGravity(false);
        g->AddComponent<engine::BoxCollider>();
        return g->AddComponent<ResetAICarRotationIfTilted>();
    }
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(TiltTest, ACarOnItsSideIsRightedAfterThreeSecondsAndLiftedThreeMetres) {
    ResetAICarRotationIfTilted* car = Car(Vector3(0, 40, 90));
    engine.RunFor(2.9f, kFrame);
    EXPECT_NEAR(car->transform()->eulerAngles().z, 90.0f, 1.0f);
    EXPECT_NEAR(car->transform()->position().y, 1.0f, 0.01f);
    engine.RunFor(0.2f, kFrame);
    EXPECT_NEAR(car->transform()->up().y, 1.0f, 1e-4f);
    // Righting removes the roll but keeps the heading of 40 degrees; the height goes from 1 to 1 +
    // 3 = 4.
    EXPECT_NEAR(car->transform()->eulerAngles().y, 40.0f, 0.5f);
    EXPECT_NEAR(car->transform()->position().y, 4.0f, 0.01f);
    EXPECT_LT(car->resetTime, 0.1f);
}

TEST_F(TiltTest, OnlyARollBetweenSixtyAndThreeHundredDegreesCounts) {
    struct Case {
        Vector3 euler;
        bool counts;
    };
    const Case cases[] = {{{80, 0, 0}, false},    // nose down, no roll
                          {{0, 0, 60}, false},    // at the edge
                          {{0, 0, 61}, true},     // just over
                          {{0, 0, 180}, true},    // on its roof
                          {{0, 0, 299}, true},    // the other side
                          {{0, 0, -59}, false}};  // 301 degrees
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.z);
        ResetAICarRotationIfTilted* car = Car(c.euler);
        engine.RunFor(0.5f, kFrame);
        // Half a second of counted tilt gives about 0.5, above the 0.4 mark and well short of the
        // 3 s that would right the car and restart the timer.
        EXPECT_EQ(car->resetTime > 0.4f, c.counts);
        // All the cases use the same spot, so each car has to be gone before the next is made or
        // their colliders would overlap.
        engine::Destroy(car->gameObject());
        engine.Step(kFrame);
    }
}

TEST_F(TiltTest, TiltedTimeAddsUpAcrossSeparateTilts) {
    ResetAICarRotationIfTilted* car = Car(Vector3(0, 0, 90));
    engine.RunFor(2.0f, kFrame);
    car->transform()->SetRotation(engine::Euler(0, 0, 0));  // a knock puts it back on its wheels
    engine.RunFor(1.0f, kFrame);
    // The upright second neither adds to the timer nor clears it. The second tilt therefore needs
    // only about 1 s more: 2.0 + 0.9 is still short of 3, and another 0.2 passes it.
    EXPECT_NEAR(car->resetTime, 2.0f, 0.05f);
    car->transform()->SetRotation(engine::Euler(0, 0, 90));  // and over again
    engine.RunFor(0.9f, kFrame);
    EXPECT_NEAR(car->transform()->eulerAngles().z, 90.0f, 1.0f);
    engine.RunFor(0.2f, kFrame);
    EXPECT_NEAR(car->transform()->up().y, 1.0f, 1e-4f);
}

TEST_F(TiltTest, AKinematicCarIsLeftAsItIs) {
    ResetAICarRotationIfTilted* car = Car(Vector3(0, 0, 90));
    // Set before the first frame, so no tilted time is counted while the body is still dynamic.
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine.RunFor(4.0f, kFrame);
    EXPECT_EQ(car->resetTime, 0.0f);
}

// ---- decorative signal head

TEST(TrafficLightsTest, CyclesRedYellowGreenAndBlinksTwiceInTwentyFiveSeconds) {
    testing_support::LogCapture log;
    engine::Engine engine;
    GameObject* head = GameObject::Create("CrossingSignal");
    auto* lights = head->AddComponent<TrafficLights>();
    lights->Red = GameObject::Create("Red", head);
    lights->Yellow = GameObject::Create("Yellow", head);
    lights->Green = GameObject::Create("Green", head);
    // Lists the lit lamps in the fixed order R, Y, G; an empty string means all are dark, as in
    // the blink gaps.
    auto lit = [&] {
        std::string s;
        if (lights->Red->activeSelf()) s += "R";
        if (lights->Yellow->activeSelf()) s += "Y";
        if (lights->Green->activeSelf()) s += "G";
        return s;
    };
    // Sampled half a second into each step of the cycle, over two cycles.
    const char* expected[] = {"R", "Y", "G", "", "G", "", "G"};
    // Step lengths in seconds, matching the expected lamps by index: 10 + 1 + 10 + 1 + 1 + 1 + 1 =
    // 25 for a cycle.
    const float steps[] = {10, 1, 10, 1, 1, 1, 1};
    engine.Step(kFrame);
    // One frame has already run, so the first wait is 0.5 s less that frame. The next sample is
    // due at 10 + 0.5 = 10.5 s, a wait of 10 s.
    double now = kFrame, stepStart = 0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(testing::Message() << "cycle " << cycle << " step " << k);
            engine.RunFor(static_cast<float>(stepStart + 0.5 - now), kFrame);
            now = stepStart + 0.5;
            EXPECT_EQ(lit(), expected[k]);
            stepStart += steps[k];
        }
    }
    EXPECT_DOUBLE_EQ(stepStart, 50.0);
}

}  // namespace
}  // namespace city_test
