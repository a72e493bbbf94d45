// World anchors: a screen element follows a world point through the main camera, and its content hides while
// the point is behind the camera, off the screen, too far, or its target is inactive or gone.
#include "engine/ui/world_anchor.h"

#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

class WorldAnchorTest : public UITest {
protected:
    void SetUp() override {
        MakeCanvas();
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();  // at the origin looking along +Z
        target_ = GameObject::Create("Head");
        target_->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        GameObject* canvas = GameObject::Find("Canvas");
        element_ = Element("Bar", canvas, Vector2(0.5f), Vector2(60.0f, 8.0f));
        content_ = CreateUIObject("Fill", element_->gameObject());
        content_->AddComponent<Image>();
        anchor_ = element_->gameObject()->AddComponent<WorldAnchor>();
        anchor_->target = target_->transform();
        anchor_->content = content_;
        engine_.Step(kFrame);
    }
    Vector2 Placed() const { return Vector2(element_->position().x, element_->position().y); }

    Camera* camera_ = nullptr;
    GameObject* target_ = nullptr;
    RectTransform* element_ = nullptr;
    GameObject* content_ = nullptr;
    WorldAnchor* anchor_ = nullptr;
};

TEST_F(WorldAnchorTest, TheElementSitsWhereTheCameraSeesThePointAndFollowsIt) {
    EXPECT_NEAR(Placed().x, 640.0f, 0.5f);
    EXPECT_NEAR(Placed().y, 360.0f, 0.5f);
    EXPECT_TRUE(content_->activeSelf());
    EXPECT_TRUE(anchor_->onScreen());

    // Two metres up and the same right, with the anchor's own lift of one more metre.
    anchor_->offset = Vector3(0.0f, 1.0f, 0.0f);
    target_->transform()->SetPosition(Vector3(2.0f, 2.0f, 10.0f));
    engine_.Step(kFrame);
    const Vector3 expected = camera_->WorldToScreenPoint(Vector3(2.0f, 3.0f, 10.0f));
    EXPECT_NEAR(Placed().x, expected.x, 0.5f);
    EXPECT_NEAR(Placed().y, expected.y, 0.5f);
    EXPECT_GT(Placed().x, 640.0f);
    EXPECT_GT(Placed().y, 360.0f);

    // The camera turning round moves the element the same frame (placement runs after the late updates).
    camera_->transform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    camera_->transform()->SetRotation(Euler(0.0f, 180.0f, 0.0f));
    engine_.Step(kFrame);
    EXPECT_LT(Placed().x, 640.0f);  // seen from the other side, right is left
    EXPECT_TRUE(content_->activeSelf());
}

TEST_F(WorldAnchorTest, ContentHidesWhileThePointCannotBeSeenAndComesBack) {
    struct Case {
        const char* what;
        Vector3 at;
        float maxDistance;
        bool shown;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0.0f, true},
        {"behind the camera", {0, 0, -10}, 0.0f, false},
        {"beside the camera, on its plane", {3, 0, 0}, 0.0f, false},
        {"far off to the right", {40, 0, 10}, 0.0f, false},
        {"high above", {0, 30, 10}, 0.0f, false},
        {"within the distance limit", {0, 0, 10}, 50.0f, true},
        {"beyond the distance limit", {0, 0, 80}, 50.0f, false},
        {"far away without a limit", {0, 0, 800}, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target_->transform()->SetPosition(c.at);
        anchor_->maxDistance = c.maxDistance;
        engine_.Step(kFrame);
        EXPECT_EQ(content_->activeSelf(), c.shown);
        EXPECT_EQ(anchor_->onScreen(), c.shown);
        EXPECT_TRUE(element_->gameObject()->activeSelf());  // the element itself keeps being placed
    }
}

TEST_F(WorldAnchorTest, AnInactiveTargetOrNoMainCameraHidesTheContent) {
    target_->SetActive(false);
    engine_.Step(kFrame);
    EXPECT_FALSE(content_->activeSelf());
    target_->SetActive(true);
    engine_.Step(kFrame);
    EXPECT_TRUE(content_->activeSelf());

    camera_->gameObject()->SetActive(false);
    engine_.Step(kFrame);
    EXPECT_FALSE(content_->activeSelf());
}

TEST_F(WorldAnchorTest, TheElementGoesWithItsTargetOnlyWhenAskedTo) {
    GameObject* canvas = GameObject::Find("Canvas");
    RectTransform* keeper = Element("Keeper", canvas, Vector2(0.5f), Vector2(10.0f));
    auto* kept = keeper->gameObject()->AddComponent<WorldAnchor>();
    kept->target = target_->transform();
    anchor_->destroyWithTarget = true;
    engine_.Step(kFrame);
    ASSERT_NE(GameObject::Find("Bar"), nullptr);

    Destroy(target_);
    engine_.RunFor(3 * kFrame, kFrame);
    EXPECT_EQ(GameObject::Find("Bar"), nullptr);
    EXPECT_TRUE(GameObject::Find("Keeper") != nullptr);
    EXPECT_FALSE(kept->onScreen());
}

}  // namespace
}  // namespace engine::ui_test
