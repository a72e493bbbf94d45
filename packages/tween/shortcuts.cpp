// Tween shortcuts: accessors of engine objects wrapped into tweens targeting those objects.
#include "packages/tween/shortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"

namespace pkg {
namespace {

using engine::Vector2;
using engine::Vector3;

// Turns a getter and setter pair into a value tween that belongs to the target. The type of the
// end value decides V, and the explicit std::function conversions let that type pick the matching
// overload of Tween::To, which bare lambdas could not do.
template <class G, class S, class V>
Tween Targeted(const engine::Object* target, G get, S set, V to, float duration) {
    // The callers' lambdas hold a raw pointer but do not run before the tween starts, so a null
    // object is caught here in time. The empty tween returned takes further settings without
    // effect, so chained calls need no check.
    if (!target) {
        engine::Debug::LogError("Tween: a shortcut on a missing object is ignored");
        return {};
    }
    // With the target set, Goto ends the tween once the object is destroyed, before it would call
    // the getter or setter on the dangling pointer.
    return Tween::To(std::function<V()>(get), std::function<void(V)>(set), to, duration).SetTarget(target);
}

// Turns by slerp between quaternions instead of tweening three angles. The loop number is ignored,
// so Incremental loops repeat the same turn, and SetRelative and SetSnapping do nothing here
// because value tweens alone read them.
Tween Rotation(engine::Transform* t, Vector3 euler, float duration, bool local) {
    if (!t) {
        engine::Debug::LogError("Tween: a rotation of a missing transform is ignored");
        return {};
    }
    // Shared by the two lambdas below: the first fills it when the tween starts, the second reads
    // it at each step. A rotation changed during a delay is therefore taken into account.
    auto from = std::make_shared<engine::Quaternion>();
    const engine::Quaternion to = engine::Euler(euler);
    return Tween::Custom(
               duration, [t, from, local] { *from = local ? t->localRotation() : t->rotation(); },
               [t, from, to, local](float share, int) {
                   // A quaternion and its negative are the same rotation, so the sign nearer to
                   // the start is used. From no rotation to 270 degrees the dot product is
                   // cos(135) = -0.71, the end is negated, and the turn goes 90 degrees the other
                   // way.
                   const engine::Quaternion q = glm::slerp(*from, glm::dot(*from, to) < 0 ? -to : to, share);
                   local ? t->SetLocalRotation(q) : t->SetRotation(q);
               })
        .SetTarget(t);
}

// A shake of a Vector3 read and written through accessors, around the value it starts from.
Tween Shake(const engine::Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
            const ShakeParams& params, bool snapping) {
    if (!target) {
        engine::Debug::LogError("Tween: a shake of a missing object is ignored");
        return {};
    }
    // Start value and path have to outlive this call and be seen by both lambdas, hence the shared
    // state.
    struct State {
        Vector3 start{0.0f};
        std::vector<Vector3> path;
    };
    auto st = std::make_shared<State>();
    // Drawn when the shake is created, while the path is built when it starts. The start function
    // runs once per tween, so all loops of a shake replay the same path.
    const uint32_t seed = engine::Random::NextUInt();
    return Tween::Custom(
               params.duration,
               [st, get, params, seed] {
                   // Read at the start and not at creation, so a shake that waits for a delay or
                   // its turn in a sequence swings around the value found then.
                   st->start = get();
                   st->path = ShakePath(params, seed);
               },
               [st, set, snapping](float share, int) {
                   // The offset is added to the stored start, not to the current value, so jolts
                   // do not pile up from step to step.
                   Vector3 v = st->start + ShakeOffset(st->path, share);
                   if (share >= 1.0f) v = st->start;  // exactly home, whatever the rounding
                   // Rounds the sum rather than the offset, so the value written is in whole units
                   // even when the start is not.
                   if (snapping) v = glm::round(v);
                   set(v);
               })
        .SetTarget(target)
        .SetEase(Ease::Linear);
}

}  // namespace

// Snapping is left to the tween core, which rounds the value just before the setter gets it; the
// unrounded progress is kept.
Tween DOMove(engine::Transform* t, Vector3 to, float duration, bool snapping) {
    return Targeted(
               t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration)
        .SetSnapping(snapping);
}

Tween DOLocalMove(engine::Transform* t, Vector3 to, float duration, bool snapping) {
    return Targeted(
               t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
               duration)
        .SetSnapping(snapping);
}

// Runs through Targeted, so SetRelative adds the given scale to the starting one instead of
// multiplying: 2 with a relative 0.5 ends at 2.5.
Tween DOScale(engine::Transform* t, Vector3 to, float duration) {
    return Targeted(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

Tween DOScale(engine::Transform* t, float to, float duration) { return DOScale(t, Vector3(to), duration); }

Tween DORotate(engine::Transform* t, Vector3 euler, float duration) {
    return Rotation(t, euler, duration, false);
}
Tween DOLocalRotate(engine::Transform* t, Vector3 euler, float duration) {
    return Rotation(t, euler, duration, true);
}

Tween DOAnchorPos(engine::RectTransform* rt, Vector2 to, float duration, bool snapping) {
    return Targeted(
               rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
               to, duration)
        .SetSnapping(snapping);
}

Tween DOSizeDelta(engine::RectTransform* rt, Vector2 to, float duration, bool snapping) {
    return Targeted(
               rt, [rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, to, duration)
        .SetSnapping(snapping);
}

Tween DOFade(engine::CanvasGroup* group, float alpha, float duration) {
    return Targeted(
        group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha, duration);
}

// Reads and writes the alpha alone, so red, green and blue may be changed by others meanwhile.
// DOColor writes all four channels, so the two running together on one graphic overwrite each
// other's alpha.
Tween DOFade(engine::Graphic* graphic, float alpha, float duration) {
    return Targeted(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float v) { graphic->color.a = v; }, alpha,
        duration);
}

Tween DOColor(engine::Graphic* graphic, engine::Color to, float duration) {
    return Targeted(
        graphic, [graphic] { return graphic->color; }, [graphic](engine::Vector4 v) { graphic->color = v; },
        to, duration);
}

Tween DOFillAmount(engine::Image* image, float to, float duration) {
    return Targeted(
        image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, to,
        duration);
}

// Rewrites the text as a growing prefix of the full string at each step, so changes made to it by
// others in the meantime are lost.
Tween DOText(engine::Text* text, std::string to, float duration) {
    if (!text) {
        engine::Debug::LogError("Tween: typing into a missing text is ignored");
        return {};
    }
    // Code point boundaries, so a share of the time shows whole characters.
    std::vector<size_t> ends;
    // The loop has no increment of its own: NextCodePoint moves i past one character, and i is
    // then that character's end in bytes. In UTF-8 an "a" followed by a two-byte letter gives the
    // ends 1 and 3.
    for (size_t i = 0; i < to.size();) {
        engine::Font::NextCodePoint(to, i);
        ends.push_back(i);
    }
    return Tween::Custom(
               duration, [text] { text->text.clear(); },
               [text, to, ends](float share, int) {
                   // The small addition keeps a product such as 2.99999 from hiding a character
                   // that is due. With 10 characters and a share of 0.35, n is 3 and the text is
                   // cut at ends[2]. An empty string gives n = 0, so ends is not indexed.
                   const size_t n = size_t(std::floor(share * float(ends.size()) + 1e-4f));
                   text->text = n == 0 ? std::string() : to.substr(0, ends[std::min(n, ends.size()) - 1]);
               })
        .SetTarget(text)
        .SetEase(Ease::Linear);
}

Tween DOValue(engine::Slider* slider, float to, float duration) {
    return Targeted(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, to,
        duration);
}

Tween DONormalizedPos(engine::ScrollRect* scroll, Vector2 to, float duration) {
    return Targeted(
        scroll, [scroll] { return scroll->normalizedPosition(); },
        [scroll](Vector2 v) { scroll->SetNormalizedPosition(v); }, to, duration);
}

Tween DOVerticalNormalizedPos(engine::ScrollRect* scroll, float to, float duration) {
    return Targeted(
        scroll, [scroll] { return scroll->verticalNormalizedPosition(); },
        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, to, duration);
}

Tween DOHorizontalNormalizedPos(engine::ScrollRect* scroll, float to, float duration) {
    return Targeted(
        scroll, [scroll] { return scroll->horizontalNormalizedPosition(); },
        [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, to, duration);
}

Tween DOShakePosition(engine::Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    // The braces fill ShakeParams in the order of its fields, so reordering that struct would mix
    // up the values in these calls.
    return Shake(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
        {duration, strength, vibrato, randomness, fadeOut}, snapping);
}

Tween DOShakePosition(engine::Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    return DOShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween DOShakeRotation(engine::Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    // Shake logs and returns before it touches the empty accessors.
    if (!t) return Shake(nullptr, {}, {}, {}, false);
    // Offsets are Euler angles applied on top of the starting rotation.
    auto start = std::make_shared<engine::Quaternion>();
    // Shakes a vector of angles around zero instead of the rotation itself. The getter stores the
    // starting rotation on the side, and the setter multiplies the jolt onto it, so a jolt of zero
    // at the end gives the start back.
    auto tween = Shake(
        t,
        [t, start] {
            *start = t->localRotation();
            return Vector3(0.0f);
        },
        [t, start](Vector3 euler) { t->SetLocalRotation(*start * engine::Euler(euler)); },
        {duration, strength, vibrato, randomness, fadeOut}, false);
    return tween;
}

Tween DOShakeScale(engine::Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    // Jolts are added to the scale, not multiplied: a strength of 0.1 moves a scale of 2 between
    // 1.9 and 2.1 at most.
    return Shake(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
        {duration, strength, vibrato, randomness, fadeOut}, false);
}

Tween DOShakeAnchorPos(engine::RectTransform* rt, float duration, Vector2 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut) {
    // The 2D position travels as a Vector3 with z = 0. The strength in z is zero too, and z is
    // dropped again on writing.
    return Shake(
        rt, [rt] { return Vector3(rt->anchoredPosition(), 0.0f); },
        [rt](Vector3 v) { rt->SetAnchoredPosition(Vector2(v)); },
        {duration, Vector3(strength, 0.0f), vibrato, randomness, fadeOut}, snapping);
}

Tween MoveTo(engine::Transform* node, Vector3 target, float seconds, std::function<void()> onFinish) {
    // A null node gives no body and falls through to the second branch, where Targeted reports it;
    // onFinish is then not called. With a body, the tween's target is that body and not the node,
    // so Tween::Kill by object has to be given the Rigidbody.
    if (engine::Rigidbody* body = node ? node->GetComponent<engine::Rigidbody>() : nullptr) {
        // A body is moved by the physics step itself, so a kinematic one pushes what lies in its way.
        return Targeted(
                   body, [body] { return body->position(); }, [body](Vector3 v) { body->MovePosition(v); },
                   target, seconds)
            .SetEase(Ease::Linear)
            .SetUpdate(UpdateType::Fixed)
            .OnComplete(std::move(onFinish));
    }
    // Uses the same ease and update type as the body branch, so nodes with and without a body
    // given the same seconds stay in step.
    return Targeted(
               node, [node] { return node->position(); }, [node](Vector3 v) { node->SetPosition(v); }, target,
               seconds)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed)
        .OnComplete(std::move(onFinish));
}

}  // namespace pkg
