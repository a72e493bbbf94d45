// Point lights: they never stand in for the sun, they light what is within their range in their own colour
// and nothing beyond it, and a frame takes the ones nearest the camera among those whose reach touches its
// view. The drawn cases run on whichever context kind the run asks for (ROBOCITY_GLES=1 for ES) and are
// skipped when the machine cannot make a GL context.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "support/test_support.h"

using namespace engine;

namespace {

Light* AddLight(const char* name, LightType type) {
    auto* l = GameObject::Create(name)->AddComponent<Light>();
    l->type = type;
    return l;
}

TEST(LightMain, ThePointLightsNeverBecomeTheSun) {
    Engine engine;
    EXPECT_EQ(Light::main(), nullptr);
    Light* red = AddLight("Beacon", LightType::Point);
    EXPECT_EQ(Light::main(), nullptr) << "a point light alone leaves the default sun";
    Light* sun = AddLight("Sun", LightType::Directional);
    Light* moon = AddLight("Moon", LightType::Directional);
    AddLight("Lamp", LightType::Point);
    EXPECT_EQ(Light::main(), sun) << "the first directional light, even after a point light";
    sun->SetEnabled(false);
    EXPECT_EQ(Light::main(), moon);
    moon->gameObject()->SetActive(false);
    EXPECT_EQ(Light::main(), nullptr) << "only point lights left";
    EXPECT_EQ(Light::all().size(), 2u);
    EXPECT_EQ(Light::all().front(), red);
}

TEST(LightMain, ACopyKeepsTypeAndRange) {
    Engine engine;
    Light* beacon = AddLight("Beacon", LightType::Point);
    beacon->range = 7.5f;
    GameObject* copy = GameObject::CloneTree(*beacon->gameObject(), nullptr);
    auto* l = copy->GetComponent<Light>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->type, LightType::Point);
    EXPECT_FLOAT_EQ(l->range, 7.5f);
}

struct Pixel {
    int r, g, b;
};

class PointLightPicture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;
    void SetUp() override {
        if (!RenderSystem::Get().CreateOffscreenContext(kWidth, kHeight)) {
            std::cout << "[render] no GL context on this machine, point light test skipped\n";
            GTEST_SKIP() << "no GL context";
        }
        // Looking straight down from 20 m at a pale floor; no ambient light and a sun of no strength, so
        // the floor is black where no point light reaches.
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->transform()->SetPosition({0, 20, 0});
        c->transform()->SetRotation(Euler(90, 0, 0));
        camera = c->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 1);
        GameObject* floor = CreatePrimitive(PrimitiveType::Cube, "Floor");
        floor->transform()->SetPosition({0, -0.1f, 0});
        floor->transform()->SetLocalScale({60, 0.2f, 60});
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(
            Material::Create(Material::kStandard, Color(0.8f, 0.8f, 0.8f, 1)));
        RenderSettings::ambientIntensity = 0.0f;
        RenderSettings::shadows = false;
        sun = AddLight("Sun", LightType::Directional);
        sun->intensity = 0.0f;
    }
    void TearDown() override { RenderSettings::Reset(); }

    Light* Point(const Vector3& pos, const Color& color, float range, float intensity = 2.0f) {
        Light* l = AddLight("Beacon", LightType::Point);
        l->transform()->SetPosition(pos);
        l->color = color;
        l->range = range;
        l->intensity = intensity;
        return l;
    }
    // The frame as RGB rows from the top.
    std::vector<unsigned char> Shoot() {
        const std::string path = (dir.path() / "frame.png").string();
        Renderer::RequestScreenshot(path);
        engine.Step(1.0f / 60);
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        std::vector<unsigned char> out;
        if (data && w == kWidth && h == kHeight) out.assign(data, data + w * h * 3);
        stbi_image_free(data);
        return out;
    }
    // The pixel showing the floor at (x, 0, z).
    Pixel At(const std::vector<unsigned char>& pic, float x, float z) const {
        const Vector3 s = camera->WorldToScreenPoint({x, 0, z});
        const int px = static_cast<int>(s.x), py = kHeight - 1 - static_cast<int>(s.y);
        const unsigned char* p = &pic[(py * kWidth + px) * 3];
        return {p[0], p[1], p[2]};
    }
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    Camera* camera = nullptr;
    Light* sun = nullptr;
};

TEST_F(PointLightPicture, LightsItsOwnColourWithinRangeFadingToNothingAtIt) {
    Point({-5, 0.3f, 0}, Color(1, 0, 0, 1), 3.0f, 1.0f);
    Point({5, 0.3f, 0}, Color(0, 0.2f, 1, 1), 3.0f, 1.0f);
    const auto pic = Shoot();
    ASSERT_FALSE(pic.empty());
    const Pixel red = At(pic, -5, 0), blue = At(pic, 5, 0);
    EXPECT_GT(red.r, 130);
    EXPECT_LT(red.g + red.b, 6);
    EXPECT_GT(blue.b, 130);
    EXPECT_LT(blue.b, 250);
    EXPECT_NEAR(blue.g, blue.b / 5, 4);
    EXPECT_LT(blue.r, 3);
    const Pixel nearer = At(pic, -4, 0), further = At(pic, -3.2f, 0);
    EXPECT_GT(red.r, nearer.r);
    EXPECT_GT(nearer.r, further.r);
    EXPECT_GT(further.r, 0);
    for (const Pixel& p : {At(pic, -1.5f, 0), At(pic, 0, 0), At(pic, -5, 4)})
        EXPECT_EQ(p.r + p.g + p.b, 0) << "beyond the range the floor stays dark";
    EXPECT_TRUE(log.errors().empty());

    // Off, or of no intensity: nothing.
    for (Light* l : std::vector<Light*>(Light::all()))
        if (l->type == LightType::Point) l->intensity = 0.0f;
    const auto dark = Shoot();
    ASSERT_FALSE(dark.empty());
    EXPECT_EQ(At(dark, -5, 0).r, 0);
    EXPECT_EQ(At(dark, 5, 0).b, 0);
}

// Nine lights on the floor at growing distances from the camera, and four nearer ones above it, out of its
// view: the eight nearest of the floor lights light their spots, the furthest does not.
TEST_F(PointLightPicture, TheNearestLightsTheViewReachesAreTheOnesDrawn) {
    static_assert(Light::kMaxPointLights == 8);
    for (int k = 0; k < 4; ++k) Point({k - 1.5f, 24.0f, 0}, Color(1, 1, 1, 1), 2.0f);
    std::vector<float> xs;
    std::vector<Light*> lights;
    for (int k = 0; k < 9; ++k) xs.push_back(-10.5f + 3.0f * k);  // the last, at 13.5 m, is furthest
    for (float x : xs) lights.push_back(Point({x, 0.3f, 0}, Color(0, 1, 0, 1), 1.2f));
    const auto pic = Shoot();
    ASSERT_FALSE(pic.empty());
    for (size_t k = 0; k + 1 < xs.size(); ++k) EXPECT_GT(At(pic, xs[k], 0).g, 100) << xs[k];
    EXPECT_EQ(At(pic, xs.back(), 0).g, 0);

    // With one of the near floor lights switched off, the furthest one takes its place.
    lights[3]->gameObject()->SetActive(false);
    const auto after = Shoot();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(At(after, xs[3], 0).g, 0);
    EXPECT_GT(At(after, xs.back(), 0).g, 100);
}

// A point light enabled before any directional light leaves the scene's sun as it was: the floor far from
// it looks the same as without it.
TEST_F(PointLightPicture, APointLightLeavesTheSunAsItWas) {
    sun->gameObject()->SetActive(false);  // the default sun, straight down
    RenderSettings::defaultSunDirection = Vector3(0, -1, 0);
    const auto before = Shoot();
    ASSERT_FALSE(before.empty());
    const Pixel lit = At(before, 5, 0);
    EXPECT_GT(lit.r, 100);
    Light* beacon = Point({-8, 0.3f, 0}, Color(0, 0, 1, 1), 2.0f);
    beacon->transform()->SetRotation(Euler(0, 90, 0));  // pointing sideways: as a sun it would light nothing
    const auto after = Shoot();
    ASSERT_FALSE(after.empty());
    const Pixel still = At(after, 5, 0);
    EXPECT_EQ(still.r, lit.r);
    EXPECT_EQ(still.g, lit.g);
    EXPECT_EQ(still.b, lit.b);
    EXPECT_GT(At(after, -8, 0).b, lit.b + 40);
}

}  // namespace
