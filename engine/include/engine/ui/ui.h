// The UI module: retained widget trees under screen canvases, laid out, routed and drawn in the UI step of
// the frame (step 8, before rendering). Everything but the drawing works headless.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

class Engine;

// Adds the UI subsystem (and the input subsystem it reads) to the engine once; later calls do nothing.
// Every UI component calls it when created, so tests only need an Engine.
void InstallUI(Engine& engine);

// The UI step's drawing: on by default. Headless programs that never render may turn it off to save the
// work of filling the draw list (layout, routing and text measuring go on).
void SetUIDrawing(bool on);

}  // namespace engine
