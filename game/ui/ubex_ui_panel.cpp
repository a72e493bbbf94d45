// UBEXUIPanel: the live "%=" texts and the game-time turn-off.
#include "game/ui/ubex_ui_panel.h"

#include "engine/core/game_object.h"

namespace {

// `text` with every "%=" replaced by `value` (an empty value removes the markers).
std::string Substitute(const std::string& text, const std::string& value) {
    std::string out;
    out.reserve(text.size() + value.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "%=") == 0) {
            out += value;
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

void UBEXUIPanel::initMessageWithParameters(UbexTextFunc getVarValue, int priority,
                                            UbexOptionalText headingStr, UbexOptionalText contentStr,
                                            int autoTurnOffTime, ShowAnimationType animType,
                                            std::function<void()> tweenInComplete,
                                            std::function<void()> tweenOutComplete,
                                            UbexResultCallback returnAction) {
    UBEXUIMessage::initMessageWithParameters(
        std::move(getVarValue), priority, std::move(headingStr), std::move(contentStr), autoTurnOffTime,
        animType, std::move(tweenInComplete), std::move(tweenOutComplete), std::move(returnAction));
    // A message with a turn-off of its own replaces the earlier message's timer; one without (-1) leaves
    // that timer running, and it still hides the panel when it runs out.
    if (autoTurnOffTime != -1) {
        CancelTurnOff();
        turnOff_ = StartRoutine(turnOffWithTime(float(autoTurnOffTime)));
    }
    // The new texts show from the first frame, not the old message's for one frame.
    RefreshTexts();
}

void UBEXUIPanel::okButtonPressed() {
    if (messageState == UBEXMessageState::animatingOut || messageState == UBEXMessageState::idle) return;
    CancelTurnOff();
    Answer(true);
}

void UBEXUIPanel::closeButtonPressed() {
    if (messageState == UBEXMessageState::animatingOut || messageState == UBEXMessageState::idle) return;
    CancelTurnOff();
    Answer(false);
}

engine::Routine UBEXUIPanel::turnOffWithTime(float delay) {
    co_await engine::Wait(delay);
    turnOff_ = {};
    hidePanel(nullptr);
}

void UBEXUIPanel::CancelTurnOff() {
    if (turnOff_) StopRoutine(turnOff_);
    turnOff_ = {};
}

void UBEXUIPanel::OnDisable() {
    turnOff_ = {};  // routines end with the panel's deactivation
}

void UBEXUIPanel::Update() { RefreshTexts(); }

void UBEXUIPanel::RefreshTexts() {
    const std::string value = replaceVarFunc ? replaceVarFunc() : std::string();
    if (messageState != UBEXMessageState::animatingIn && messageState != UBEXMessageState::showing) return;
    if (!headingStringCopy.empty() && headingText) {
        headingString = Substitute(headingStringCopy, value);
        headingText->text = headingString;
    }
    if (!contentStringCopy.empty() && contentText) {
        contentString = Substitute(contentStringCopy, value);
        contentText->text = contentString;
    }
}

REFLECT_DEFINE(UBEXUIPanel)
