// UBEXUIPanel: the concrete message panel. While a message animates in or shows, every frame it writes the
// heading and the content with each "%=" replaced by the caller's live value; a message with a turn-off
// time hides itself after that many seconds of game time.
#pragma once

#include "engine/core/routine.h"
#include "game/ui/ubex_ui_message.h"

class UBEXUIPanel : public UBEXUIMessage {
public:
    // Starts a message; a turn-off time other than -1 cancels the earlier message's turn-off and hides the
    // panel after that many seconds of game time (the wait stops while the game is paused). With -1 an
    // earlier message's turn-off keeps running and hides the panel, new message and all.
    void initMessageWithParameters(UbexTextFunc getVarValue, int priority, UbexOptionalText headingStr,
                                   UbexOptionalText contentStr, int autoTurnOffTime,
                                   ShowAnimationType animType, std::function<void()> tweenInComplete,
                                   std::function<void()> tweenOutComplete,
                                   UbexResultCallback returnAction) override;
    void okButtonPressed() override;
    void closeButtonPressed() override;

    // Waits `delay` seconds of game time, then hides the panel.
    engine::Routine turnOffWithTime(float delay);
    // The per-frame text refresh.
    void Update() override;
    void OnDisable() override;
    // Writes the texts now (the refresh of one frame).
    void RefreshTexts();

    // Whether a turn-off timer is running.
    bool turnOffPending() const { return static_cast<bool>(turnOff_); }

private:
    void CancelTurnOff();
    engine::RoutineHandle turnOff_;
};

REFLECT_OUT_OF_LINE(UBEXUIPanel, BASE(UBEXUIMessage), OP(RefreshTexts),
                    PROP_RO(turnOffPending, [](Self& p) { return p.turnOffPending(); }))
