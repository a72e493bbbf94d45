// UbexMessagingSystem: panel registration, the priority rule, the fallback search and the demonstration.
#include "game/ui/ubex_messaging_system.h"

#include <ctime>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "fmt/format.h"

// Routes each message to a panel looked up by object name, and either starts it at once or drops
// it. Lookups go through panel() or getFreePanelOfType, and both trigger the one-time
// registration, so a message sent before Start still finds its panel. The plain form tests the
// named panel with Admits; the fallback form first swaps a busy panel for an idle one of the same
// type. Both then end in StartMessage, which makes sure the panel is started before handing the
// message over.
void UbexMessagingSystem::Awake() { Instance = this; }

void UbexMessagingSystem::Start() { RegisterPanels(); }

void UbexMessagingSystem::RegisterPanels() {
    if (registered_) return;
    // Set before the loop, so a registration cut short by a duplicate name is not tried again;
    // later lookups work with the panels gathered up to that point.
    registered_ = true;
    masterCanvas = gameObject();
    for (UBEXUIPanel* p : gameObject()->GetComponentsInChildren<UBEXUIPanel>(true)) {
        const std::string& name = p->gameObject()->name();
        // The first panel keeps the name. With panels A, B, A, C only A and B are registered.
        if (UBEXUIPanelDictionary.count(name)) {
            engine::Debug::LogError("UbexMessagingSystem: two message panels are named '" + name +
                                    "' under '" + gameObject()->Path() +
                                    "'; registration stops here and the panels after it are not registered");
            return;
        }
        // The map serves lookups by name; order_ keeps the sequence the panels were found in,
        // which an unordered_map does not preserve and which getFreePanelOfType depends on. Both
        // must be filled together.
        UBEXUIPanelDictionary.emplace(name, p);
        order_.push_back(name);
    }
}

UBEXUIPanel* UbexMessagingSystem::panel(const std::string& name) {
    RegisterPanels();
    // Uses find rather than operator[], so asking for an unknown name does not add an empty entry.
    auto it = UBEXUIPanelDictionary.find(name);
    return it == UBEXUIPanelDictionary.end() ? nullptr : it->second.get();
}

// A smaller number is the stronger priority, and an equal one also gets through. On a panel busy
// with priority 1, a message of 0 or 1 replaces the current one and a message of 2 is refused. An
// idle panel takes any message.
bool UbexMessagingSystem::Admits(UBEXUIPanel& p, int priority) const {
    return p.messageState == UBEXMessageState::idle || p.currentlyShowingMessagePriority >= priority;
}

// Makes no priority check of its own, so callers must have asked Admits first.
void UbexMessagingSystem::StartMessage(UBEXUIPanel& p, UbexTextFunc replaceFunc, UbexOptionalText header,
                                       UbexOptionalText content, int turnOffTime, ShowAnimationType animType,
                                       UbexResultCallback actionCallBack, int priority) {
    p.EnsureStarted();  // a panel that has not run its start-up yet would otherwise undo the message then
    // The two null arguments are the panel's tween-in and tween-out callbacks, which the messaging
    // system does not use.
    p.initMessageWithParameters(std::move(replaceFunc), priority, std::move(header), std::move(content),
                                turnOffTime, animType, nullptr, nullptr, std::move(actionCallBack));
}

void UbexMessagingSystem::showPanel(const std::string& messageObjectNameKey, UbexTextFunc replaceFunc,
                                    UbexOptionalText header, UbexOptionalText content, int turnOffTime,
                                    ShowAnimationType animType, UbexResultCallback actionCallBack,
                                    int priority, bool /*blockTouches*/) {
    UBEXUIPanel* p = panel(messageObjectNameKey);
    // The null test must come first, because Admits takes the panel by reference.
    if (!p || !Admits(*p, priority)) return;
    StartMessage(*p, std::move(replaceFunc), std::move(header), std::move(content), turnOffTime, animType,
                 std::move(actionCallBack), priority);
}

bool UbexMessagingSystem::showPanelWithFallBack(const std::string& messageObjectNameKey,
                                                UbexTextFunc replaceFunc, UbexOptionalText header,
                                                UbexOptionalText content, int turnOffTime,
                                                ShowAnimationType animType, UbexResultCallback actionCallBack,
                                                int priority, bool /*blockTouches*/) {
    UBEXUIPanel* p = checkPanelAndReturnFallBack(messageObjectNameKey);
    if (!p) return false;
    // The search above returns idle panels only, so this test passes through its idle branch
    // whatever the priority. A busy named panel is therefore not replaced through this form.
    if (Admits(*p, priority))
        StartMessage(*p, std::move(replaceFunc), std::move(header), std::move(content), turnOffTime, animType,
                     std::move(actionCallBack), priority);
    return true;
}

void UbexMessagingSystem::showPanel(const std::string& messageObjectNameKey, const std::string& header,
                                    const std::string& content, int turnOffTime) {
    // An empty string becomes an absent optional, the full form's way of saying that there is no
    // such text. The six arguments pick the full overload, so this does not call itself.
    showPanel(messageObjectNameKey, nullptr, header.empty() ? UbexOptionalText() : header,
              content.empty() ? UbexOptionalText() : content, turnOffTime, ShowAnimationType::none);
}

bool UbexMessagingSystem::showPanelWithFallBack(const std::string& messageObjectNameKey,
                                                const std::string& header, const std::string& content,
                                                int turnOffTime) {
    return showPanelWithFallBack(messageObjectNameKey, nullptr, header.empty() ? UbexOptionalText() : header,
                                 content.empty() ? UbexOptionalText() : content, turnOffTime,
                                 ShowAnimationType::none);
}

UBEXUIPanel* UbexMessagingSystem::checkPanelAndReturnFallBack(const std::string& key) {
    UBEXUIPanel* p = panel(key);
    // Without the named panel there is no messageType to search by, so an unknown key gets no
    // fallback.
    if (!p) return nullptr;
    if (p->messageState == UBEXMessageState::idle) return p;
    // The busy panel is visited again in this search, but its own state rules it out.
    return getFreePanelOfType(p->messageType);
}

UBEXUIPanel* UbexMessagingSystem::getFreePanelOfType(UBEXUIMessageType typeOfPanelToGet) {
    RegisterPanels();
    for (const std::string& name : order_) {
        UBEXUIPanel* p = UBEXUIPanelDictionary[name].get();
        // Both type and state must match. If the first panel of the type is showing and the second
        // is idle, the second is returned.
        if (p && p->messageType == typeOfPanelToGet && p->messageState == UBEXMessageState::idle) return p;
    }
    return nullptr;
}

// ---- demonstration
// -----------------------------------------------------------------------------------------

void UbexMessagingSystem::testFunc() {
    showPanel(
        "Panel_Ok_Cross",
        [] {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            // Fills the local struct instead of the static buffer that localtime shares between
            // calls.
            localtime_r(&now, &local);
            return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
        },
        "Time Left %=", {}, -1, ShowAnimationType::none);
    showPanel("Panel_SideMessageLeftMiddle", nullptr, "Kill 10 Enemies", {}, 3, ShowAnimationType::none);
    showPanel(
        "Panel_SideMessageRightMiddle", [] { return std::to_string(engine::Random::Range(0, 5)); },
        "Kiss %= people", {}, 5, ShowAnimationType::none);
    // Must be set before the loop starts, because each pass of OfferLoop reads it.
    timeStamp = std::chrono::system_clock::now();
    StartRoutine(OfferLoop());
}

engine::Routine UbexMessagingSystem::OfferLoop() {
    for (;;) {
        // The text function captures this copy, so a message already running keeps its own start
        // time even if testFunc sets timeStamp again.
        const auto since = timeStamp;
        // The result is ignored: when no idle panel is found, the next pass simply tries again.
        showPanelWithFallBack(
            "Panel_SideMessageRightMiddleWithOk",
            [since] {
                const std::chrono::duration<double> elapsed = std::chrono::system_clock::now() - since;
                // One decimal place: 2.34 seconds is shown as 2.3.
                return fmt::format("{:.1f}", elapsed.count());
            },
            "Time Left For Offer %=", {}, engine::Random::Range(1, 5), ShowAnimationType::none);
        // Hands control back between passes; without it the endless loop would never let the frame
        // finish.
        co_await engine::Wait(0.5f);
    }
}

REFLECT_DEFINE(UbexMessagingSystem)
