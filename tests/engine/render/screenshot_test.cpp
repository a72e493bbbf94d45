// An offscreen frame written as a PNG: the box's colour appears where the camera puts it, the background
// elsewhere, fog tints what is far, and UI quads land from the bottom-left. Skipped when the machine cannot
// make a GL context.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <iostream>
#include <memory>

#include "engine/core.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Renders real frames at this size and checks colours in the saved image. The fixture sets up a
// camera, a test adds boxes, settings or UI quads, and Shoot() asks for a screenshot and steps the
// engine once. Picture then decodes the file. Points on objects are found with the same camera's
// WorldToScreenPoint, so those checks follow the projection rather than fixed coordinates. Render
// settings and the current UI list are shared state, which TearDown clears between tests.
constexpr int kWidth = 160, kHeight = 120;

struct Pixel {
    int r, g, b;
};

// A decoded PNG, read by pixel position from the bottom-left like the screen.
class Picture {
public:
    explicit Picture(const std::string& path) {
        int channels = 0;
        // The last argument asks for three channels whatever the file holds, which the stride of 3
        // elsewhere relies on. A failed load gives null, so ok() has to be checked before pixels
        // are read.
        data_ = stbi_load(path.c_str(), &w_, &h_, &channels, 3);
    }
    ~Picture() { stbi_image_free(data_); }
    bool ok() const { return data_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    Pixel At(int x, int yFromBottom) const {
        // The decoded rows start at the top, so the row is flipped: with a height of 120, y = 0
        // reads row 119. The position is not range-checked.
        const unsigned char* p = data_ + ((h_ - 1 - yFromBottom) * w_ + x) * 3;
        return {p[0], p[1], p[2]};
    }
    Pixel At(const Vector3& screen) const {
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    int DistinctColours() const {
        std::vector<int> seen;
        // Gives up at four distinct colours, so the result is at most 4; that is enough to tell a
        // drawn scene from a blank one.
        for (int i = 0; i < w_ * h_ && seen.size() < 4; ++i) {
            const int c = data_[i * 3] << 16 | data_[i * 3 + 1] << 8 | data_[i * 3 + 2];
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
        return static_cast<int>(seen.size());
    }

private:
    int w_ = 0, h_ = 0;
    unsigned char* data_ = nullptr;
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything is created. When it fails, the skip returns from SetUp and the
        // test body does not run, but TearDown still does, so TearDown must not use the camera,
        // which is null then.
        if (!RenderSystem::Get().CreateOffscreenContext(kWidth, kHeight)) {
            std::cout << "[render] no GL context on this machine, screenshot test skipped\n";
            GTEST_SKIP() << "no GL context";
        }
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        // Level with boxes at y = 1 and 6 m in front of the origin, so a box at (0, 1, 0) lands in
        // the middle of the picture.
        g->transform()->SetPosition({0, 1, -6});
        camera = g->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.0f, 0.0f, 0.4f, 1.0f);
    }
    void TearDown() override {
        UIDrawList::Current().Clear();
        RenderSettings::Reset();
    }
    MeshRenderer* Box(const Vector3& pos, const Color& color, const char* shader = Material::kStandard) {
        GameObject* g = CreatePrimitive(PrimitiveType::Cube, "Box");
        g->transform()->SetPosition(pos);
        auto* r = g->GetComponent<MeshRenderer>();
        // Each box gets a material of its own, so colours don't spread between boxes.
        r->SetSharedMaterial(Material::Create(shader, color));
        return r;
    }
    std::string Shoot() {
        const std::string path = (dir.path() / "frame.png").string();
        // The request goes in before the step, because the frame drawn by that step is the one
        // saved.
        Renderer::RequestScreenshot(path);
        engine.Step(1.0f / 60);
        return path;
    }
    // The log and the folder are declared before the engine, so both outlive it.
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, BoxColourWhereTheCameraPutsItBackgroundElsewhere) {
    Box({0, 1, 0}, Color(0.9f, 0.1f, 0.1f, 1));                       // lit red, in the middle
    Box({2.5f, 1, 0}, Color(0.0f, 1.0f, 0.0f, 1), Material::kUnlit);  // unlit green, to the right
    const std::string path = Shoot();
    EXPECT_EQ(RenderSystem::Get().lastScreenshot(), path);
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), kWidth);
    EXPECT_EQ(pic.height(), kHeight);
    // At least three are expected: the red box, the green box and the background.
    EXPECT_GT(pic.DistinctColours(), 2);

    // z = -0.5 is the face of the unit cube turned towards the camera.
    const Pixel red = pic.At(camera->WorldToScreenPoint({0, 1, -0.5f}));
    EXPECT_GT(red.r, 80);
    // Lighting changes how bright the red is, so only its ratio to the other channels is checked;
    // the unlit green can be compared exactly.
    EXPECT_GT(red.r, red.g * 2);
    EXPECT_GT(red.r, red.b * 2);

    const Pixel green = pic.At(camera->WorldToScreenPoint({2.5f, 1, -0.5f}));
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.b, 0);
    // Right of centre on screen is right in the picture: the green box is right of the red one.
    EXPECT_GT(camera->WorldToScreenPoint({2.5f, 1, 0}).x, kWidth / 2.0f);

    const Pixel corner = pic.At(2, kHeight - 3);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    // 0.4 x 255 = 102, with 1 allowed for rounding.
    EXPECT_NEAR(corner.b, 102, 1);
}

TEST_F(ScreenshotTest, SkyFillsWhatNothingCoversFromHorizonToZenith) {
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->transform()->SetRotation(Euler(-30, 0, 0));  // looking up
    RenderSettings::skyColor = Color(0.1f, 0.3f, 0.9f, 1);
    RenderSettings::horizonColor = Color(0.9f, 0.9f, 0.9f, 1);
    Box({0, 1, 0}, Color(1, 0, 0, 1), Material::kUnlit);  // drawn over the sky
    // Draw twice: the sky must not depend on the state the previous frame left behind.
    engine.Step(1.0f / 60);
    Picture pic(Shoot());
    ASSERT_TRUE(pic.ok());
    const Pixel top = pic.At(kWidth / 2, kHeight - 2);
    const Pixel low = pic.At(kWidth / 2, 1);
    // The pure sky colour has blue about 204 above red, so 80 leaves room for some horizon colour
    // mixed in.
    EXPECT_GT(top.b, top.r + 80);  // deep blue high up
    EXPECT_GT(low.r, top.r + 40);  // paler towards the horizon
    const Pixel box = pic.At(camera->WorldToScreenPoint({0, 1, -0.5f}));
    EXPECT_EQ(box.r, 255);
    EXPECT_EQ(box.g, 0);
}

TEST_F(ScreenshotTest, FogTintsFarObjectsTowardsTheFogColour) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.2f;
    RenderSettings::fogColor = Color(1, 1, 1, 1);
    Box({0, 1, -3}, Color(0, 0, 0, 1), Material::kUnlit);                      // 3 m away: mostly black
    MeshRenderer* far = Box({0, 1, 14}, Color(0, 0, 0, 1), Material::kUnlit);  // 20 m away: nearly white
    far->transform()->SetLocalScale(Vector3(8));
    Picture pic(Shoot());
    ASSERT_TRUE(pic.ok());
    // This face is 2.5 m from the camera. With the usual exponential formula the fog share is 1 -
    // e^(-0.2 x 2.5), about 0.39, which turns black into roughly 100.
    const Pixel nearPx = pic.At(camera->WorldToScreenPoint({0, 1, -3.5f}));
    // Scaled by 8, the far box has its front face at z = 10, 16 m away, for a share of about 0.96.
    // The point sits near a corner because the near box hides about 3.2 m to each side of the
    // middle at that depth.
    const Pixel farPx = pic.At(camera->WorldToScreenPoint({3.5f, 4.5f, 10.0f}));
    EXPECT_LT(nearPx.r, 140);
    EXPECT_GT(farPx.r, 220);
}

TEST_F(ScreenshotTest, UIQuadsDrawOnTopFromTheBottomLeft) {
    Box({0, 1, 0}, Color(0.9f, 0.1f, 0.1f, 1));
    // Starts from an empty list, since the quad count at the end must be exactly 2.
    UIDrawList::Current().Clear();
    UIDrawList::Current().AddRect(Rect{0, 0, 20, 10}, Color(1, 0, 1, 1));
    UIQuad clipped;
    clipped.corners[0] = {60, 40}, clipped.corners[1] = {100, 40};
    clipped.corners[2] = {100, 80}, clipped.corners[3] = {60, 80};
    clipped.color = Color(1, 1, 0, 1);
    clipped.clipped = true;
    clipped.clipRect = Rect{60, 40, 20, 40};  // only the left half shows
    UIDrawList::Current().Add(clipped);
    Picture pic(Shoot());
    ASSERT_TRUE(pic.ok());
    const Pixel bottomLeft = pic.At(5, 5);
    EXPECT_EQ(bottomLeft.r, 255);
    EXPECT_EQ(bottomLeft.g, 0);
    EXPECT_EQ(bottomLeft.b, 255);
    // Both points lie inside the quad, but the clip rectangle ends at x = 80, so 90 is cut.
    const Pixel shown = pic.At(70, 60), cut = pic.At(90, 60);
    EXPECT_EQ(shown.r, 255);
    EXPECT_EQ(shown.g, 255);
    // Whatever lies behind, red box or blue background, has far less green than the yellow quad.
    EXPECT_NE(cut.g, 255);
    EXPECT_EQ(RenderSystem::Get().stats().uiQuads, 2);
}

TEST_F(ScreenshotTest, SameMeshAndMaterialDrawInOneInstancedCall) {
    // One material object for all the cubes; Box() would make 20 separate ones, and this test
    // needs them to match.
    auto paint = Material::Create(Material::kStandard, Color(0.2f, 0.6f, 0.9f, 1));
    for (int i = 0; i < 20; ++i) {
        GameObject* g = CreatePrimitive(PrimitiveType::Cube);
        // Five columns and four rows, x from -4 to 4 and y from 0 to 4.5, 12 m in front of the
        // camera.
        g->transform()->SetPosition({-4.0f + (i % 5) * 2.0f, (i / 5) * 1.5f, 6.0f});
        g->GetComponent<MeshRenderer>()->SetSharedMaterial(paint);
    }
    // Keeps shadow drawing out of the count, so the one call expected below is the cubes' own.
    RenderSettings::shadows = false;
    Shoot();
    const RenderStats& s = RenderSystem::Get().stats();
    EXPECT_TRUE(s.drewFrame);
    EXPECT_EQ(s.instances, 20);
    EXPECT_EQ(s.drawCalls, 1);
}

// Several batches in one pass share one upload of model matrices, each drawing from its own range: every
// box shows its own material where its own transform puts it, textured or not, lit or not, and a texture
// changed by rows (as a font atlas gains a glyph) shows the new rows in the next frame.
TEST_F(ScreenshotTest, EveryBatchDrawsItsOwnInstancesAndTextureRowsUpdate) {
    RenderSettings::shadows = false;
    auto tex = std::make_shared<Texture2D>(2, 2, Color(0, 1, 0, 1));
    tex->filterMode = FilterMode::Point;
    tex->mipmaps = false;
    struct Case {
        Vector3 pos;
        Color color;
        const char* shader;
        bool textured;
    };
    const Case cases[] = {{{-3, 1, 0}, Color(1, 0, 0, 1), Material::kUnlit, false},
                          {{0, 1, 0}, Color(1, 1, 1, 1), Material::kUnlit, true},
                          {{3, 1, 0}, Color(1, 1, 0, 1), Material::kUnlit, false},
                          {{0, 3, 0}, Color(0.9f, 0.9f, 0.9f, 1), Material::kStandard, false}};
    for (const Case& c : cases) {
        MeshRenderer* r = Box(c.pos, c.color, c.shader);
        if (c.textured) r->sharedMaterial()->SetMainTexture(tex);
        // A second instance of the same batch, far off to the side, out of view.
        GameObject* twin = CreatePrimitive(PrimitiveType::Cube, "Twin");
        twin->transform()->SetPosition(c.pos + Vector3(0, 0, 40));
        twin->GetComponent<MeshRenderer>()->SetSharedMaterial(r->sharedMaterial());
    }
    Picture pic(Shoot());
    ASSERT_TRUE(pic.ok());
    for (const Case& c : cases) {
        const Pixel p = pic.At(camera->WorldToScreenPoint(c.pos - Vector3(0, 0, 0.5f)));
        if (c.shader == Material::kStandard) {
            EXPECT_GT(p.r, 60);  // lit grey
            EXPECT_NEAR(p.r, p.g, 2);
            continue;
        }
        const Color expect = c.textured ? Color(0, 1, 0, 1) : c.color;
        EXPECT_EQ(p.r, static_cast<int>(expect.r * 255)) << c.pos.x;
        EXPECT_EQ(p.g, static_cast<int>(expect.g * 255)) << c.pos.x;
        EXPECT_EQ(p.b, 0) << c.pos.x;
    }
    // Both rows turn blue; only they are sent.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) tex->SetPixel(x, y, Color(0, 0, 1, 1));
    tex->ApplyRows(0, 1);
    Picture after(Shoot());
    ASSERT_TRUE(after.ok());
    const Pixel blue = after.At(camera->WorldToScreenPoint({0, 1, -0.5f}));
    EXPECT_EQ(blue.g, 0);
    EXPECT_EQ(blue.b, 255);
}

// The first camera clears the frame once; a camera over part of the frame keeps what is around it.
TEST_F(ScreenshotTest, ASecondCameraOverPartOfTheFrameKeepsTheFirstCamerasPictureAroundIt) {
    Box({0, 1, 0}, Color(1, 0, 0, 1), Material::kUnlit);
    GameObject* g = GameObject::Create("Inset");
    g->transform()->SetPosition({0, 1, -6});
    Camera* inset = g->AddComponent<Camera>();
    inset->depth = 1;
    inset->rect = Rect{0.0f, 0.0f, 0.25f, 0.25f};
    inset->clearFlags = CameraClearFlags::SolidColor;
    inset->backgroundColor = Color(0, 1, 0, 1);
    inset->cullingMask = 0;  // sees nothing: only its background
    Picture pic(Shoot());
    ASSERT_TRUE(pic.ok());
    const Pixel inside = pic.At(5, 5), around = pic.At(kWidth - 3, kHeight - 3);
    const Pixel box = pic.At(camera->WorldToScreenPoint({0, 1, -0.5f}));
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    EXPECT_NEAR(around.b, 102, 1);  // the main camera's background
    EXPECT_EQ(around.g, 0);
    EXPECT_EQ(box.r, 255);

    // A first camera over only part of the frame leaves black around it.
    camera->rect = Rect{0.5f, 0.5f, 0.5f, 0.5f};
    Picture half(Shoot());
    ASSERT_TRUE(half.ok());
    const Pixel outside = half.At(kWidth / 4, kHeight * 3 / 4);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    EXPECT_NEAR(half.At(kWidth - 3, kHeight - 3).b, 102, 1);
}

TEST_F(ScreenshotTest, UnwritableFileIsOneErrorNotACrash) {
    Box({0, 1, 0}, Color(1, 0, 0, 1));
    // An ordinary file stands where a folder is needed, so the write fails whatever permissions
    // the test runs with.
    const std::string blocker = (dir.path() / "file").string();
    ASSERT_TRUE(Files::WriteAtomic(blocker, "x"));
    Renderer::RequestScreenshot(blocker + "/frame.png");  // a folder that is a file
    engine.Step(1.0f / 60);
    EXPECT_FALSE(log.errors().empty());
    // A failed write must not be reported as the last screenshot.
    EXPECT_EQ(RenderSystem::Get().lastScreenshot(), "");
}

}  // namespace
