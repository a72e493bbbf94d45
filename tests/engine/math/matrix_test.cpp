// Transform matrices: building TRS, transforming points and directions, inverting and decomposing.
#include "engine/math/matrix.h"

#include <gtest/gtest.h>

#include <vector>

#include "math_expect.h"

namespace {

using engine::Euler;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using math_test::Near;
using math_test::SameRotation;

// Checks the transform matrix helpers against vector and quaternion arithmetic written out by
// hand. A shared table of position, rotation and scale triples feeds the build, inverse and
// decompose tests, so each pose is checked in both directions. Further tests cover what the table
// leaves out: a parent and child product, a scale with a zero axis, and a matrix whose w is not 1.
struct TrsCase {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

const std::vector<TrsCase>& TrsCases() {
    static const std::vector<TrsCase> cases = {
        {{0, 0, 0}, engine::kQuatIdentity, {1, 1, 1}},      {{1, 2, 3}, Euler(0, 90, 0), {1, 1, 1}},
        {{-5, 0.5f, 12}, Euler(30, -45, 10), {2, 3, 0.5f}}, {{4, -4, 4}, Euler(-80, 170, 65), {0.1f, 10, 1}},
        {{0, 1, 0}, Euler(15, 25, 35), {-1, 2, 2}},  // mirrored along x
    };
    return cases;
}

TEST(Matrix, TrsScalesThenRotatesThenTranslates) {
    for (const auto& c : TrsCases()) {
        const Matrix4x4 m = engine::TRS(c.position, c.rotation, c.scale);
        const Vector3 p{0.3f, -1.2f, 2.0f};
        // Expected values are composed by hand in the required order. With a different order the
        // uneven scale of {2, 3, 0.5} under a turn would land the point elsewhere.
        EXPECT_TRUE(Near(engine::MultiplyPoint3x4(m, p), c.rotation * (c.scale * p) + c.position, 1e-4f));
        EXPECT_TRUE(Near(engine::MultiplyPoint(m, p), c.rotation * (c.scale * p) + c.position, 1e-4f));
        EXPECT_TRUE(Near(engine::MultiplyVector(m, p), c.rotation * (c.scale * p), 1e-4f));  // no translation
    }
}

TEST(Matrix, InverseTrsUndoesTrs) {
    for (const auto& c : TrsCases()) {
        const Matrix4x4 m = engine::TRS(c.position, c.rotation, c.scale);
        const Matrix4x4 inv = engine::InverseTRS(c.position, c.rotation, c.scale);
        const Vector3 p{7, -3, 0.25f};
        // The point goes out through m and back through inv, so the inverse has to undo
        // translation, then rotation, then scale.
        EXPECT_TRUE(Near(engine::MultiplyPoint3x4(inv, engine::MultiplyPoint3x4(m, p)), p, 1e-4f));
        EXPECT_TRUE(
            Near(engine::MultiplyPoint3x4(engine::Inverse(m), engine::MultiplyPoint3x4(m, p)), p, 1e-4f));
    }
}

TEST(Matrix, DecomposeRecoversPositionRotationAndScale) {
    for (const auto& c : TrsCases()) {
        SCOPED_TRACE(::testing::PrintToString(c.scale));
        Vector3 position, scale;
        Quaternion rotation;
        engine::DecomposeTRS(engine::TRS(c.position, c.rotation, c.scale), position, rotation, scale);
        EXPECT_TRUE(Near(position, c.position, 1e-5f));
        EXPECT_TRUE(Near(scale, c.scale, 1e-4f));
        // A mirrored matrix has several valid splits, since a flip on y with another rotation can
        // give the same matrix. The {-1, 2, 2} case passes when the flip is reported on x.
        EXPECT_TRUE(SameRotation(rotation, c.rotation, 1e-4f));
    }
}

TEST(Matrix, DecomposeOfAParentChildProductGivesTheWorldPose) {
    // A child at local (0, 0, 2) under a parent turned 90 degrees about Y and scaled 3: world (6, 0, 0) +
    // parent.
    const Matrix4x4 parent = engine::TRS({1, 2, 3}, Euler(0, 90, 0), {3, 3, 3});
    const Matrix4x4 child = engine::TRS({0, 0, 2}, Euler(0, 0, 30), {1, 1, 1});
    Vector3 position, scale;
    Quaternion rotation;
    // The parent's scale is uniform, so the turned child picks up no shear and the product still
    // splits exactly into position, rotation and scale.
    engine::DecomposeTRS(parent * child, position, rotation, scale);
    EXPECT_TRUE(Near(position, {7, 2, 3}, 1e-4f));
    EXPECT_TRUE(Near(scale, {3, 3, 3}, 1e-4f));
    EXPECT_TRUE(SameRotation(rotation, Euler(0, 90, 0) * Euler(0, 0, 30), 1e-4f));
}

TEST(Matrix, DegenerateScaleStaysFinite) {
    const Matrix4x4 flat = engine::TRS({1, 0, 0}, Euler(0, 40, 0), {1, 0, 1});
    Vector3 position, scale;
    Quaternion rotation;
    engine::DecomposeTRS(flat, position, rotation, scale);
    EXPECT_TRUE(math_test::Finite(rotation));
    // With y scaled to 0 the matrix holds no y direction, so the rotation has to be rebuilt from
    // the x and z axes.
    EXPECT_TRUE(SameRotation(rotation, Euler(0, 40, 0), 1e-4f));
    EXPECT_TRUE(Near(scale, {1, 0, 1}, 1e-5f));
    const Matrix4x4 inv = engine::InverseTRS({1, 0, 0}, Euler(0, 40, 0), {1, 0, 1});
    EXPECT_TRUE(math_test::Finite(engine::MultiplyPoint3x4(inv, {1, 2, 3})));
}

TEST(Matrix, MultiplyPointDividesByW) {
    Matrix4x4 m{1.0f};
    m[3][3] = 2.0f;  // w = 2 for every point
    EXPECT_TRUE(Near(engine::MultiplyPoint(m, {2, 4, 6}), {1, 2, 3}));
    // The 3x4 form leaves w out, so the same point comes back undivided.
    EXPECT_TRUE(Near(engine::MultiplyPoint3x4(m, {2, 4, 6}), {2, 4, 6}));
}

}  // namespace
