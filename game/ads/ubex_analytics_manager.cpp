// The analytics facade: every report is accepted and dropped.
#include "game/ads/ubex_analytics_manager.h"

#include <vector>

// Takes in analytics reports and lets them go, so callers need no check of their own. Awake runs
// the singleton registration first and then raises isAnalyticsReady, the flag that
// reportGeneralEvent tests before it splits its text. The other report methods have empty bodies
// and ignore the flag.
void UbexAnalyticsManager::Awake() {
    ComponentSingletonPersistent<UbexAnalyticsManager>::Awake();
    isAnalyticsReady = true;
}

void UbexAnalyticsManager::reportTimeAsRobot(float) {}
void UbexAnalyticsManager::reportTimeAsPlane(float) {}
// The type of the third argument picks the overload: 5 goes to int, 0.5f to float, 0.5 to double.
void UbexAnalyticsManager::ReportGeneralEvent(const std::string&, const std::string&, double) {}
void UbexAnalyticsManager::ReportGeneralEvent(const std::string&, const std::string&, const std::string&) {}
void UbexAnalyticsManager::ReportGeneralEvent(const std::string&, const std::string&, int) {}
void UbexAnalyticsManager::ReportGeneralEvent(const std::string&, const std::string&, float) {}
void UbexAnalyticsManager::ReportGeneralEvent(const std::string&, const std::string&) {}
void UbexAnalyticsManager::ReportGeneralEvent(const std::string&) {}
void UbexAnalyticsManager::ratePopUpShown() {}
void UbexAnalyticsManager::ratePopLaterClicked() {}
void UbexAnalyticsManager::ratePopRateUsClicked() {}
void UbexAnalyticsManager::healthFinishedReviveShown() {}
void UbexAnalyticsManager::reviveUsedFromPop() {}
void UbexAnalyticsManager::reviveUsedFromFail() {}

void UbexAnalyticsManager::reportGeneralEvent(const std::string& generalEventString) {
    if (!isAnalyticsReady) return;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon; (colon = generalEventString.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(generalEventString.substr(start, colon - start));
    // Adds the piece after the last colon, which the loop leaves over: "a:b" gives "a" and "b",
    // "a:" gives "a" and an empty part, and an empty text gives one empty part.
    parts.push_back(generalEventString.substr(start));
    // Nothing is sent: the game has no analytics service.
}

REFLECT_DEFINE(UbexAnalyticsManager)
