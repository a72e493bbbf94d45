// The on-screen guides and the small pointers: the off-screen arrow and the marker with its distance, the
// two-colour arrow, the vicinity switches, the deal's props, and the 3D pointers that keep their direction
// when they have nothing to point at.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "game/missions/arrow_look_at_enemy.h"
#include "game/missions/arrow_script.h"
#include "game/missions/arrows_vicinity_check.h"
#include "game/missions/drug_deal_manager.h"
#include "game/missions/intelligent_2d_arrow.h"
#include "game/missions/intelligent_distance_calculator.h"
#include "support/test_support.h"

namespace {

// The step is fixed, so frames convert to time exactly enough for the waits below: 120 frames are
// 2 s.
constexpr float kFrame = 1.0f / 60.0f;

class GuideTest : public ::testing::Test {
protected:
    GuideTest() {
        // The size is fixed before anything is drawn or projected, so that the marker's screen
        // positions come out the same on each run.
        engine::Screen::SetSize(1280, 720);
        // No test moves or turns the camera. It stays at the origin looking along +z, so a
        // destination at (0, 0, d) is straight ahead at distance d and a negative z is behind.
        cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->SetTag("MainCamera");
        canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        destination = engine::GameObject::Create("Destination")->transform();
    }
    engine::Image* Image(const std::string& name, engine::GameObject* parent) {
        return engine::CreateUIObject(name, parent)->AddComponent<engine::Image>();
    }
    engine::Text* Text(const std::string& name, engine::GameObject* parent) {
        return engine::CreateUIObject(name, parent)->AddComponent<engine::Text>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // The arrow's turn on the screen, degrees about its z axis as the player sees it.
    static float ScreenTurn(const engine::Transform* arrow) {
        // Turns the arrow's own up direction by its rotation, which gives the way its tip points.
        // This reads the result and does not depend on how the angles were set.
        const engine::Vector3 up = arrow->rotation() * engine::Vector3(0, 1, 0);
        // The arguments are x first and then y, the reverse of the usual order, so that 0 is up
        // and right is positive: a tip at (1, 0) gives atan2(1, 0) = 90 degrees.
        return engine::Mathf::Rad2Deg * std::atan2(up.x, up.y);
    }

    // Members are built in the order of declaration and destroyed in reverse, so the log is there
    // for the engine's whole life. Keep it above the engine.
    testing_support::LogCapture log;
    engine::Engine engine;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Transform* destination = nullptr;
};

class DistanceCalculatorTest : public GuideTest {
protected:
    DistanceCalculatorTest() {
        engine::GameObject* root = engine::CreateUIObject("Indicator", canvas);
        idc = root->AddComponent<IntelligentDistanceCalculator>();
        idc->playerCamera = cameraObject->transform();
        engine::GameObject* arrow = engine::CreateUIObject("Arrow", root);
        // The parent object is what turns, and the image below it is what gets hidden. That is why
        // the tests read the angle from one and the visibility from the other.
        idc->arrow2D_Object = arrow->transform();
        idc->arrowImage = Image("ArrowImage", arrow);
        idc->distanceWithArrow_Text = Text("ArrowText", root);
        idc->destinatonImage = Image("Marker", root);
        idc->distanceOnDestination_Text = Text("MarkerText", idc->destinatonImage->gameObject());
        idc->targetDestination = destination;
        Frames(1);
    }
    // Both helpers read the object's own switch, which is what the guide sets; a hidden parent
    // would not show up here.
    bool ArrowShown() { return idc->arrowImage->gameObject()->activeSelf(); }
    bool MarkerShown() { return idc->destinatonImage->gameObject()->activeSelf(); }

    IntelligentDistanceCalculator* idc = nullptr;
};

TEST_F(DistanceCalculatorTest, InViewTheMarkerReadsBlankWithinThreeMetresAndTheDistanceBeyond) {
    struct Case {
        float distance;
        const char* label;
    };
    // 2.6 and 3.4 both round to 3, yet only the first is blank, so the 3 m limit is tested on the
    // exact distance and the rounding is for the label alone. 57.6 shows that it rounds to the
    // nearest metre and does not cut off.
    for (const Case& c : {Case{2.6f, " "}, Case{3.4f, "3m"}, Case{57.6f, "58m"}}) {
        SCOPED_TRACE(c.distance);
        destination->SetPosition(engine::Vector3(0.0f, 0.0f, c.distance));
        Frames(1);
        EXPECT_TRUE(MarkerShown());
        EXPECT_FALSE(ArrowShown());
        EXPECT_FALSE(idc->distanceWithArrow_Text->gameObject()->activeSelf());
        EXPECT_EQ(idc->distanceOnDestination_Text->text, c.label);
        const engine::Vector3 screen = camera->WorldToScreenPoint(destination->position());
        // The expected height is the camera's own projection of the destination plus 50 pixels; x
        // is not checked.
        EXPECT_NEAR(idc->destinationPosition.y, screen.y + 50.0f, 1e-3f) << "raised over the point";
    }
}

TEST_F(DistanceCalculatorTest, OffTheScreenTheArrowTurnsTowardsTheDestinationWithTheDistance) {
    struct Case {
        engine::Vector3 where;
        float turn;  // the arrow's on-screen turn: 0 up, 180 down, +90 right
        const char* label;
    };
    // The side cases tell the screen direction from a compass bearing: (40, 0, 3) has the bearing
    // atan2(40, 3) = 85.7 degrees, outside the tolerance of 1, while on the screen it lies exactly
    // to the right at 90. Its distance is the root of 1609, about 40.1, hence "40m".
    const Case cases[] = {
        {engine::Vector3(0.0f, 0.0f, -20.0f), 180.0f, "20m"},  // straight behind: the arrow points down
        {engine::Vector3(40.0f, 0.0f, 3.0f), 90.0f, "40m"},    // to the right, beside the camera
        {engine::Vector3(-40.0f, 0.0f, 3.0f), -90.0f, "40m"},  // to the left
        {engine::Vector3(0.0f, 0.0f, 0.5f), 180.0f, "1m"},     // nearer than 1 m: no marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        destination->SetPosition(c.where);
        Frames(1);
        EXPECT_TRUE(ArrowShown());
        EXPECT_FALSE(MarkerShown());
        EXPECT_EQ(idc->distanceWithArrow_Text->text, c.label);
        float turn = ScreenTurn(idc->arrow2D_Object.get());
        // Straight down can come out as 180 or as -180, depending on the sign of a tiny x, so both
        // are folded into one value.
        if (c.turn == 180.0f) turn = std::fabs(turn);
        EXPECT_NEAR(turn, c.turn, 1.0f);
    }
}

TEST_F(DistanceCalculatorTest, WithoutADestinationEverythingIsHidden) {
    // The constructor has already run a frame with a destination, so this also covers one that is
    // taken away while the guide is running.
    idc->targetDestination = nullptr;
    Frames(1);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(MarkerShown());
}

TEST_F(GuideTest, TheTwoColourArrowIsRedNearAndGivesWayToTheMarkerWithinFourMetresInView) {
    engine::GameObject* root = engine::CreateUIObject("Guide", canvas);
    auto* guide = root->AddComponent<Intelligent2DArrow>();
    guide->playerCamera = cameraObject->transform();
    guide->targetDestination = destination;
    engine::GameObject* arrow = engine::CreateUIObject("Arrow", root);
    guide->arrow2D_Object = arrow->transform();
    guide->arrowImage = Image("ArrowImage", arrow);
    guide->distanceText = Text("Distance", root);
    guide->destinatonImage = Image("Marker", root);
    // The channels are given as parts of 255, so red is about 0.81 in r with no green, and amber
    // is 1.0 in r with about 0.73 in g.
    const engine::Color red(206 / 255.0f, 0.0f, 0.0f, 1.0f), amber(1.0f, 185 / 255.0f, 0.0f, 1.0f);
    struct Case {
        float distance;
        bool marker;
        bool near;
        const char* label;
    };
    // All three distances are straight ahead and in view. Red starts somewhere between 20 m and 5
    // m, and the marker takes over between 5 m and 4 m, with 4 itself included.
    for (const Case& c :
         {Case{20.0f, false, false, "20m"}, Case{5.0f, false, true, "5m"}, Case{4.0f, true, true, "4m"}}) {
        SCOPED_TRACE(c.label);
        destination->SetPosition(engine::Vector3(0.0f, 0.0f, c.distance));
        Frames(1);
        EXPECT_EQ(guide->distanceText->text, c.label);
        EXPECT_EQ(guide->destinatonImage->gameObject()->activeSelf(), c.marker);
        EXPECT_EQ(guide->arrowImage->gameObject()->activeSelf(), !c.marker);
        const engine::Color want = c.near ? red : amber;
        // The colour is compared at 4 m too, where the arrow is already hidden, so it has to be
        // kept up to date regardless of visibility. Red and green are enough to tell the two
        // colours apart.
        EXPECT_NEAR(guide->arrowImage->color.r, want.r, 1e-3f);
        EXPECT_NEAR(guide->arrowImage->color.g, want.g, 1e-3f);
    }
}

TEST_F(GuideTest, AVicinitySwitchShowsItsChildOnlyWithinRangeCheckedEveryTwoSeconds) {
    engine::GameObject* follower = engine::GameObject::Create("Robot");
    engine::GameObject* sw = engine::GameObject::Create("Switch");
    auto* vicinity = sw->AddComponent<ArrowsVicinityCheck>();
    engine::GameObject* child = engine::GameObject::Create("Pointer", sw);
    vicinity->toFollow.emplace_back(follower);
    Frames(1);
    // Nobody assigned this field; the component took the child of its own object during the first
    // frame.
    EXPECT_EQ(vicinity->objectToDisable.get(), child);
    EXPECT_TRUE(child->activeSelf());

    // 160 m is out of range and 140 m is within it, so the limit lies between the two.
    follower->transform()->SetPosition(engine::Vector3(160.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_TRUE(child->activeSelf()) << "not looked at again before 2 s";
    // Together with the single frame above this makes 121 frames since the move, just over the 2 s
    // between two checks.
    Frames(120);
    EXPECT_FALSE(child->activeSelf());
    follower->transform()->SetPosition(engine::Vector3(140.0f, 0.0f, 0.0f));
    // One frame more than 2 s, so a check falls into this stretch wherever the timer stood when
    // the follower came back.
    Frames(121);
    EXPECT_TRUE(child->activeSelf());
    // This is a different component with its own, shorter default range.
    auto* near = engine::GameObject::Create("Near")->AddComponent<TurnOnInVicinity>();
    EXPECT_FLOAT_EQ(near->distanceToOn, 50.0f);
}

TEST_F(GuideTest, ResetAfterInitRemovesExactlyTheDealsProps) {
    auto* deal = engine::GameObject::Create("Deal")->AddComponent<DrugDealManager>();
    // The bystander has the same name as the props, so a Reset that searched by name would remove
    // it as well. Only a record of what Init created can tell them apart.
    engine::GameObject* bystander = engine::GameObject::Create("Crate");
    for (int i = 0; i < 3; ++i) {
        deal->gm.push_back(engine::Prefab("Crate", [](engine::GameObject& root) { root.SetName("Crate"); }));
        engine::GameObject* place = engine::GameObject::Create("Place");
        place->transform()->SetPosition(engine::Vector3(static_cast<float>(i) * 4.0f, 0.0f, 2.0f));
        // Props and places are paired by index: prop i goes to x = 4 * i, so the last one stands
        // at x = 8.
        deal->lm.emplace_back(place->transform());
    }
    deal->Init();
    ASSERT_EQ(deal->list.size(), 3u);
    EXPECT_EQ(deal->list[2]->transform()->position(), engine::Vector3(8.0f, 0.0f, 2.0f));
    auto crates = [] {
        int n = 0;
        engine::GameObject::ForEachObject([&](engine::GameObject& g) {
            if (g.name() == "Crate") ++n;
            // Returning true keeps the walk going, so that every crate is counted and not just the
            // first.
            return true;
        });
        return n;
    };
    // Three props and the bystander make 4; the prefabs themselves are not objects of the scene
    // and do not count.
    EXPECT_EQ(crates(), 4);
    deal->Reset();
    // The objects are counted one frame after Reset, which leaves time for removals that take
    // effect with the frame.
    Frames(1);
    EXPECT_EQ(crates(), 1) << "the bystander stays";
    EXPECT_TRUE(deal->list.empty());
    EXPECT_TRUE(bystander);
}

TEST_F(GuideTest, PointersWithNothingToPointAtKeepTheirDirection) {
    auto* nearest = engine::GameObject::Create("QuestPointer")->AddComponent<ArrowLookAtEnemy>();
    auto* mission = engine::GameObject::Create("MissionPointer")->AddComponent<ArrowScript>();
    // The angle is well away from the default rotation, so a pointer that snapped back to zero
    // would be caught.
    const engine::Quaternion turned = engine::Euler(0.0f, 37.0f, 0.0f);
    nearest->transform()->SetRotation(turned);
    mission->transform()->SetRotation(turned);
    Frames(10);
    EXPECT_NEAR(engine::Angle(nearest->transform()->rotation(), turned), 0.0f, 0.01f);
    EXPECT_NEAR(engine::Angle(mission->transform()->rotation(), turned), 0.0f, 0.01f);

    // Two enemies at the same distance: the earlier one wins; a dead one leaves the list.
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->transform()->SetPosition(engine::Vector3(10.0f, 0.0f, 0.0f));
    b->transform()->SetPosition(engine::Vector3(-10.0f, 0.0f, 0.0f));
    // The repeated entry is dropped on the way in: three are given and two are kept, in the order
    // of their first appearance, which decides the tie below.
    nearest->SetTargets({a, b, a});
    EXPECT_EQ(nearest->enemyTargets.size(), 2u);
    EXPECT_EQ(nearest->GetNearestEnemy(), a);
    Frames(2);
    // Turns the forward direction by the pointer's rotation; an x of 1 means that it faces A at
    // +10 and not B at -10.
    EXPECT_NEAR((nearest->transform()->rotation() * engine::Vector3(0, 0, 1)).x, 1.0f, 1e-3f);
    nearest->RemoveFromTargets(a);
    // With A gone the other one is the nearest, though its distance has not changed.
    EXPECT_EQ(nearest->GetNearestEnemy(), b);
}

}  // namespace
