// Underwater: crossing the water line switches the fog (exactly at the line counts as above); staying on one
// side leaves the fog alone.
#include "game/player/underwater.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/render_settings.h"
#include "support/test_support.h"

namespace {

using namespace engine;

class UnderwaterTest : public ::testing::Test {
protected:
    UnderwaterTest() {
        RenderSettings::Reset();
        GameObject* g = GameObject::Create("Camera");
        water = g->AddComponent<Underwater>();
        water->waterHeight = 2.0f;
        water->normalColor = Color(0.7f, 0.8f, 0.9f, 1.0f);
        water->underwaterColor = Color(0.0f, 0.3f, 0.5f, 1.0f);
    }
    ~UnderwaterTest() override { RenderSettings::Reset(); }
    void At(float y) {
        water->transform()->SetPosition(Vector3(0, y, 0));
        engine.Step(1.0f / 60.0f);
    }
    testing_support::LogCapture log;
    Engine engine;
    Underwater* water = nullptr;
};

TEST_F(UnderwaterTest, CrossingTheLineSwitchesTheFogAndTheLineItselfIsAbove) {
    struct Case {
        float y;
        bool under;
        float density;
    };
    const Case steps[] = {
        {1.0f, true, 0.1f}, {2.0f, false, 0.003f}, {1.999f, true, 0.1f}, {5.0f, false, 0.003f}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.y);
        At(c.y);
        EXPECT_EQ(water->isUnderwater, c.under);
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity, c.density);
        EXPECT_EQ(RenderSettings::fogColor, c.under ? water->underwaterColor : water->normalColor);
    }
}

TEST_F(UnderwaterTest, StayingOnOneSideLeavesTheFogAlone) {
    const float density = RenderSettings::fogDensity;
    At(2.0f);  // exactly at the line, from the start: above, nothing to switch
    EXPECT_FALSE(water->isUnderwater);
    EXPECT_EQ(RenderSettings::fogDensity, density);

    At(0.0f);
    RenderSettings::fogDensity = 0.05f;  // tuned by something else while under water
    At(-3.0f);
    EXPECT_EQ(RenderSettings::fogDensity, 0.05f);
}

}  // namespace
