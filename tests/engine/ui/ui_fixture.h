// Shared set-up of the UI tests: an engine, a 1280 x 720 screen, a clean input state and helpers that build
// UI objects and press the mouse.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "support/test_support.h"

namespace engine::ui_test {

constexpr float kFrame = 1.0f / 60.0f;

class UITest : public ::testing::Test {
protected:
    UITest() {
        Input::Reset();
        Canvas::SetScreenSize(1280, 720);
    }
    ~UITest() override {
        Input::Reset();
        Canvas::SetScreenSize(1280, 720);
    }

    // A root canvas (default scaler) named `name`.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* g = CreateUIObject(name, nullptr);
        Canvas* c = g->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        Canvas::ForceUpdateCanvases();
        return c;
    }
    // An element anchored at `anchor` (fractions of the parent) with its centre at anchoredPosition.
    static RectTransform* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                                  Vector2 anchoredPosition = Vector2(0.0f)) {
        GameObject* g = CreateUIObject(name, parent);
        auto* rt = static_cast<RectTransform*>(g->transform());
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    // A button with an image, counting its clicks into `clicks`.
    static Button* MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                              int* clicks, Vector2 anchoredPosition = Vector2(0.0f)) {
        RectTransform* rt = Element(name, parent, anchor, size, anchoredPosition);
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick += [clicks] { ++*clicks; };
        return b;
    }
    // A mouse click at a screen point over two frames (press, then release), as a person does it.
    void MouseClick(Vector2 p) {
        Input::QueueMousePosition(p);
        Input::QueueMouseButton(0, true);
        engine_.Step(kFrame);
        Input::QueueMouseButton(0, false);
        engine_.Step(kFrame);
    }
    static Vector2 Centre(const RectTransform* rt) { return rt->WorldRect().center(); }

    testing_support::LogCapture log_;
    Engine engine_;
};

}  // namespace engine::ui_test
