// The debug overlay drawn with Dear ImGui: frame time, counts, the scene, the inspector of reflected fields
// and the pages of other modules.
//
// [SECTION] Events      F1 and the overlay's own input, from SDL's event queue
// [SECTION] Panel       DebugPanel on ImGui widgets
// [SECTION] Inspector   object tree and reflected fields (read with FieldInfo::get, edited with set)
// [SECTION] Window      the overlay window
#include "debug_overlay_gl.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/debug_overlay.h"
#include "gl_api.h"
#include "imgui_backend/imgui_impl_opengl3.h"
#include "imgui_backend/imgui_impl_sdl.h"

namespace engine::render_internal {
namespace {

// [SECTION] Events -----------------------------------------------------------------------------------------

bool gImGuiRunning = false;

// SDL calls an event watch as events enter the queue and ignores its return value, so the game
// still receives each event, F1 included.
int OnSdlEvent(void*, SDL_Event* e) {
    // Key repeats are skipped, or holding F1 would flip the overlay on and off for as long as the
    // key is down.
    if (e->type == SDL_KEYDOWN && !e->key.repeat && e->key.keysym.sym == SDLK_F1)
        DebugOverlay::Get().Toggle();
    // The backend needs a live ImGui context, which exists only between the first visible Draw and
    // Shutdown. Toggling comes first, so visibility is tested after the F1 press has taken effect.
    if (gImGuiRunning && DebugOverlay::Get().visible()) ImGui_ImplSDL2_ProcessEvent(e);
    return 1;
}

// [SECTION] Panel ------------------------------------------------------------------------------------------

class ImGuiPanel final : public DebugPanel {
public:
    // TextUnformatted takes the string as it is, so a percent sign in a page's text is not read as
    // a format.
    void Text(const std::string& text) override { ImGui::TextUnformatted(text.c_str()); }
    void LabelValue(const std::string& label, const std::string& value) override {
        ImGui::TextDisabled("%s", label.c_str());
        // The value starts at a fixed 160 pixels from the window's left edge, so the values of
        // successive rows line up in a column.
        ImGui::SameLine(160);
        ImGui::TextUnformatted(value.c_str());
    }
    bool Button(const std::string& label) override { return ImGui::Button(label.c_str()); }
    // ImGui writes through the reference and returns true only in the frame the user changes the
    // value; the slider and drag below work the same way.
    bool Checkbox(const std::string& label, bool& value) override {
        return ImGui::Checkbox(label.c_str(), &value);
    }
    bool SliderFloat(const std::string& label, float& value, float min, float max) override {
        return ImGui::SliderFloat(label.c_str(), &value, min, max);
    }
    bool DragInt(const std::string& label, int& value, int min, int max) override {
        // At speed 1.0 one pixel of dragging is one unit. ImGui treats min >= max as no bounds at
        // all.
        return ImGui::DragInt(label.c_str(), &value, 1.0f, min, max);
    }
    void Separator() override { ImGui::Separator(); }
    void SameLine() override { ImGui::SameLine(); }
    bool Section(const std::string& label) override {
        return ImGui::CollapsingHeader(label.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    }
};

// [SECTION] Inspector --------------------------------------------------------------------------------------

void ObjectTree(GameObject& g) {
    // Every node below uses the same ID string, "node", so the instance ID on the stack is what
    // tells objects apart, even those that share a name.
    ImGui::PushID(g.GetInstanceID());
    const bool leaf = g.children().empty();
    // With OpenOnArrow a single click on the label does not unfold the node, which leaves that
    // click free to select the object.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf;
    if (DebugOverlay::Get().selected() == &g) flags |= ImGuiTreeNodeFlags_Selected;
    if (!g.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.0f));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", g.name().c_str());
    if (!g.activeInHierarchy()) ImGui::PopStyleColor();
    // These queries refer to the last item submitted, so they must come before the children are
    // drawn. A click that only folds or unfolds the node does not change the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) DebugOverlay::Get().Select(&g);
    // TreePop is due only when TreeNodeEx returned true. A leaf returns true as well, so it takes
    // this path with an empty loop.
    if (open) {
        for (size_t i = 0; i < g.children().size(); ++i) ObjectTree(*g.children()[i]);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// One reflected field: an editor when it can be set, its text otherwise.
void FieldRow(Component& c, const FieldInfo& f) {
    // The accessors take a void pointer, which carries no type, so the component is converted to
    // its Object base first; get and set then receive the same address.
    void* self = static_cast<Object*>(&c);
    const Value v = f.get(self);
    const char* label = f.name.c_str();
    if (!f.set) {
        ImGui::TextDisabled("%s", label);
        ImGui::SameLine(170);
        ImGui::TextUnformatted(v.ToString().c_str());
        return;
    }
    // Each case edits a local copy and calls set only in a frame where the widget reports a
    // change, so an untouched field never runs its setter.
    switch (v.kind()) {
        case Value::Kind::Bool: {
            bool b = v.AsBool();
            if (ImGui::Checkbox(label, &b)) f.set(self, Value::Bool(b));
            break;
        }
        case Value::Kind::Int: {
            int i = static_cast<int>(v.AsInt());
            if (ImGui::DragInt(label, &i)) f.set(self, Value::Int(i));
            break;
        }
        case Value::Kind::Float: {
            float x = static_cast<float>(v.AsFloat());
            if (ImGui::DragFloat(label, &x, 0.05f)) f.set(self, Value::Float(x));
            break;
        }
        case Value::Kind::String: {
            std::string s = v.AsString();
            // The setter runs once, on Enter, and not for each key typed. Text abandoned without
            // Enter is lost, because s is read from the field again in the next frame.
            if (ImGui::InputText(label, &s, ImGuiInputTextFlags_EnterReturnsTrue))
                f.set(self, Value::String(s));
            break;
        }
        case Value::Kind::Vector: {
            Vector4 x = v.AsVector();
            bool changed = false;
            // DragFloatN edits N consecutive floats starting at x.x. Ten pixels of dragging move a
            // component by 0.5 with two or three dimensions and by 0.2 with four; for other
            // dimensions no widget is drawn and changed stays false.
            if (v.dims() == 2) changed = ImGui::DragFloat2(label, &x.x, 0.05f);
            if (v.dims() == 3) changed = ImGui::DragFloat3(label, &x.x, 0.05f);
            if (v.dims() == 4) changed = ImGui::DragFloat4(label, &x.x, 0.02f);
            if (changed) f.set(self, Value::Vector(x, v.dims()));
            break;
        }
        case Value::Kind::Enum: {
            const EnumInfo* e = v.enumType();
            // A value that has no name in the enum gives a null pointer here, and the combo then
            // shows "?" until a named value is picked.
            const std::string* current = e ? e->NameOf(v.AsInt()) : nullptr;
            if (e && !e->values.empty() && ImGui::BeginCombo(label, current ? current->c_str() : "?")) {
                for (const auto& [name, value] : e->values)
                    if (ImGui::Selectable(name.c_str(), value == v.AsInt()))
                        f.set(self, Value::Enum(e, value));
                ImGui::EndCombo();
            } else if (!e || e->values.empty()) {
                // Only enums without a list of names are edited as a plain number. BeginCombo also
                // returns false while its popup is closed, so the condition is tested again to
                // keep this editor from appearing beside a closed combo.
                int i = static_cast<int>(v.AsInt());
                if (ImGui::DragInt(label, &i)) f.set(self, Value::Enum(e, i));
            }
            break;
        }
        default:
            ImGui::TextDisabled("%s", label);
            ImGui::SameLine(170);
            ImGui::TextUnformatted(v.ToString().c_str());
            // Kinds without an editor are shown as text. When the value refers to a game object or
            // a component, a button jumps to it; a component selects the object that owns it.
            // dynamic_cast of a null pointer gives null, so an empty reference gets no button.
            if (auto* target = dynamic_cast<GameObject*>(v.asObject())) {
                ImGui::SameLine();
                if (ImGui::SmallButton("select")) DebugOverlay::Get().Select(target);
            } else if (auto* comp = dynamic_cast<Component*>(v.asObject())) {
                ImGui::SameLine();
                if (ImGui::SmallButton("select")) DebugOverlay::Get().Select(comp->gameObject());
            }
            break;
    }
}

void Inspector() {
    if (ImGui::BeginChild("tree", ImVec2(0, 180), true)) {
        for (Scene* s : Engine::Current().loadedScenes()) {
            if (s->roots().empty()) continue;
            if (ImGui::TreeNodeEx(s->name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                for (size_t i = 0; i < s->roots().size(); ++i) ObjectTree(*s->roots()[i]);
                ImGui::TreePop();
            }
        }
    }
    // EndChild is required whatever BeginChild returned, unlike TreePop and EndCombo, which are
    // called only after a true result.
    ImGui::EndChild();
    // The selection is read after the tree is drawn, so an object clicked in this frame is already
    // the one shown below.
    GameObject* g = DebugOverlay::Get().selected();
    if (!g) {
        ImGui::TextDisabled("Click an object to inspect it.");
        return;
    }
    ImGui::Text("%s", g->Path().c_str());
    // The checkbox edits the object's own flag, while the tree greys by activeInHierarchy. An
    // object can therefore be ticked here and still be grey above.
    bool active = g->activeSelf();
    if (ImGui::Checkbox("active", &active)) g->SetActive(active);
    ImGui::SameLine();
    ImGui::TextDisabled("tag %s, layer %d", g->tag().c_str(), g->layer());
    for (size_t i = 0; i < g->components().size(); ++i) {
        Component& c = *g->components()[i];
        if (!c.alive()) continue;
        // The index keeps two components of the same type apart, since their headers carry the
        // same label.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::CollapsingHeader(c.GetType().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // Own fields first, then those of each base class.
            for (const TypeInfo* t = &c.GetType(); t; t = t->base) {
                for (const FieldInfo& f : t->fields) {
                    // The field name goes on the ID stack because several reference fields of one
                    // component can each draw a button labelled "select".
                    ImGui::PushID(f.name.c_str());
                    FieldRow(c, f);
                    ImGui::PopID();
                }
            }
        }
        ImGui::PopID();
    }
}

// [SECTION] Window -----------------------------------------------------------------------------------------

void OverlayWindow(const RenderStats& stats) {
    // FirstUseEver applies position and size only while ImGui has no stored state for the window,
    // so the user can move and resize it afterwards.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440, 600), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    if (!ImGui::Begin("Debug (F1)")) {
        // Begin returns false when the window is collapsed, and End must still be called; the
        // early return saves building the contents.
        ImGui::End();
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    Engine& engine = Engine::Current();
    // Framerate is ImGui's running average, so both numbers are smoothed: 50 fps reads as 20.00
    // ms. Zero is caught before the division.
    ImGui::Text("%.1f fps, %.2f ms per frame", io.Framerate,
                io.Framerate > 0 ? 1000.0f / io.Framerate : 0.0f);
    ImGui::Text("scene %s, game time %.1f s, time scale %.2f", engine.activeScene().name().c_str(),
                static_cast<double>(Time::time()), static_cast<double>(Time::timeScale()));
    ImGui::Text("objects %zu, routines %zu", engine.objectCount(), engine.routineCount());
    ImGui::Text("renderers %d (%d visible), cameras %d", stats.renderers, stats.visibleRenderers,
                stats.cameras);
    ImGui::Text("draw calls %d, instances %d, triangles %d, particles %d, ui quads %d", stats.drawCalls,
                stats.instances, stats.triangles, stats.particles, stats.uiQuads);
    if (ImGui::CollapsingHeader("Objects by tag")) {
        // The counts are gathered anew in each frame the header is open, and the ordered map lists
        // the tags alphabetically so that the rows do not jump about.
        std::map<std::string, int> byTag;
        GameObject::ForEachObject([&](GameObject& g) {
            if (g.activeInHierarchy() && g.tag() != "Untagged") ++byTag[g.tag()];
            return true;
        });
        if (byTag.empty()) ImGui::TextDisabled("no tagged objects");
        for (const auto& [tag, n] : byTag) ImGui::BulletText("%s: %d", tag.c_str(), n);
    }
    if (ImGui::BeginTabBar("pages")) {
        if (ImGui::BeginTabItem("Inspector")) {
            Inspector();
            ImGui::EndTabItem();
        }
        ImGuiPanel panel;
        // BeginTabItem is true only for the selected tab, so only that page's drawing code runs.
        for (const std::string& name : DebugOverlay::Get().pageNames()) {
            if (ImGui::BeginTabItem(name.c_str())) {
                DebugOverlay::Get().DrawPage(name, panel);
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
    }
    ImGui::End();
}

}  // namespace

void DebugOverlayGl::Listen() {
    // Draw calls this every frame. A second watch would toggle twice for each F1 press and so
    // cancel it out.
    if (listening_) return;
    SDL_AddEventWatch(OnSdlEvent, nullptr);
    listening_ = true;
}

void DebugOverlayGl::Draw(void* sdlWindow, void* context, unsigned fbo, int width, int height,
                          const RenderStats& stats) {
    // Listening starts even while the overlay is hidden; otherwise F1 could never open it.
    if (sdlWindow) Listen();
    if (!DebugOverlay::Get().visible() || !sdlWindow) return;
    if (!started_) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        // Without a file name ImGui neither reads nor writes its settings file, so the window
        // layout starts afresh in each run.
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), context);
        // The backend picks its shaders and leaves out what ES lacks by this version line.
        ImGui_ImplOpenGL3_Init(ContextIsGles() ? "#version 300 es" : "#version 330 core");
        window_ = sdlWindow;
        started_ = true;
        gImGuiRunning = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    // Both backends begin their frame before ImGui::NewFrame, because the SDL one fills in the
    // display size, elapsed time and mouse state that NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Offscreen windows report no size of their own: the frame's size is the display.
    ImGuiIO& io = ImGui::GetIO();
    if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) {
        // A 1280 x 720 frame gives a display of 1280 x 720 at scale 1, so one ImGui unit is one
        // pixel of the frame buffer.
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DisplayFramebufferScale = ImVec2(1, 1);
    }
    ImGui::NewFrame();
    OverlayWindow(stats);
    ImGui::Render();
    // Text input is reported rather than ImGui's general keyboard capture, so the keyboard is
    // claimed only while a text field is being edited.
    DebugOverlay::Get().SetCaptures(io.WantCaptureMouse, io.WantTextInput);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlayGl::Shutdown(bool contextAlive) {
    // The watch goes first, so no event can reach ImGui while it is being taken down. A second
    // call finds both flags false and does nothing, which lets the destructor call this again
    // after an explicit shutdown.
    if (listening_) SDL_DelEventWatch(OnSdlEvent, nullptr);
    listening_ = false;
    if (!started_) return;
    gImGuiRunning = false;
    started_ = false;
    // Without the context (and SDL video) the backends cannot clean up: the ImGui state is left to the
    // end of the program.
    if (!contextAlive) return;
    // The backends keep their data in the ImGui context, so they are shut down before it is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

}  // namespace engine::render_internal
