// Transform hierarchy: world and local values, re-parenting with and without keeping the world pose,
// directions, and the change counter physics relies on.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Compares by the distance between the points, so the tolerance covers all three axes together. A
// failure is reported at the line in this helper, and the printed values help to tell which call
// it came from.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                                << b.y << ", " << b.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    Engine engine;
    Transform* parent = GameObject::Create("parent")->transform();
    // Needs parent to be initialised already, so it has to stay declared after it.
    Transform* child = GameObject::Create("child", parent->gameObject())->transform();
};

TEST_F(TransformTest, ChildWorldPoseFollowsItsParent) {
    parent->SetPosition(Vector3(10, 0, 0));
    parent->SetRotation(Euler(0, 90, 0));
    parent->SetLocalScale(Vector3(2));
    child->SetLocalPosition(Vector3(0, 0, 1));
    ExpectNear(child->position(), Vector3(12, 0, 0));  // +Z of a parent turned right is +X, scaled by 2
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    ExpectNear(child->lossyScale(), Vector3(2));
    // Undoes the same steps in reverse: (12, 0, 0) less the parent's position is (2, 0, 0), turned
    // back is (0, 0, 2), divided by the scale is (0, 0, 1).
    ExpectNear(parent->InverseTransformPoint(child->position()), Vector3(0, 0, 1));
    // Moves by 1 and not 2: the parent's own scale does not stretch its step.
    parent->Translate(Vector3(0, 0, 1));  // along its own forward: +X
    ExpectNear(parent->position(), Vector3(11, 0, 0));
    ExpectNear(child->position(), Vector3(13, 0, 0));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition(Vector3(0, 5, 0));
    other->SetRotation(Euler(0, 180, 0));
    child->SetPosition(Vector3(1, 0, 0));
    child->SetParent(other, true);
    ExpectNear(child->position(), Vector3(1, 0, 0));
    // From (0, 5, 0) the child lies at (1, -5, 0), and the 180 degree turn about Y flips x to -1.
    ExpectNear(child->localPosition(), Vector3(-1, -5, 0));
    // With false the local numbers stay as they are, so the world pose jumps along with the new
    // parent.
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), Vector3(-1, -5, 0));
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(other->childCount(), 0);
    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->root(), child);
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
    // Would make a loop in the hierarchy, so the call has to leave the links as they were.
    parent->SetParent(child);
    EXPECT_TRUE(log.HasError("descendant"));
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, LookAtRotateAndSiblings) {
    child->SetParent(nullptr);
    child->SetPosition(Vector3(0));
    child->LookAt(Vector3(0, 0, -10));
    ExpectNear(child->forward(), Vector3(0, 0, -1));
    Quaternion before = child->rotation();
    child->LookAt(child->position());  // no direction: unchanged
    EXPECT_NEAR(Angle(before, child->rotation()), 0.0f, 1e-3f);
    child->SetRotation(kQuatIdentity);
    child->Rotate(Vector3(0, 90, 0));
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    // The child sits on the pivot, so just its direction changes: a further 90 degrees takes +X to
    // -Z.
    child->RotateAround(Vector3(0), Vector3(0, 1, 0), 90);
    ExpectNear(child->forward(), Vector3(0, 0, -1));

    GameObject* a = GameObject::Create("a", parent->gameObject());
    GameObject* b = GameObject::Create("b", parent->gameObject());
    // The child was detached above, so a and b are the parent's whole list; without this call a,
    // created first, would hold index 0.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), b->transform());
    EXPECT_EQ(parent->GetChild(1), a->transform());
    EXPECT_EQ(parent->Find("a"), a->transform());
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
    uint32_t v = child->version();
    (void)child->position();
    // Just the parent is touched; the child's counter has to change because its world pose depends
    // on it.
    parent->SetPosition(Vector3(1, 0, 0));
    EXPECT_NE(child->version(), v);
    EXPECT_TRUE(child->hasChanged);
}

}  // namespace
