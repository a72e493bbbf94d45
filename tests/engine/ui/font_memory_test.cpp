// A low-memory warning drops the fonts' glyph atlases; the next text drawn rasterizes its glyphs again into
// the same places, so the frame after the warning looks exactly like the one before.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "engine/core.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui.h"
#include "support/test_support.h"

using namespace engine;

namespace {

constexpr size_t kAtlasBytes = 512 * 512 * 4;

// The coverage bytes of a glyph's atlas region, bottom row first.
std::vector<uint8_t> Coverage(const GlyphImage& g) {
    std::vector<uint8_t> out;
    const Texture2D& t = *g.texture;
    const int x0 = static_cast<int>(g.uv.xMin() * t.width() + 0.5f);
    const int y0 = static_cast<int>(g.uv.yMin() * t.height() + 0.5f);
    for (int y = 0; y < static_cast<int>(g.size.y); ++y)
        for (int x = 0; x < static_cast<int>(g.size.x); ++x)
            out.push_back(t.pixels()[((y0 + y) * t.width() + x0 + x) * 4 + 3]);
    return out;
}

TEST(FontMemoryTest, LowMemoryDropsTheAtlasesAndTheGlyphsComeBackTheSame) {
    Application::Reset();
    testing_support::LogCapture log;
    Font& font = *Font::Default();
    if (!font.loaded()) GTEST_SKIP() << "no default font face here";
    // The default font is shared by every test of this program: start from empty atlases, so the glyphs
    // below take the same places before and after the warning whatever earlier tests drew.
    Application::OnLowMemory();
    struct Probe {
        char32_t c;
        int pixels;
        GlyphImage before;
        std::vector<uint8_t> coverage;
    } probes[] = {{U'R', 24, {}, {}}, {U'g', 24, {}, {}}, {U'8', 64, {}, {}}, {U'\u00e9', 13, {}, {}}};
    for (Probe& p : probes) {
        p.before = font.Glyph(p.c, p.pixels);
        ASSERT_NE(p.before.texture, nullptr);
        p.coverage = Coverage(p.before);
    }
    const size_t atlases = font.atlasCount();
    ASSERT_GE(atlases, 1u);

    const MemoryRelease freed = Application::OnLowMemory();
    EXPECT_EQ(font.atlasCount(), 0u);
    EXPECT_GE(freed.count("font atlases"), static_cast<int>(atlases));  // other fonts of this program too
    EXPECT_GE(freed.bytes(), atlases * kAtlasBytes);
    EXPECT_TRUE(log.Has("Application: low_memory: freed")) << "one line says what was freed";
    EXPECT_TRUE(log.Has("font atlases"));

    // Asked again in the same order, each glyph is rasterized into the same spot with the same coverage.
    for (const Probe& p : probes) {
        const GlyphImage again = font.Glyph(p.c, p.pixels);
        ASSERT_NE(again.texture, nullptr);
        EXPECT_EQ(again.uv.xMin(), p.before.uv.xMin());
        EXPECT_EQ(again.uv.yMin(), p.before.uv.yMin());
        EXPECT_EQ(again.size, p.before.size);
        EXPECT_EQ(again.offset, p.before.offset);
        EXPECT_EQ(Coverage(again), p.coverage);
    }
    EXPECT_EQ(font.atlasCount(), atlases);

    Application::OnLowMemory();
    Application::OnLowMemory();  // nothing rasterized in between: nothing more to free
    EXPECT_EQ(font.atlasCount(), 0u);
    EXPECT_TRUE(log.Has("Application: low_memory: freed nothing"));
}

// Drawn through the renderer: the frame after the warning is the frame before, pixel for pixel.
TEST(FontMemoryTest, TextDrawsTheSameAfterTheAtlasesWereDropped) {
    Application::Reset();
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    Engine engine;
    if (!RenderSystem::Get().CreateOffscreenContext(320, 120)) {
        std::cout << "[render] no GL context on this machine, text redraw test skipped\n";
        GTEST_SKIP() << "no GL context";
    }
    if (!Font::Default()->loaded()) GTEST_SKIP() << "no default font face here";
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.1f, 0.1f, 0.3f, 1.0f);
    GameObject* canvasObject = CreateUIObject("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    GameObject* label = CreateUIObject("Label", canvasObject);
    auto* rt = static_cast<RectTransform*>(label->transform());
    rt->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rt->SetSizeDelta(Vector2(0.0f));
    auto* text = label->AddComponent<Text>();
    text->text = "Mission 12: 4/9 coins";
    text->fontSize = 48;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1.0f, 0.9f, 0.2f, 1.0f);

    auto shoot = [&](const char* name) {
        const auto path = dir.path() / name;
        Renderer::RequestScreenshot(path.string());
        engine.Step(1.0f / 60);
        return Files::Read(path).bytes.value_or("");
    };
    engine.Step(1.0f / 60);
    const std::string before = shoot("before.png");
    const std::string blank = [&] {
        text->SetEnabled(false);
        std::string b = shoot("blank.png");
        text->SetEnabled(true);
        return b;
    }();
    ASSERT_FALSE(before.empty());
    ASSERT_NE(before, blank) << "the text must show for the comparison to mean anything";

    ASSERT_GE(Font::Default()->atlasCount(), 1u);
    Application::OnLowMemory();
    EXPECT_EQ(Font::Default()->atlasCount(), 0u);
    EXPECT_TRUE(UIDrawList::Current().empty());  // no quad is left pointing into a dropped atlas
    const std::string after = shoot("after.png");
    EXPECT_GE(Font::Default()->atlasCount(), 1u);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    RenderSystem::Get().DestroyOffscreenContext();
}

}  // namespace
