// The render subsystem: visibility every frame, and drawing, screenshots and the offscreen context when GL
// is available.
#include "engine/render/render_system.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/math/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "gl_context.h"
#include "gl_renderer.h"
#include "render_registry.h"

namespace engine {

using render_internal::GlRenderer;
using render_internal::OffscreenContext;

struct RenderSystem::Impl {
    std::unique_ptr<OffscreenContext> offscreen;
    std::unique_ptr<GlRenderer> gl;
    bool glFailed = false;  // shaders failed in this context: do not retry every frame
    void* failedContext = nullptr;
    std::vector<std::string> screenshots;
    std::string lastScreenshot;
    std::vector<Ref<GameObject>> becameVisible, becameInvisible;
    // Some component type reflects OnBecameVisible or OnBecameInvisible: then every renderer is checked
    // every frame, so the messages come when the flag changes, drawn or not.
    bool messagesListened = false;
    uint64_t listenCheckFrame = 0;  // visibility frame of the last look for such types
    bool countStale = false;        // visibleRenderers is from an earlier frame
    void LookForListeners(uint64_t frame) {
        // Types are built when first used, so the look is repeated (about once a second) until one is found.
        if (messagesListened || (listenCheckFrame && frame - listenCheckFrame < 60)) return;
        listenCheckFrame = frame;
        for (const TypeInfo* t : Registry::Types())
            if (t->FindOp("OnBecameVisible") || t->FindOp("OnBecameInvisible")) messagesListened = true;
    }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {}

const RenderStats& RenderSystem::stats() const {
    if (impl_->countStale) {  // a frame that skipped the walk: count now
        int visible = 0;
        for (Renderer* r : render_internal::Renderers()) visible += r->isVisible() ? 1 : 0;
        const_cast<RenderStats&>(stats_).visibleRenderers = visible;
        impl_->countStale = false;
    }
    return stats_;
}

RenderSystem::~RenderSystem() { DestroyOffscreenContext(); }

// Installs the subsystem on first use, so the pointer dereferenced here exists whatever the caller
// did before. It needs a current engine.
RenderSystem& RenderSystem::Get() {
    Engine& engine = Engine::Current();
    InstallRendering(engine);
    return *engine.GetSubsystem<RenderSystem>();
}

namespace {
// The first end-of-frame slot: which renderers the cameras see, before UI layout and drawing.
class VisibilitySystem final : public Subsystem {
public:
    explicit VisibilitySystem(RenderSystem& render) : render_(render) {}
    const char* name() const override { return "Visibility"; }
    FrameSlot slot() const override { return FrameSlot::Visibility; }
    void EndFrame() override { render_.UpdateVisibility(Engine::Current().frameDrawn()); }

private:
    RenderSystem& render_;  // installed with it, in the same engine
};
}  // namespace

// Whether the frame being run will be drawn: a GL context is current (a window's, or the offscreen one of
// screenshots and benchmarks), or a screenshot waits for this frame. Frames nobody draws skip the UI's
// meshes and the visibility walk.
static bool FrameWillBeDrawn() {
    if (render_internal::CurrentContext()) return true;
    const RenderSystem* render = Engine::Current().GetSubsystem<RenderSystem>();
    return render && render->screenshotPending();
}

void InstallRendering(Engine& engine) {
    if (engine.GetSubsystem<RenderSystem>()) return;
    auto render = std::make_unique<RenderSystem>();
    auto visibility = std::make_unique<VisibilitySystem>(*render);
    engine.AddSubsystem(std::move(render));
    engine.AddSubsystem(std::move(visibility));
    engine.SetDrawCheck(&FrameWillBeDrawn);
}

void RenderSystem::OnSceneUnloading(Scene&) { RenderSettings::Reset(); }

// ---- visibility ------------------------------------------------------------------------------------------

namespace {

struct CameraView {
    Plane planes[6];
    int cullingMask = ~0;
};

// For each plane this tests the box corner furthest along the normal; if even that lies behind,
// the whole box is outside. Normals must point into the frustum. A box near a frustum edge can
// pass while being outside, which costs a draw but never hides something visible.
bool Inside(const CameraView& view, const Bounds& b) {
    for (const Plane& p : view.planes) {
        // A normal of (-1, 0, 0) picks the corner at center.x - extents.x.
        const Vector3 far{b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
                          b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
                          b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z)};
        if (p.GetDistanceToPoint(far) < 0.0f) return false;
    }
    return true;
}

// The camera views of the last visibility step, kept for renderers that work out their flag when asked.
std::vector<CameraView>& LastViews() {
    static std::vector<CameraView> views;
    return views;
}

}  // namespace

uint64_t& render_internal::VisibilityFrame() {
    static uint64_t frame = 1;
    return frame;
}

bool render_internal::SeenByLastViews(const Renderer& r) {
    const auto& views = LastViews();
    if (views.empty()) return false;
    const int layerBit = 1 << (r.gameObject()->layer() & 31);
    const Bounds b = r.bounds();
    for (const CameraView& v : views)
        if ((v.cullingMask & layerBit) && Inside(v, b)) return true;
    return false;
}

void RenderSystem::UpdateVisibility() { UpdateVisibility(true); }

void RenderSystem::UpdateVisibility(bool everyRenderer) {
    std::vector<CameraView>& views = LastViews();
    views.clear();
    for (Camera* c : Camera::allCameras()) {
        CameraView v;
        c->GetFrustumPlanes(v.planes);
        v.cullingMask = c->cullingMask;
        views.push_back(v);
    }
    const uint64_t frame = ++render_internal::VisibilityFrame();
    stats_.cameras = static_cast<int>(views.size());
    auto& renderers = render_internal::Renderers();
    stats_.renderers = static_cast<int>(renderers.size());
    // A frame nobody draws, with nobody listening for the messages: each renderer works its flag out when
    // game code asks (Renderer::isVisible), and stats() counts them only when read.
    impl_->LookForListeners(frame);
    impl_->countStale = !everyRenderer && !impl_->messagesListened;
    if (impl_->countStale) return;
    int visible = 0;
    for (Renderer* r : renderers) {
        const int layerBit = 1 << (r->gameObject()->layer() & 31);
        bool seen = false;
        if (!views.empty()) {
            const Bounds b = r->bounds();
            for (const CameraView& v : views)
                if ((v.cullingMask & layerBit) && Inside(v, b)) {
                    seen = true;
                    break;
                }
        }
        visible += seen ? 1 : 0;
        r->visibleFrame_ = frame;
        if (seen != r->visible_) {
            r->visible_ = seen;
            (seen ? impl_->becameVisible : impl_->becameInvisible).push_back(r->gameObject());
        }
    }
    stats_.visibleRenderers = visible;
    // Messages after the walk: a receiver may add or remove renderers.
    auto shown = std::exchange(impl_->becameVisible, {});
    auto hidden = std::exchange(impl_->becameInvisible, {});
    for (auto& g : shown)
        if (g) g->SendMessage("OnBecameVisible");
    for (auto& g : hidden)
        if (g) g->SendMessage("OnBecameInvisible");
}

// ---- contexts --------------------------------------------------------------------------------------------

bool RenderSystem::hasContext() const { return render_internal::CurrentContext() != nullptr; }

// Reuses an existing offscreen context, resizing only when the size differs. Screen follows the
// new size only on success; on failure it keeps its old one.
bool RenderSystem::CreateOffscreenContext(int width, int height) {
    if (impl_->offscreen) {
        impl_->offscreen->MakeCurrent();
        if (width != impl_->offscreen->width() || height != impl_->offscreen->height())
            impl_->offscreen->Resize(width, height);
        Screen::SetSize(width, height);
        return true;
    }
    impl_->offscreen = OffscreenContext::Create(width, height);
    if (!impl_->offscreen) return false;
    Screen::SetSize(width, height);
    return true;
}

// GL deletions act on the current context, so ours is made current first, then the renderer is
// freed, and the context goes last.
void RenderSystem::DestroyOffscreenContext() {
    if (!impl_->offscreen) {
        // A window's context: GPU objects die with it; free ours only while it is still current.
        impl_->gl.reset();
        return;
    }
    impl_->offscreen->MakeCurrent();
    impl_->gl.reset();
    impl_->offscreen.reset();
}

// ---- screenshots -----------------------------------------------------------------------------------------

void RenderSystem::RequestScreenshot(const std::string& path) {
    if (path.empty()) {
        Debug::LogError("Render: screenshot requested without a file name");
        return;
    }
    impl_->screenshots.push_back(path);
}

// A request stays pending until EndFrame hands it to DrawFrame or drops it for lack of a context.
bool RenderSystem::screenshotPending() const { return !impl_->screenshots.empty(); }

const std::string& RenderSystem::lastScreenshot() const { return impl_->lastScreenshot; }

// ---- interpolation
// -----------------------------------------------------------------------------------------

void RenderSystem::FixedStep(float) {
    for (Renderer* r : render_internal::Renderers())
        if (r->interpolate) r->RecordFixedPose();
}

// ---- the frame -------------------------------------------------------------------------------------------

void RenderSystem::EndFrame() {
    stats_.drewFrame = false;  // visibility is up to date: the Visibility slot ran just before UI layout

    void* context = render_internal::CurrentContext();
    if (!context && !impl_->screenshots.empty()) {
        if (CreateOffscreenContext(Screen::width(), Screen::height()))
            context = render_internal::CurrentContext();
    }
    if (!context) {
        for (const std::string& path : std::exchange(impl_->screenshots, {}))
            Debug::LogError("Render: screenshot '{}' not written: no GL context", path);
        return;
    }

    if (impl_->gl && impl_->gl->context() != context) impl_->gl.reset();
    if (!impl_->gl) {
        if (impl_->glFailed && impl_->failedContext == context) return;
        impl_->gl = std::make_unique<GlRenderer>(context);
        if (!impl_->gl->ok()) {
            impl_->gl.reset();
            impl_->glFailed = true;
            impl_->failedContext = context;
            return;
        }
    }

    render_internal::FrameTarget target;
    const bool own = impl_->offscreen && impl_->offscreen->context() == context;
    if (own) {
        target.width = Screen::width();
        target.height = Screen::height();
        target.sdlWindow = impl_->offscreen->window();
    } else {
        render_internal::CurrentDrawableSize(target.width, target.height);
        if (target.width > 0 && target.height > 0) Screen::SetSize(target.width, target.height);
        target.presentToWindow = true;
        target.sdlWindow = render_internal::CurrentWindow();
    }
    if (target.width <= 0 || target.height <= 0) return;
    target.screenshots = std::exchange(impl_->screenshots, {});
    const std::vector<std::string> written = impl_->gl->DrawFrame(target, stats_);
    if (!written.empty()) impl_->lastScreenshot = written.back();
    stats_.drewFrame = true;
}

}  // namespace engine
