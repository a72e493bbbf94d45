// UBEXUIMessage: a message panel's texts, buttons and callbacks on top of its animations. At start-up it
// finds the labels "heading", "content", "ok" and "close" and the buttons "ok" and "close" below the panel
// and binds the buttons to okButtonPressed and closeButtonPressed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/show_animation_type.h"
#include "game/ui/ubex_ui_animator.h"
#include "game/ui/ubex_ui_message_type.h"

// A caller's live value for the "%=" marker of a heading or a content (empty: no value, the marker goes).
using UbexTextFunc = std::function<std::string()>;
// A message's result: true for ok, false for close.
using UbexResultCallback = std::function<void(bool)>;
// A heading or a content; std::nullopt (or {}) for none.
using UbexOptionalText = std::optional<std::string>;

class UBEXUIMessage : public UBEXUIAnimator {
public:
    UbexResultCallback callBack;                              // the current message's result callback
    UBEXUIMessageType messageType = UBEXUIMessageType::none;  // kind of panel, for the free-panel search
    // Priority threshold of a busy panel: a message of a priority at most this replaces the one showing.
    // Scene set-up; nothing changes it at run time.
    int currentlyShowingMessagePriority = 0;
    UbexTextFunc replaceVarFunc;  // supplies the text that replaces "%="
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::Text> closeButtonText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> closeButton;
    std::string headingStringCopy;  // heading template of the current message (may hold "%=")
    std::string contentStringCopy;  // content template of the current message
    std::string headingString;      // last heading written to the label
    std::string contentString;      // last content written to the label

    // The animator's start-up, then the labels and buttons below the panel (inactive ones too), then Init.
    void Start() override;
    // The animator's Init, then the ok and close buttons call okButtonPressed and closeButtonPressed.
    void Init() override;
    // Animates out and drops the message's text function and result callback.
    void hidePanel(std::function<void()> outFinishCallback) override;

    // Starts a message on this panel: takes its texts, text function and result callback and shows it.
    // `priority`, `tweenInComplete` and `tweenOutComplete` are accepted and not used.
    virtual void initMessageWithParameters(UbexTextFunc getVarValue, int priority,
                                           UbexOptionalText headingStr, UbexOptionalText contentStr,
                                           int autoTurnOffTime, ShowAnimationType animType,
                                           std::function<void()> tweenInComplete,
                                           std::function<void()> tweenOutComplete,
                                           UbexResultCallback returnAction);
    // The buttons: the result callback with true (ok) or false (close), then the panel hides. A press
    // while the panel is already on its way out (or hidden) does nothing.
    virtual void okButtonPressed();
    virtual void closeButtonPressed();

protected:
    // Calls the result callback with `result`, then hides, unless the callback started a new message on
    // this panel (which then stays).
    void Answer(bool result);
    // Counts the messages started on this panel.
    int messageSerial_ = 0;

private:
    void FindPartsBelow();
    bool buttonsBound_ = false;
};

REFLECT_OUT_OF_LINE(UBEXUIMessage, BASE(UBEXUIAnimator), FIELD(messageType),
                    FIELD(currentlyShowingMessagePriority), FIELD(headingText), FIELD(contentText),
                    FIELD(okButtonText), FIELD(closeButtonText), FIELD(okButton), FIELD(closeButton),
                    FIELD(headingStringCopy), FIELD(contentStringCopy), FIELD(headingString),
                    FIELD(contentString), OP(okButtonPressed), OP(closeButtonPressed))
