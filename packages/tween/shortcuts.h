// Tween shortcuts for engine objects: moves, scales and turns of transforms, anchored positions and sizes
// of UI elements, fades of canvas groups and graphics, fills, colours, typed-in texts, scroll positions,
// shakes, and the physics-step MoveTo. Each one targets the object it changes, so destroying it ends the
// tween quietly, and each returns the tween for more settings.
#pragma once

#include <functional>
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "packages/tween/shake.h"
#include "packages/tween/tween.h"

namespace pkg {

// ---- Transforms (snapping rounds positions to whole units: pixels under a screen canvas)
Tween DOMove(engine::Transform* t, engine::Vector3 to, float duration, bool snapping = false);
Tween DOLocalMove(engine::Transform* t, engine::Vector3 to, float duration, bool snapping = false);
Tween DOScale(engine::Transform* t, engine::Vector3 to, float duration);
Tween DOScale(engine::Transform* t, float to, float duration);  // uniform
// To world (DORotate) or local (DOLocalRotate) Euler angles in degrees, the short way round.
Tween DORotate(engine::Transform* t, engine::Vector3 eulerDegrees, float duration);
Tween DOLocalRotate(engine::Transform* t, engine::Vector3 eulerDegrees, float duration);

// ---- UI elements
Tween DOAnchorPos(engine::RectTransform* rt, engine::Vector2 to, float duration, bool snapping = false);
Tween DOSizeDelta(engine::RectTransform* rt, engine::Vector2 to, float duration, bool snapping = false);
Tween DOFade(engine::CanvasGroup* group, float alpha, float duration);
Tween DOFade(engine::Graphic* graphic, float alpha, float duration);  // the colour's alpha
Tween DOColor(engine::Graphic* graphic, engine::Color to, float duration);
Tween DOFillAmount(engine::Image* image, float to, float duration);
// Types `to` in over the duration, character by character (replacing the text at the start).
Tween DOText(engine::Text* text, std::string to, float duration);
Tween DOValue(engine::Slider* slider, float to, float duration);
Tween DONormalizedPos(engine::ScrollRect* scroll, engine::Vector2 to, float duration);
Tween DOVerticalNormalizedPos(engine::ScrollRect* scroll, float to, float duration);
Tween DOHorizontalNormalizedPos(engine::ScrollRect* scroll, float to, float duration);

// ---- Shakes: local position, local rotation (strength in degrees per axis) or local scale, jolted around
// the value they start from and left exactly there at the end. Linear ease by default.
Tween DOShakePosition(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(engine::Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(engine::Transform* t, float duration, engine::Vector3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeAnchorPos(engine::RectTransform* rt, float duration, engine::Vector2 strength, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// ---- Physics steps: moves `node` in a straight line to `target` (world) over `seconds` of game time, one
// step per physics step (so it moves in step with bodies and stops while paused), then calls `onFinish`.
// A node with a Rigidbody is moved through Rigidbody::MovePosition (a kinematic body sweeps and pushes).
Tween MoveTo(engine::Transform* node, engine::Vector3 target, float seconds,
             std::function<void()> onFinish = {});

}  // namespace pkg
