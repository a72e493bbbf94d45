// OpenGL ES 3.0 next to desktop core: the offscreen context of each kind draws the same lit, shadowed, fogged
// frame under the sky (and the debug overlay on top of it), the renderer's first line names the kind, and a
// request for ES survives into the offscreen context. Skipped when the machine cannot make a context.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/debug_overlay.h"
#include "engine/render/graphics_context.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "picture_diff.h"
#include "support/test_support.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 150;

class GlesContextTest : public ::testing::Test {
protected:
    void TearDown() override {
        DebugOverlay::Get().SetVisible(false);
        RenderSystem::Get().DestroyOffscreenContext();
        GraphicsContext::RequestGles(false);
        RenderSettings::Reset();
    }
    void BuildScene() {
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->transform()->SetPosition({0, 3, -8});
        c->transform()->SetRotation(Euler(15, 0, 0));
        c->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Euler(50, 30, 0));
        sun->AddComponent<Light>()->shadows = LightShadows::Soft;
        GameObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground");
        ground->GetComponent<MeshRenderer>()->SetSharedMaterial(
            Material::Create(Material::kStandard, Color(0.5f, 0.6f, 0.4f, 1)));
        const struct {
            Vector3 pos;
            Color color;
            const char* shader;
        } boxes[] = {{{0, 0.5f, 0}, Color(0.9f, 0.2f, 0.1f, 1), Material::kStandard},
                     {{2, 0.5f, 3}, Color(0.1f, 0.3f, 0.9f, 1), Material::kStandard},
                     {{-2.5f, 0.5f, 1}, Color(1.0f, 1.0f, 0.0f, 1), Material::kUnlit},
                     {{1, 0.5f, 40}, Color(1.0f, 1.0f, 1.0f, 1), Material::kStandard}};  // far: fogged
        for (const auto& b : boxes) {
            GameObject* g = CreatePrimitive(PrimitiveType::Cube, "Box");
            g->transform()->SetPosition(b.pos);
            g->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(b.shader, b.color));
        }
        RenderSettings::fog = true;
        RenderSettings::fogDensity = 0.03f;
    }
    // The frame on a fresh offscreen context of the asked-for kind, written to name.png; "" when no such
    // context can be made here.
    std::string Shoot(bool gles, const std::string& name) {
        RenderSystem::Get().DestroyOffscreenContext();
        GraphicsContext::RequestGles(gles);
        if (!RenderSystem::Get().CreateOffscreenContext(kWidth, kHeight)) return "";
        const std::string path = (dir.path() / (name + ".png")).string();
        engine.Step(1.0f / 60);
        Renderer::RequestScreenshot(path);
        engine.Step(1.0f / 60);
        return RenderSystem::Get().lastScreenshot() == path ? path : "";
    }
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
};

TEST_F(GlesContextTest, EsAndCoreDrawTheSameFrameAndSayWhichContextTheyGot) {
    BuildScene();
    const std::string core = Shoot(false, "core");
    if (core.empty()) GTEST_SKIP() << "no GL context";
    const std::string gles = Shoot(true, "gles");
    if (gles.empty()) {
        std::cout << "[render] no OpenGL ES 3.0 context on this machine, comparison skipped\n";
        GTEST_SKIP() << "no OpenGL ES context";
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_TRUE(log.Has("Render: OpenGL ES context, asked for OpenGL ES 3.0, got 3."));
    if (!GraphicsContext::glesFromEnvironment()) {
        EXPECT_TRUE(log.Has("Render: OpenGL core context, asked for OpenGL 3.3 core, got "));
    }

    const testing_support::PictureDiff d = testing_support::ComparePictures(core, gles);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LE(d.meanDifference, 1.0);
    EXPECT_LE(d.fractionOff, 0.005);
}

TEST_F(GlesContextTest, DebugOverlayDrawsOnEsLikeOnCore) {
    BuildScene();
    DebugOverlay::Get().SetVisible(false);
    const std::string plain = Shoot(true, "plain");
    if (plain.empty()) GTEST_SKIP() << "no OpenGL ES context";
    DebugOverlay::Get().SetVisible(true);
    const std::string withOverlay = Shoot(true, "overlay");
    ASSERT_FALSE(withOverlay.empty());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    // The overlay's window covers part of the frame.
    const testing_support::PictureDiff d = testing_support::ComparePictures(plain, withOverlay);
    ASSERT_TRUE(d.sameSize);
    EXPECT_GT(d.fractionOff, 0.02);
}

}  // namespace
