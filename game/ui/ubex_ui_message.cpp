// UBEXUIMessage: finding the panel's labels and buttons, binding the buttons, starting and answering a
// message.
#include "game/ui/ubex_ui_message.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"

namespace {

// Connects one panel's labels and buttons to the message it carries, and turns a button press into
// a true or false answer. Start-up finds the parts by object name and then binds the buttons. A
// new message stores its texts, live value and callback before the show animation begins; a press
// calls the callback and then hides the panel. messageSerial_ links the two paths, telling a press
// whether its callback has already started another message.
std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

void UBEXUIMessage::Start() {
    if (started_up()) return;
    AnimatorStartUp();
    // Must come before Init, which binds only the buttons found by then.
    FindPartsBelow();
    Init();
}

void UBEXUIMessage::FindPartsBelow() {
    // Buttons by lower-cased name, labels by exact name; a later match wins.
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        const std::string name = Lower(button->gameObject()->name());
        // Button names match in any case, so "OK" and "Ok" both count, while the labels below need
        // exactly "ok".
        if (name == "ok") okButton = button;
        if (name == "close") closeButton = button;
    }
    for (engine::Text* label : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = label->gameObject()->name();
        if (name == "heading") headingText = label;
        if (name == "content") contentText = label;
        if (name == "ok") okButtonText = label;
        if (name == "close") closeButtonText = label;
    }
}

void UBEXUIMessage::Init() {
    UBEXUIAnimator::Init();
    if (buttonsBound_) return;  // Init may run again; the buttons are bound once
    buttonsBound_ = true;
    if (okButton) okButton->onClick.Add(this, [this] { okButtonPressed(); });
    if (closeButton) closeButton->onClick.Add(this, [this] { closeButtonPressed(); });
}

void UBEXUIMessage::hidePanel(std::function<void()> outFinishCallback) {
    UBEXUIAnimator::hidePanel(std::move(outFinishCallback));
    // Cleared as soon as the hide begins, not when it ends. The callback is dropped without being
    // called, so a hide that does not come from a button gives no answer.
    replaceVarFunc = nullptr;
    callBack = nullptr;
}

void UBEXUIMessage::initMessageWithParameters(UbexTextFunc getVarValue, int /*priority*/,
                                              UbexOptionalText headingStr, UbexOptionalText contentStr,
                                              int /*autoTurnOffTime*/, ShowAnimationType animType,
                                              std::function<void()> /*tweenInComplete*/,
                                              std::function<void()> /*tweenOutComplete*/,
                                              UbexResultCallback returnAction) {
    // Each message gets a new number, which lets Answer notice a replacement.
    ++messageSerial_;
    replaceVarFunc = std::move(getVarValue);
    headingStringCopy = headingStr.value_or("");
    contentStringCopy = contentStr.value_or("");
    callBack = std::move(returnAction);
    // Comes last, so the texts and callbacks are in place before the panel is activated.
    showPanel(animType, nullptr);
}

void UBEXUIMessage::okButtonPressed() { Answer(true); }
void UBEXUIMessage::closeButtonPressed() { Answer(false); }

void UBEXUIMessage::Answer(bool result) {
    // A press during the slide-in is accepted; one during the slide-out, or on an idle panel, is
    // ignored.
    if (messageState == UBEXMessageState::animatingOut || messageState == UBEXMessageState::idle) return;
    const int serial = messageSerial_;
    // Calls a copy, because the answer may start a new message on this panel, and that assigns
    // callBack while the old function is still running.
    if (UbexResultCallback answer = callBack) answer(result);
    // If the serial was 4 and the answer started another message, it is now 5, and hiding would
    // remove the new message.
    if (messageSerial_ != serial) return;  // the answer put a new message on this panel
    hidePanel(nullptr);
}

REFLECT_DEFINE(UBEXUIMessage)
