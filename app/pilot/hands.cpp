// The pilot's hands and the scene checks its behaviours share (see behaviour.h).
#include "app/pilot/behaviour.h"

#include "app/form_log.h"
#include "app/object_paths.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace app::pilot {

// Made on the first Axis or Hold and then kept, so all that is held goes under one source, which
// LetGo clears at once.
int Hands::Source() {
    if (source_ < 0) source_ = engine::Input::NewVirtualSource();
    return source_;
}

namespace {

// Several objects may match the path: inactive ones and buttons not interactable are passed over
// and the first usable one wins, null if none.
engine::Button* ButtonAt(const std::string& path) {
    for (engine::GameObject* g : FindObjectsByPath(path)) {
        if (!g->activeInHierarchy()) continue;
        if (auto* b = g->GetComponent<engine::Button>(); b && b->interactable) return b;
    }
    return nullptr;
}

}  // namespace

bool Clickable(const std::string& path) { return ButtonAt(path) != nullptr; }

// False without a usable button and also when the click itself fails, which Journey takes as
// covered.
bool Hands::Click(const std::string& path) {
    engine::Button* b = ButtonAt(path);
    return b && b->SimulateClick();
}

void Hands::Axis(const char* name, float value) { engine::Input::SetVirtualAxis(name, value, Source()); }

void Hands::Hold(const char* name, bool held) { engine::Input::SetVirtualButton(name, held, Source()); }

void Hands::Press(const char* name) { engine::Input::PressButtonOnce(name); }

void Hands::LetGo() {
    // Still negative when nothing was ever held: no source is made just to be cleared.
    if (source_ >= 0) engine::Input::ClearVirtual(source_);
}

bool IsLevelScene(const std::string& scene) {
    return scene == "GamePlay" || scene == "DuskwebGamePlay" || scene == "GamePlay_Dask_New 2";
}

bool InLevel(const Frame& frame) {
    return IsLevelScene(frame.scene) && frame.inScene >= 1.0 && frame.forms.hasPlayer();
}

}  // namespace app::pilot
