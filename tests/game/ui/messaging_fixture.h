// A small master canvas for the messaging tests: a canvas with the messaging system and panels of known
// sizes and placements, built at a chosen screen size, and helpers to run frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "game/ui/ubex_messaging_system.h"
#include "game/ui/ubex_ui_panel.h"
#include "support/test_support.h"

namespace messaging_test {

constexpr float kFrame = 1.0f / 60.0f;

struct PanelDef {
    std::string name = "Panel";
    engine::Vector2 size{200.0f, 100.0f};  // canvas units
    engine::Vector2 position{0.0f};        // anchored position from the canvas centre, canvas units
    PlacementLocation from = PlacementLocation::Top;
    PlacementLocation to = PlacementLocation::Middle;
    float xOffset = 0.0f, yOffset = 0.0f;  // shares of the screen
    float initialScale = 1.0f, endScale = 1.0f;
    float startAlpha = 1.0f, endAlpha = 1.0f;
    float duration = 0.5f;
    UBEXUIMessageType type = UBEXUIMessageType::panelMessage;
    int priority = 0;
    bool labels = true;    // "heading" and "content"
    bool buttons = false;  // "ok" and "close", each with a label of the same name
};

class MessagingFixture : public ::testing::Test {
protected:
    ~MessagingFixture() override { engine::Canvas::SetScreenSize(1280, 720); }

    // The master canvas on a screen of that size (before any panel is added).
    void MakeCanvas(int width = 1280, int height = 720) {
        engine::Canvas::SetScreenSize(width, height);
        canvas = engine::CreateUIObject("MasterCanvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        system = canvas->AddComponent<UbexMessagingSystem>();
    }

    UBEXUIPanel* AddPanel(const PanelDef& def, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = engine::CreateUIObject(def.name, parent ? parent : canvas);
        auto* rt = static_cast<engine::RectTransform*>(g->transform());
        rt->SetSizeDelta(def.size);
        rt->SetAnchoredPosition(def.position);
        g->AddComponent<engine::Image>();
        g->AddComponent<engine::CanvasGroup>();
        if (def.labels) {
            Child(g, "heading")->AddComponent<engine::Text>();
            Child(g, "content")->AddComponent<engine::Text>();
        }
        if (def.buttons) {
            for (const char* name : {"ok", "close"}) {
                engine::GameObject* b = Child(g, name);
                static_cast<engine::RectTransform*>(b->transform())->SetSizeDelta({80.0f, 40.0f});
                static_cast<engine::RectTransform*>(b->transform())
                    ->SetAnchoredPosition({name[0] == 'o' ? -50.0f : 50.0f, -30.0f});
                b->AddComponent<engine::Image>();
                b->AddComponent<engine::Button>();
                Child(b, name)->AddComponent<engine::Text>()->raycastTarget = false;
            }
        }
        auto* p = g->AddComponent<UBEXUIPanel>();
        p->initialPlacement = def.from;
        p->finalPlacement = def.to;
        p->xOffset = def.xOffset;
        p->yOffset = def.yOffset;
        p->initialScale = def.initialScale;
        p->endScale = def.endScale;
        p->startAlpha = def.startAlpha;
        p->endAlpha = def.endAlpha;
        p->transitionDuration = def.duration;
        p->messageType = def.type;
        p->currentlyShowingMessagePriority = def.priority;
        return p;
    }

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return engine::CreateUIObject(name, parent);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    void Seconds(float seconds) { engine.RunFor(seconds, kFrame); }

    static engine::Vector2 Position(UBEXUIPanel* p) { return engine::Vector2(p->transform()->position()); }
    static std::string Heading(UBEXUIPanel* p) { return p->headingText ? p->headingText->text : "<none>"; }
    static std::string Content(UBEXUIPanel* p) { return p->contentText ? p->contentText->text : "<none>"; }

    testing_support::LogCapture log;
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    UbexMessagingSystem* system = nullptr;
};

}  // namespace messaging_test
