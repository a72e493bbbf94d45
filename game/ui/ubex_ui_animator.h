// UBEXUIAnimator: the placement and the show and hide animations of a message panel. A panel waits hidden
// at its initial placement (just outside a screen edge, or the centre) and slides, scales and fades to its
// final placement on real time, so it also moves while the game is paused; then it may play a short
// attention shake. Positions are screen pixels of the panel's centre, origin bottom-left.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/placement_location.h"
#include "game/ui/show_animation_type.h"
#include "game/ui/ubex_message_state.h"
#include "packages/tween/tween.h"

class UBEXUIAnimator : public engine::Component {
public:
    PlacementLocation initialPlacement = PlacementLocation::none;  // where the panel waits while hidden
    PlacementLocation finalPlacement = PlacementLocation::none;    // where it stands while shown
    ShowAnimationType currentShowAnim = ShowAnimationType::none;   // attention animation of this message
    UBEXMessageState messageState = UBEXMessageState::idle;
    // Offsets of the shown position: set up as fractions of the canvas height (y) and width (x), pixels
    // once the panel is initialised (0.05 = 5 % of the screen).
    float yOffset = 0.0f;
    float xOffset = 0.0f;
    float initialScale = 1.0f;        // uniform scale while hidden
    float endScale = 1.0f;            // uniform scale while shown
    float transitionDuration = 1.0f;  // seconds of real time for the show and the hide animations
    float startAlpha = 1.0f;          // group opacity while hidden
    float endAlpha = 1.0f;            // group opacity while shown
    // The panel's own rectangle; its size is in pixels once initialised (canvas units times the scale).
    engine::Rect imageRect;
    engine::Ref<engine::Canvas> myCanvas;          // the canvas at the root of the panel's hierarchy
    engine::Ref<engine::CanvasGroup> canvasGroup;  // faded by the animations
    engine::Vector2 initialPosition{0.0f};         // hidden position, pixels
    engine::Vector2 finalPosition{0.0f};           // shown position, pixels
    std::function<void()> tweenInCallBack;         // called when a show animation completes
    std::function<void()> tweenOutCallBack;        // called when a hide animation completes

    // The start-up step: takes the canvas, the rectangle and the group, then initialises the panel.
    void Start() override;
    // Works out both placements from the screen and hides the panel there.
    virtual void Init();
    // Idle at once: back to the hidden position, deactivated.
    virtual void resetPanel();
    // Animates out to the hidden placement, then calls `outFinishCallback`, goes idle and deactivates.
    virtual void hidePanel(std::function<void()> outFinishCallback);
    // Activates the panel and animates it in to the shown placement, then calls `inFinishCallback`, goes
    // to `showing` and plays the attention animation `endAnimType`.
    virtual void showPanel(ShowAnimationType endAnimType, std::function<void()> inFinishCallback);
    virtual void tweenInFinishCallBack();
    virtual void tweenOutFinishCallBack();

    void setInitialPositions();  // hidden position from initialPlacement; initial scale and opacity
    void setFinalPositions();    // shown position from finalPlacement, plus the offsets
    void runAppropriateTweenInFinishAnimation();

    // Runs the start-up now unless it has run (the messaging system calls it before a panel's first
    // message, so a message sent before the panel's Start is not undone by it).
    void EnsureStarted();
    bool started_up() const { return startedUp_; }
    // Scenario and inspector forms of the animations, without callbacks.
    void ShowNow(ShowAnimationType endAnimType) { showPanel(endAnimType, nullptr); }
    void HideNow() { hidePanel(nullptr); }

protected:
    // Step 1 of the start-up (shared by the message's own start-up).
    void AnimatorStartUp();

private:
    void KillMoveTweens();
    void StopAttention();
    // Works the placements out again when the screen changed size since they were computed.
    void FollowScreenSize();
    void ComputePlacements();

    bool startedUp_ = false;
    bool initialised_ = false;
    // What the scene set up, kept so a new screen size can be placed again: the offsets as fractions, the
    // rectangle in canvas units, and the panel's own anchored position.
    float xOffsetFraction_ = 0.0f, yOffsetFraction_ = 0.0f;
    engine::Vector2 designedSize_{0.0f};
    engine::Vector2 designedAnchoredPosition_{0.0f};
    engine::Vector2 placedForScreen_{0.0f};
    float placedForScale_ = 0.0f;
    engine::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    pkg::Tween move_, scale_, fade_, attention_;
};

REFLECT_OUT_OF_LINE(UBEXUIAnimator, FIELD(initialPlacement), FIELD(finalPlacement), FIELD(currentShowAnim),
                    FIELD(messageState), FIELD(yOffset), FIELD(xOffset), FIELD(initialScale), FIELD(endScale),
                    FIELD(transitionDuration), FIELD(startAlpha), FIELD(endAlpha),
                    PROP_RO(imageRect,
                            [](Self& a) {
                                return engine::Vector4(a.imageRect.x, a.imageRect.y, a.imageRect.width,
                                                       a.imageRect.height);
                            }),
                    FIELD(myCanvas), FIELD(canvasGroup), FIELD(initialPosition), FIELD(finalPosition),
                    OP(Init), OP(resetPanel), OP_NAMED("showPanel", ShowNow), OP_NAMED("hidePanel", HideNow),
                    OP(tweenInFinishCallBack), OP(tweenOutFinishCallBack), OP(setInitialPositions),
                    OP(setFinalPositions), OP(runAppropriateTweenInFinishAnimation))
