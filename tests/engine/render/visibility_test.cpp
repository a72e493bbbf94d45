// Renderer::isVisible computed every frame headless: inside the view of any enabled camera, culling masks,
// disabled cameras and renderers, and the OnBecameVisible / OnBecameInvisible messages.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Counts the visibility messages of its object.
class VisibilityListener : public Component {
public:
    // Running totals that nothing resets, so a box shown once and then hidden once reads 1 and 1.
    int shown = 0, hidden = 0;
    void OnBecameVisible() { ++shown; }
    void OnBecameInvisible() { ++hidden; }
};
// The two handlers are declared without override, so this registration is what makes them
// reachable by name from an engine that does not know the type.
REFLECT(VisibilityListener, OP(OnBecameVisible), OP(OnBecameInvisible))

class VisibilityTest : public ::testing::Test {
protected:
    // A fixed size gives each test the same 16:9 view, whatever size an earlier test left behind.
    void SetUp() override { Screen::SetSize(1280, 720); }
    Camera* MakeCamera(const Vector3& pos, const Quaternion& rot = kQuatIdentity) {
        GameObject* g = GameObject::Create("Camera");
        g->transform()->SetPositionAndRotation(pos, rot);
        return g->AddComponent<Camera>();
    }
    // The cube is one metre wide and centred on pos, so it reaches half a metre to each side. The
    // returned renderer belongs to its game object; callers never free it.
    MeshRenderer* MakeBox(const Vector3& pos) {
        GameObject* g = CreatePrimitive(PrimitiveType::Cube, "Box");
        g->transform()->SetPosition(pos);
        return g->GetComponent<MeshRenderer>();
    }
    // Declared before the engine, so it is built first and destroyed last, and is still there
    // while the engine shuts down.
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(VisibilityTest, RendererInsideACameraIsVisibleOutsideEveryCameraIsNot) {
    MakeCamera({0, 1, 0});
    MeshRenderer* ahead = MakeBox({0, 1, 10});
    MeshRenderer* behind = MakeBox({0, 1, -10});
    // Straight ahead like the first box, so only its distance can keep it out of view.
    MeshRenderer* farAway = MakeBox({0, 1, 5000});
    engine.Step(1.0f / 60);
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(farAway->isVisible());
    // A second camera looking back sees the one behind.
    MakeCamera({0, 1, 0}, Euler(0, 180, 0));
    // The new camera faces away from the box ahead, which must stay visible: one camera seeing it
    // is enough.
    engine.Step(1.0f / 60);
    EXPECT_TRUE(behind->isVisible());
    EXPECT_TRUE(ahead->isVisible());
}

TEST_F(VisibilityTest, FollowsMovementEveryFrame) {
    MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 10});
    engine.Step(1.0f / 60);
    EXPECT_TRUE(box->isVisible());
    box->transform()->SetPosition({0, 0, -10});
    engine.Step(1.0f / 60);
    EXPECT_FALSE(box->isVisible());
    // A box partly in view (its centre outside) counts as visible.
    box->transform()->SetLocalScale({1, 1, 30});
    // Stretched to 30 m about z = -10, the box spans z = -25 to z = 5, so its front end passes the
    // camera at the origin and enters the view.
    engine.Step(1.0f / 60);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(VisibilityTest, DisabledCamerasAndCullingMasksDoNotSee) {
    Camera* cam = MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 10});
    box->gameObject()->SetLayer(9);
    // Layer n is bit n of the mask, so this sets every bit except bit 9, the layer of the box.
    cam->cullingMask = ~(1 << 9);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(box->isVisible());
    cam->cullingMask = ~0;
    engine.Step(1.0f / 60);
    EXPECT_TRUE(box->isVisible());
    cam->SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(VisibilityTest, DisabledOrInactiveRendererIsNotVisible) {
    MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 10});
    engine.Step(1.0f / 60);
    ASSERT_TRUE(box->isVisible());
    box->SetEnabled(false);
    // Asked before the next step: disabling must show at once, not a frame later.
    EXPECT_FALSE(box->isVisible());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(box->isVisible());
    // Enabled again first, so that the inactive object alone is what hides it.
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(VisibilityTest, MessagesOnChangeOnly) {
    MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 10});
    auto* listener = box->gameObject()->AddComponent<VisibilityListener>();
    // The listener is attached before the first step, so it catches the change from unseen to
    // seen. A message repeated on every visible frame would push the count past 1.
    engine.RunFor(0.1f);
    EXPECT_EQ(listener->shown, 1);
    EXPECT_EQ(listener->hidden, 0);
    box->transform()->SetPosition({0, 0, -10});
    engine.RunFor(0.1f);
    EXPECT_EQ(listener->shown, 1);
    EXPECT_EQ(listener->hidden, 1);
}

TEST_F(VisibilityTest, CountsInTheStats) {
    MakeCamera({0, 0, 0});
    MakeBox({0, 0, 10});
    MakeBox({0, 0, -10});
    engine.Step(1.0f / 60);
    const RenderStats& s = RenderSystem::Get().stats();
    EXPECT_EQ(s.renderers, 2);
    EXPECT_EQ(s.visibleRenderers, 1);
    EXPECT_EQ(s.cameras, 1);
}

TEST_F(VisibilityTest, DestroyedRenderersLeaveTheLists) {
    MakeCamera({0, 0, 0});
    MeshRenderer* a = MakeBox({0, 0, 10});
    MeshRenderer* b = MakeBox({1, 0, 10});
    MeshRenderer* c = MakeBox({2, 0, 10});
    engine.Step(1.0f / 60);
    // Two ways out of the lists: the whole object goes here, while below only the component goes
    // and its object lives on. Neither pointer may be used after this.
    Destroy(a->gameObject());
    Destroy(b);
    engine.Step(1.0f / 60);
    EXPECT_EQ(RenderSystem::Get().stats().renderers, 1);
    EXPECT_TRUE(c->isVisible());
}

}  // namespace

namespace {

// A frame is drawn (UI meshes built, every renderer's visibility walked) only with a GL context current or a
// screenshot waiting for it; visibility stays right on the frames in between, worked out when asked.
TEST_F(VisibilityTest, OnlyFramesWithAContextOrAWaitingScreenshotAreDrawn) {
    MakeCamera({0, 0, 0});
    MeshRenderer* box = MakeBox({0, 0, 10});
    engine.Step(1.0f / 60);
    // A context left current by an earlier test would make every frame a drawn one and void the
    // checks below.
    ASSERT_FALSE(RenderSystem::Get().hasContext()) << "this test starts without a GL context";
    EXPECT_FALSE(engine.frameDrawn());
    EXPECT_TRUE(box->isVisible());
    box->transform()->SetPosition({0, 0, -10});
    engine.Step(1.0f / 60);
    EXPECT_FALSE(engine.frameDrawn());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(RenderSystem::Get().stats().visibleRenderers, 0);
    testing_support::TempDir dir;
    // The request only waits here; the next step is the frame that serves it.
    RenderSystem::Get().RequestScreenshot((dir.path() / "shot.png").string());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(engine.frameDrawn()) << "a screenshot frame is drawn";
}

}  // namespace
