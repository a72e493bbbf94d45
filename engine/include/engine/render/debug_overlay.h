// DebugOverlay: the in-game debug window (F1): frame time, object counts by tag, the active scene, draw
// counters, an inspector that shows and edits the reflected fields of any object's components, and one page
// per subsystem that adds one. Pages draw through DebugPanel, so modules need no GUI library of their own.
// Drawn with Dear ImGui after the frame when a GL context exists; its state works headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;

// The widgets a page can use. Each call adds one line (or item) to the page; the bool results are true on
// the frame the user changed or clicked something.
class DebugPanel {
public:
    virtual ~DebugPanel() = default;
    virtual void Text(const std::string& text) = 0;
    virtual void LabelValue(const std::string& label, const std::string& value) = 0;
    virtual bool Button(const std::string& label) = 0;
    virtual bool Checkbox(const std::string& label, bool& value) = 0;
    virtual bool SliderFloat(const std::string& label, float& value, float min, float max) = 0;
    virtual bool DragInt(const std::string& label, int& value, int min, int max) = 0;
    virtual void Separator() = 0;
    virtual void SameLine() = 0;
    // A foldable section; draw its content only when it returns true.
    virtual bool Section(const std::string& label) = 0;
};

class DebugOverlay {
public:
    using Page = std::function<void(DebugPanel&)>;

    static DebugOverlay& Get();  // the one of the program

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

    // A page shown as a tab of the overlay; a second page of the same name replaces the first.
    void AddPage(const std::string& name, Page page);
    void RemovePage(const std::string& name);
    std::vector<std::string> pageNames() const;
    // Runs one page (false when there is none of that name), or every page in a section of its own, against
    // `panel` (the overlay draws the page of the open tab each frame; tests can pass a panel of their own).
    bool DrawPage(const std::string& name, DebugPanel& panel) const;
    void DrawPages(DebugPanel& panel) const;

    // True while the open overlay is under the mouse or edits text (from the last drawn frame), so game input
    // routing can leave those clicks and keys to it.
    bool capturesMouse() const { return visible_ && capturesMouse_; }
    bool capturesKeyboard() const { return visible_ && capturesKeyboard_; }
    void SetCaptures(bool mouse, bool keyboard) { capturesMouse_ = mouse, capturesKeyboard_ = keyboard; }

    // The object the inspector shows (nullptr: none).
    GameObject* selected() const { return selected_.get(); }
    void Select(GameObject* object);

private:
    bool visible_ = false;
    bool capturesMouse_ = false, capturesKeyboard_ = false;
    std::vector<std::pair<std::string, Page>> pages_;
    Ref<GameObject> selected_;
};

}  // namespace engine
