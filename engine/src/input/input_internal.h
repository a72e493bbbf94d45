// Frame steps of the input module's parts that Input::BeginFrame and Input::Reset call (not public API).
#pragma once

namespace engine::input_internal {

// Applies queued finger events and the mouse finger after the keys and the mouse of the frame are frozen.
void ApplyTouches(float unscaledDeltaTime);
// Forgets every finger and queued finger event and turns the mouse finger off.
void ResetTouches();

}  // namespace engine::input_internal
