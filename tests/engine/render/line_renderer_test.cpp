// LineRenderer data: points in world or local space, widths and colours along the length, bounds, the
// "_Progress" value of its own material, and bad indices.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/line_renderer.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Checks the geometry and material values a LineRenderer reports, without looking at a drawn
// frame. Tests get a line on a new object from Make(), set its points or public fields, and read
// the outcome back through calls such as Length() and WorldPositions(). Refused calls are counted
// in the captured log, which is declared before the engine so that it is built first and destroyed
// last.
class LineRendererTest : public ::testing::Test {
protected:
    LineRenderer* Make() { return GameObject::Create("Rope")->AddComponent<LineRenderer>(); }
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(LineRendererTest, PointsCountAndGrowth) {
    LineRenderer* line = Make();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 0, 4});
    line->SetPositionCount(3);  // the new point copies the last one
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 4));
    line->SetPosition(2, {3, 0, 4});
    // Sum of the segments: 4 along Z, then 3 along X.
    EXPECT_FLOAT_EQ(line->Length(), 7.0f);
    // Shrinking to one point leaves no segment, hence the zero length below.
    line->SetPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
    EXPECT_FLOAT_EQ(line->Length(), 0.0f);
}

TEST_F(LineRendererTest, OutOfRangeIndicesLogAndChangeNothing) {
    LineRenderer* line = Make();
    line->SetPositions({{1, 2, 3}});
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(-1), kVec3Zero);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
    // One error from the write at 5 and one from the read at -1; the valid read at 0 adds none.
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.HasError("SetPosition index 5 is out of range"));
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheTransformWorldSpaceDoesNot) {
    LineRenderer* line = Make();
    line->SetPositions({{0, 0, 0}, {0, 0, 2}});
    line->transform()->SetPosition({10, 0, 0});
    line->transform()->SetRotation(Euler(0, 90, 0));
    // World space is the default: the point stays put although the transform has moved and turned.
    EXPECT_EQ(line->WorldPositions()[1], Vector3(0, 0, 2));
    line->useWorldSpace = false;
    const auto pts = line->WorldPositions();
    // Local points are rotated first, then moved: (0, 0, 2) turns into (2, 0, 0) and lands at x =
    // 12.
    EXPECT_NEAR(pts[0].x, 10.0f, 1e-5f);
    EXPECT_NEAR(pts[1].x, 12.0f, 1e-5f);  // +Z turned to +X
    EXPECT_NEAR(pts[1].z, 0.0f, 1e-5f);
    const Bounds b = line->bounds();
    // The points alone span 10 to 12 on X; the box must reach 0.05 further at both ends.
    EXPECT_NEAR(b.min().x, 10.0f - 0.05f, 1e-4f);
    EXPECT_NEAR(b.max().x, 12.0f + 0.05f, 1e-4f);
}

TEST_F(LineRendererTest, LoopClosesTheLine) {
    LineRenderer* line = Make();
    line->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
    line->loop = true;
    EXPECT_EQ(line->WorldPositions().size(), 4u);
    // Sides 4 and 3 plus the closing side of 5; the open line would measure 7.
    EXPECT_FLOAT_EQ(line->Length(), 12.0f);
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
    LineRenderer* line = Make();
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 0);
    EXPECT_FLOAT_EQ(line->WidthAt(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.6f);
    // Positions past the end are clamped; extrapolating to 2 would give 1.8.
    EXPECT_FLOAT_EQ(line->WidthAt(2.0f), 1.0f);
    EXPECT_EQ(line->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(LineRendererTest, ProgressIsAValueOfItsOwnMaterial) {
    LineRenderer* a = Make();
    LineRenderer* b = Make();
    EXPECT_EQ(a->sharedMaterial()->shader(), Material::kLine);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Progress"), 1.0f);
    a->material().SetFloat("_Progress", 0.3f);
    // After material() is called, sharedMaterial() returns that renderer's own copy, so the write
    // shows in a and not in b.
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Progress"), 0.3f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 1.0f);
    // The same through reflection, as scenarios address it.
    ASSERT_TRUE(Registry::Set(Value::FromObject(b), "progress", Value::Float(0.75)));
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Progress"), 0.75f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Progress"), 0.3f);
}

}  // namespace
