// The small numeric, bit, angle, mask and colour helpers, and adding or finding components.
#include "game/util/numerical_extensions.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core.h"
#include "game/util/color_extensions.h"
#include "game/util/component_extensions.h"
#include "game/util/int_extensions.h"

using namespace UbexTechnologyLibrary::Extensions;

// Bits are counted from 0 at the lowest, and -1 means that no such bit exists. Entry 31 of the
// power table is INT_MIN because bit 31 is the sign bit of a 32-bit int.
TEST(IntExtensionsTest, BitsAndPowersOfTwo) {
    EXPECT_EQ(IntExtensions::POWERS_OF_2[0], 1);
    EXPECT_EQ(IntExtensions::POWERS_OF_2[10], 1024);
    EXPECT_EQ(IntExtensions::POWERS_OF_2[31], INT_MIN);
    struct Case {
        int value, firstTrue, firstFalse;
    };
    // 12 is binary 1100, so its first set bit is 2 and its first clear bit is 0. 0 has no set bit
    // and -1 has no clear one, which gives -1 in each case. INT_MIN and INT_MAX put the answer at
    // the sign bit, 31.
    const Case cases[] = {{12, 2, 0}, {7, 0, 3}, {0, -1, 0}, {-1, 0, -1}, {INT_MIN, 31, 0}, {INT_MAX, 0, 31}};
    for (const Case& c : cases) {
        EXPECT_EQ(IntExtensions::indexOfFirstTrueBit(c.value), c.firstTrue) << c.value;
        EXPECT_EQ(IntExtensions::indexOfFirstFalseBit(c.value), c.firstFalse) << c.value;
    }
}

TEST(NumericalExtensionsTest, RemapSignAnglesAndMasks) {
    // 5 lies halfway from 0 to 10, so the result lies halfway from 100 to 200.
    EXPECT_FLOAT_EQ(NumericalExtensions::LinearRemap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(NumericalExtensions::LinearRemap(20, 0, 10, 100, 200), 300);  // no clamping
    // The target range may run downwards: 1 + 0.2 * (0 - 1) = 0.8.
    EXPECT_FLOAT_EQ(NumericalExtensions::LinearRemap(2, 0, 10, 1, 0), 0.8f);
    // The second argument decides the sign. 0 keeps it and 2 flips it, so neither result here
    // depends on chance.
    EXPECT_FLOAT_EQ(NumericalExtensions::WithRandomSign(3, 0), 3);
    EXPECT_FLOAT_EQ(NumericalExtensions::WithRandomSign(3, 2), -3);

    struct Angle {
        float in, out;
    };
    // The last entry guards the upper bound: -1e-7 + 360 rounds to exactly 360 in a float, which
    // must come back as 0 to stay below 360.
    const Angle angles[] = {{-90, 270}, {720, 0}, {-720, 0}, {359.5f, 359.5f}, {45, 45}, {-1e-7f, 0}};
    for (const Angle& a : angles) {
        const float r = FloatExtensions::rotationNormalizedDeg(a.in);
        EXPECT_NEAR(r, a.out, 1e-4f) << a.in;
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f);
    }

    const int mask = (1 << 1) | (1 << 12) | INT_MIN;
    struct Layer {
        int layer;
        bool in;
    };
    // Layer numbers wrap at 32, as only their low five bits count: 33 reads bit 1 and -1 reads bit
    // 31, both set in the mask.
    const Layer layers[] = {{1, true},  {12, true}, {2, false}, {33, true},
                            {31, true}, {-1, true}, {0, false}};
    for (const Layer& l : layers)
        EXPECT_EQ(CollisionLayerExtensions::MaskContains(mask, l.layer), l.in) << l.layer;
}

namespace {
class Marker : public engine::Component {};
}  // namespace

TEST(ComponentExtensionsTest, GetOrAddFindsTheExistingComponent) {
    engine::Engine engine;
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    EXPECT_FALSE(SceneObjectExtensions::HasComponent<Marker>(holder));
    Marker* added = SceneObjectExtensions::GetOrAddComponent<Marker>(holder);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(holder), added);
    EXPECT_TRUE(ComponentExtensions::HasComponent<Marker>(added));
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Marker>(added), added);
    // AddComponent adds another copy even when one exists, unlike GetOrAddComponent, so the holder
    // ends with two.
    EXPECT_NE(ComponentExtensions::AddComponent<Marker>(added), added);
    EXPECT_EQ(holder->GetComponents<Marker>().size(), 2u);

    const engine::Color faded = ColorExtensions::withAlpha(engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f);
    EXPECT_EQ(faded, engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}
