// UbexMessagingSystem: the scene's message dispatcher on the master canvas. It finds the message panels
// below it by object name and starts messages on them. There is no queue: a message goes to a panel at once
// or is dropped, by the priority rule; showPanelWithFallBack may use another idle panel of the same kind.
//
//   if (UbexMessagingSystem* m = UbexMessagingSystem::Instance)
//       m->showPanel("OnScreenMessageTop", nullptr, "Taking Damage!", {}, 1, ShowAnimationType::none);
#pragma once

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ui/show_animation_type.h"
#include "game/ui/ubex_ui_message_type.h"
#include "game/ui/ubex_ui_panel.h"

class UbexMessagingSystem : public engine::Component {
public:
    // The scene's messaging system: the one created last. Null when the scene has none (check before use).
    static inline engine::Ref<UbexMessagingSystem> Instance;

    engine::Ref<engine::GameObject> masterCanvas;  // the object it sits on
    // Panel object name -> panel, filled at start with every panel below the master canvas.
    std::unordered_map<std::string, engine::Ref<UBEXUIPanel>> UBEXUIPanelDictionary;
    std::chrono::system_clock::time_point timeStamp;  // used only by testFunc

    // Shows a message on the panel named `messageObjectNameKey` when that panel is idle or its
    // currentlyShowingMessagePriority is at least `priority`; otherwise (or for an unknown name) nothing
    // happens. `replaceFunc` gives the live text for "%=" each frame; `turnOffTime` is in seconds of game
    // time, -1 for none (the message stays until ok or close); `actionCallBack` gets true for ok and false
    // for close. `blockTouches` has no effect.
    void showPanel(const std::string& messageObjectNameKey, UbexTextFunc replaceFunc, UbexOptionalText header,
                   UbexOptionalText content, int turnOffTime, ShowAnimationType animType,
                   UbexResultCallback actionCallBack = nullptr, int priority = 0, bool blockTouches = false);
    // As showPanel, on the named panel when it is idle, or else on the first idle panel of the same
    // messageType. False when no panel was found; true whenever one was, even if the priority rule then
    // dropped the message.
    bool showPanelWithFallBack(const std::string& messageObjectNameKey, UbexTextFunc replaceFunc,
                               UbexOptionalText header, UbexOptionalText content, int turnOffTime,
                               ShowAnimationType animType, UbexResultCallback actionCallBack = nullptr,
                               int priority = 0, bool blockTouches = false);
    // Scenario forms: a heading, a content ("" for none) and a turn-off time; no live value, no animation,
    // no callback, priority 0.
    void showPanel(const std::string& messageObjectNameKey, const std::string& header,
                   const std::string& content, int turnOffTime);
    bool showPanelWithFallBack(const std::string& messageObjectNameKey, const std::string& header,
                               const std::string& content, int turnOffTime);

    // The named panel when it is idle, else the first idle panel of its messageType; none for an unknown
    // name or when every such panel is busy.
    UBEXUIPanel* checkPanelAndReturnFallBack(const std::string& key);
    // The first idle panel of that type in registration order, or none.
    UBEXUIPanel* getFreePanelOfType(UBEXUIMessageType typeOfPanelToGet);
    // Called when the player leaves, restarts or moves on; they leave the panels as they are.
    void forceResetAllPanels() {}
    void forceHideAllPanels() {}
    // A demonstration of the side panels and live values (nothing in the game calls it).
    void testFunc();

    // The panel registered under `name`, or none.
    UBEXUIPanel* panel(const std::string& name);
    // Registered panel names in registration order.
    const std::vector<std::string>& panelNames() const { return order_; }

    void Awake() override;
    void Start() override;

private:
    // Registers the panels below the master canvas once (at Start, or at the first message before it).
    void RegisterPanels();
    bool Admits(UBEXUIPanel& panel, int priority) const;
    void StartMessage(UBEXUIPanel& panel, UbexTextFunc replaceFunc, UbexOptionalText header,
                      UbexOptionalText content, int turnOffTime, ShowAnimationType animType,
                      UbexResultCallback actionCallBack, int priority);
    engine::Routine OfferLoop();

    bool registered_ = false;
    std::vector<std::string> order_;
};

REFLECT_OUT_OF_LINE(
    UbexMessagingSystem, STATIC_FIELD(Instance), FIELD(masterCanvas), FIELD(UBEXUIPanelDictionary),
    OP_OVERLOAD(showPanel, void, const std::string&, const std::string&, const std::string&, int),
    OP_OVERLOAD(showPanelWithFallBack, bool, const std::string&, const std::string&, const std::string&, int),
    OP(checkPanelAndReturnFallBack), OP(getFreePanelOfType), OP(forceResetAllPanels), OP(forceHideAllPanels),
    OP(testFunc), OP(panel))
