// UBEXUIAnimator: placements from the screen size and the real-time show, hide and attention tweens.
#include "game/ui/ubex_ui_animator.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "packages/tween/shortcuts.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The root canvas of the panel's hierarchy (the nearest one above when the root has none).
engine::Canvas* RootCanvasOf(engine::GameObject& panel) {
    // The climb starts at the panel itself, so a panel without a parent counts as its own root.
    engine::GameObject* root = &panel;
    while (root->parent()) root = root->parent();
    if (auto* canvas = root->GetComponent<engine::Canvas>()) return canvas;
    return panel.GetComponentInParent<engine::Canvas>();
}

// Where a placement puts the centre of a w x h panel on a W x H screen: just outside the edge while
// hidden, just inside it while shown. `none` keeps `current`.
Vector2 PlacementPoint(PlacementLocation where, bool hidden, float W, float H, float w, float h,
                       Vector2 current) {
    // The point is the panel's centre, hence the half sizes. With H = 1080 and h = 100 the hidden
    // centre is at 1130, so the panel's lower edge touches the top of the screen, and the shown
    // centre is at 1030.
    const float top = hidden ? H + h / 2 : H - h / 2;
    const float bottom = hidden ? -h / 2 : h / 2;
    const float left = hidden ? -w / 2 : w / 2;
    const float right = hidden ? W + w / 2 : W - w / 2;
    switch (where) {
        case PlacementLocation::Top:
            return {W / 2, top};
        // In the corner cases only the vertical coordinate depends on `hidden`, so a corner panel
        // slides up or down and keeps its x.
        case PlacementLocation::TopLeft:
            return {w / 2, top};
        case PlacementLocation::TopRight:
            return {W - w / 2, top};
        case PlacementLocation::MiddleLeft:
            return {left, H / 2};
        case PlacementLocation::MiddleRight:
            return {right, H / 2};
        // The hidden and shown points are the same here, so without offsets only the scale and the
        // opacity can change during the transition.
        case PlacementLocation::Middle:
            return {W / 2, H / 2};
        case PlacementLocation::Bottom:
            return {W / 2, bottom};
        case PlacementLocation::BottomLeft:
            return {w / 2, bottom};
        case PlacementLocation::BottomRight:
            return {W - w / 2, bottom};
        case PlacementLocation::none:
            break;
    }
    return current;
}

}  // namespace

// ---- start-up
// ----------------------------------------------------------------------------------------------

void UBEXUIAnimator::AnimatorStartUp() {
    // Raised before Init runs, so a nested EnsureStarted during the start-up returns at once.
    startedUp_ = true;
    myCanvas = RootCanvasOf(*gameObject());
    if (!myCanvas)
        engine::Debug::LogError("UBEXUIAnimator: panel '" + gameObject()->Path() +
                                "' is not under a canvas; it keeps its own position");
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) imageRect = rt->rect();
    // May stay null; each use of the group tests it, and a panel without one moves and scales but
    // does not fade.
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void UBEXUIAnimator::Start() {
    // An early message may already have run the start-up through EnsureStarted. Running Init again
    // here would reset the panel and deactivate it in the middle of that message.
    if (startedUp_) return;
    AnimatorStartUp();
    Init();
}

void UBEXUIAnimator::EnsureStarted() {
    // Start is virtual, so a derived panel runs its own full start-up here, including its search
    // for labels and buttons.
    if (!startedUp_) Start();
}

void UBEXUIAnimator::Init() {
    if (!initialised_) {
        // What the scene set up; the placements are always worked out from these, so a second Init (or a new
        // screen size) never converts the offsets twice.
        initialised_ = true;
        xOffsetFraction_ = xOffset;
        yOffsetFraction_ = yOffset;
        designedSize_ = imageRect.size();
        // Has to be read before resetPanel below moves the panel to its hidden position, or the
        // designed place would be lost.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
            designedAnchoredPosition_ = rt->anchoredPosition();
        restRotation_ = transform()->localRotation();
    }
    // The order matters: this sets the screen size, the pixel size and the offsets that the next
    // two calls read, and resetPanel then needs the finished initialPosition.
    ComputePlacements();
    setInitialPositions();
    setFinalPositions();
    resetPanel();
}

void UBEXUIAnimator::ComputePlacements() {
    engine::Canvas* canvas = myCanvas.get();
    if (canvas) canvas->UpdateLayout();  // the canvas rectangle matches the screen before positions are read
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    const float W = canvas ? float(canvas->pixelWidth()) : 0.0f;
    const float H = canvas ? float(canvas->pixelHeight()) : 0.0f;

    // The panel's designed position, in pixels.
    Vector2 designed(transform()->position());
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
        // The panel is put at its designed anchored position just long enough to read where that
        // falls on the current screen, then put back, so a panel that is showing or moving is not
        // displaced.
        const Vector3 keep = rt->localPosition();
        rt->SetAnchoredPosition(designedAnchoredPosition_);
        designed = Vector2(rt->position());
        rt->SetLocalPosition(keep);
    }
    // Both positions start from the designed one, which is what a placement of `none` then keeps.
    initialPosition = finalPosition = designed;
    // Canvas units to pixels: a panel 400 units wide at a scale factor of 1.5 becomes 600 pixels.
    // PlacementPoint mixes this size with the pixel size of the screen, so both must be in the
    // same unit.
    imageRect.width = designedSize_.x * s;
    imageRect.height = designedSize_.y * s;
    yOffset = yOffsetFraction_ * H;
    // Worked out from the stored fraction, not from xOffset itself: 0.05 on a 1920 pixel canvas
    // gives 96, and gives 96 again on the next call.
    xOffset = xOffsetFraction_ * W;
    placedForScreen_ = Vector2(W, H);
    placedForScale_ = s;
}

void UBEXUIAnimator::FollowScreenSize() {
    engine::Canvas* canvas = myCanvas.get();
    if (!canvas || !initialised_) return;
    const Vector2 screen(float(canvas->pixelWidth()), float(canvas->pixelHeight()));
    // The scale factor is compared as well, because it can change while the pixel size stays the
    // same, and the panel's size in pixels depends on it.
    if (screen == placedForScreen_ && canvas->scaleFactor() == placedForScale_) return;
    ComputePlacements();
    // Calculated here rather than through setInitialPositions, which would also set the hidden
    // scale and opacity on a panel that may be visible.
    initialPosition = PlacementPoint(initialPlacement, true, screen.x, screen.y, imageRect.width,
                                     imageRect.height, initialPosition);
    setFinalPositions();
    // An idle panel must wait at the new edge so that its next show slides in from there. In any
    // other state the panel is left where it is, and the next tween carries it to the new target.
    if (messageState == UBEXMessageState::idle) transform()->SetPosition(Vector3(initialPosition, 0.0f));
}

void UBEXUIAnimator::setInitialPositions() {
    const float W = placedForScreen_.x, H = placedForScreen_.y;
    initialPosition =
        PlacementPoint(initialPlacement, true, W, H, imageRect.width, imageRect.height, initialPosition);
    transform()->SetLocalScale(Vector3(initialScale));
    if (canvasGroup) canvasGroup->alpha = startAlpha;
}

void UBEXUIAnimator::setFinalPositions() {
    const float W = placedForScreen_.x, H = placedForScreen_.y;
    // With a placement of `none` the offset is added to the current finalPosition, so
    // ComputePlacements must have reset that first; a second call on its own would add the offset
    // again.
    finalPosition =
        PlacementPoint(finalPlacement, false, W, H, imageRect.width, imageRect.height, finalPosition) +
        Vector2(xOffset, yOffset);
}

void UBEXUIAnimator::resetPanel() {
    // Tweens stop before the position is set, so none of them can pull the panel away again. No
    // finish callback is called from here.
    KillMoveTweens();
    StopAttention();
    messageState = UBEXMessageState::idle;
    transform()->SetPosition(Vector3(initialPosition, 0.0f));
    gameObject()->SetActive(false);
}

// ---- show and hide
// -----------------------------------------------------------------------------------------

void UBEXUIAnimator::showPanel(ShowAnimationType endAnimType, std::function<void()> inFinishCallback) {
    // The start-up ends by deactivating the panel and setting it idle, so it has to come before
    // the activation below. FollowScreenSize also comes before the state change, because it
    // repositions only an idle panel.
    EnsureStarted();
    FollowScreenSize();
    gameObject()->SetActive(true);
    currentShowAnim = endAnimType;
    messageState = UBEXMessageState::animatingIn;
    tweenInCallBack = std::move(inFinishCallback);

    // A new show replaces whatever moved the panel before, so only this animation's end counts (an older
    // hide finishing later would otherwise hide the new message).
    KillMoveTweens();
    StopAttention();
    engine::Transform* t = transform();
    // The completion handler tests this reference before using it, in case the animator is gone
    // when the tween ends.
    engine::Ref<UBEXUIAnimator> self(this);
    move_ = pkg::DOMove(t, Vector3(finalPosition, 0.0f), transitionDuration, true)
                .SetUpdate(true)
                .OnComplete([self] {
                    if (self) self->tweenInFinishCallBack();
                });
    // The three tweens share one duration, and only the move reports completion, so its end stands
    // for the end of the whole transition.
    scale_ = pkg::DOScale(t, endScale, transitionDuration).SetUpdate(true);
    if (canvasGroup) fade_ = pkg::DOFade(canvasGroup.get(), endAlpha, transitionDuration).SetUpdate(true);
}

void UBEXUIAnimator::hidePanel(std::function<void()> outFinishCallback) {
    EnsureStarted();
    FollowScreenSize();
    tweenOutCallBack = std::move(outFinishCallback);
    // From here on UBEXUIMessage ignores button presses, which keeps a message from being answered
    // twice.
    messageState = UBEXMessageState::animatingOut;

    // The attention shake keeps running while the panel leaves.
    KillMoveTweens();
    engine::Transform* t = transform();
    engine::Ref<UBEXUIAnimator> self(this);
    // Starts from wherever the panel is now, so a hide requested halfway through a show turns back
    // from that point.
    move_ = pkg::DOMove(t, Vector3(initialPosition, 0.0f), transitionDuration, true)
                .SetUpdate(true)
                .OnComplete([self] {
                    if (self) self->tweenOutFinishCallBack();
                });
    scale_ = pkg::DOScale(t, initialScale, transitionDuration).SetUpdate(true);
    if (canvasGroup) fade_ = pkg::DOFade(canvasGroup.get(), startAlpha, transitionDuration).SetUpdate(true);
}

void UBEXUIAnimator::tweenInFinishCallBack() {
    // The callback runs while the state is still animatingIn; `showing` is set only after it
    // returns.
    if (tweenInCallBack) tweenInCallBack();
    messageState = UBEXMessageState::showing;
    runAppropriateTweenInFinishAnimation();
}

void UBEXUIAnimator::tweenOutFinishCallBack() {
    // The state is still animatingOut during the callback, so a search for an idle panel made from
    // inside it passes this panel over.
    if (tweenOutCallBack) tweenOutCallBack();
    messageState = UBEXMessageState::idle;
    // A shake still running would go on moving the hidden panel and leave it off its hidden placement.
    StopAttention();
    gameObject()->SetActive(false);
}

void UBEXUIAnimator::runAppropriateTweenInFinishAnimation() {
    StopAttention();
    engine::Transform* t = transform();
    switch (currentShowAnim) {
        case ShowAnimationType::shake:
            // The strength lies on the z axis only, so the panel rocks in the plane of the screen.
            attention_ = pkg::DOShakeRotation(t, 5.0f, Vector3(0.0f, 0.0f, 20.0f), 50, 20.0f, true);
            break;
        case ShowAnimationType::scale:
            attention_ = pkg::DOShakeScale(t, 5.0f, Vector3(0.1f, 0.1f, 0.0f), 5, 0.0f, false);
            break;
        case ShowAnimationType::position:
            attention_ = pkg::DOShakePosition(t, 5.0f, Vector3(10.0f), 5, 0.0f, false, false);
            break;
        case ShowAnimationType::none:
            // Returns rather than breaks, because no tween was started for the SetUpdate call
            // below.
            return;
    }
    attention_.SetUpdate(true);
}

// Leaves attention_ alone on purpose: hidePanel relies on the shake surviving this call, and
// callers that want it stopped call StopAttention too.
void UBEXUIAnimator::KillMoveTweens() {
    move_.Kill();
    scale_.Kill();
    fade_.Kill();
}

void UBEXUIAnimator::StopAttention() {
    if (!attention_.IsActive()) return;
    attention_.Kill();
    // The show and hide tweens do not touch rotation, so nothing else would straighten a panel
    // whose rotation shake was cut short.
    transform()->SetLocalRotation(restRotation_);
}

REFLECT_DEFINE(UBEXUIAnimator)
