// UIFader: the beat-'em-up kit's full-screen fader. It owns a CanvasGroup over the whole screen and fades its
// alpha on real time (menus fade in while the game is paused or slowed); an opaque fader hides the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

namespace pkg {

class UIFader : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;  // empty: the CanvasGroup on this object, found when first needed

    // Fades from `from` to `to` alpha over `seconds` of real time after `delay` real seconds; a new fade
    // replaces a running one. The object switches itself off once a fade to 0 is done.
    void Fade(float from, float to, float seconds, float delay = 0.0f);
    void FadeIn(float seconds, float delay = 0.0f) { Fade(1.0f, 0.0f, seconds, delay); }   // screen appears
    void FadeOut(float seconds, float delay = 0.0f) { Fade(0.0f, 1.0f, seconds, delay); }  // screen goes dark
    bool fading() const { return fading_; }

private:
    engine::Routine Run(float from, float to, float seconds, float delay);
    engine::CanvasGroup* Group();
    engine::RoutineHandle routine_;
    bool fading_ = false;
};

REFLECT_OUT_OF_LINE(UIFader, FIELD(group), OP(FadeIn), OP(FadeOut))

}  // namespace pkg
