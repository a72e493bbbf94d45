// Small builders for the start-up screens (consent, splash, the plain main menu): a canvas, full-screen
// panels, labels, buttons and a progress bar, laid out against the 1280 x 720 reference canvas.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/types.h"
#include "engine/ui/ui.h"

namespace scenes::start_ui {

// A root screen canvas.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A panel filling its parent, in a plain colour.
engine::GameObject* MakePanel(const std::string& name, engine::GameObject* parent, engine::Color color);
// A centred element of `size` at `position` (canvas units from the parent's centre).
engine::RectTransform* MakeElement(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 position, engine::Vector2 size);
// A centred label.
engine::Text* MakeLabel(const std::string& name, engine::GameObject* parent, const std::string& text,
                        int fontSize, engine::Vector2 position, engine::Vector2 size,
                        engine::Color color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
// A button with a coloured face and a label child named "Text".
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& label,
                           engine::Vector2 position, engine::Vector2 size = engine::Vector2(240.0f, 64.0f));
// A horizontal bar 0..1 whose fill grows from the left.
engine::Slider* MakeProgressBar(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                engine::Vector2 size);

}  // namespace scenes::start_ui
