// UbexAnalyticsManager: the in-house library's analytics facade, a persistent object whose reporting
// operations send nothing.
#pragma once

#include <string>

#include "engine/core/reflection.h"
#include "game/util/component_singleton.h"

class UbexAnalyticsManager : public ComponentSingletonPersistent<UbexAnalyticsManager> {
public:
    bool isAnalyticsReady = false;  // set at creation

    // Registers (or removes a second copy) and marks the facade ready.
    void Awake() override;

    void reportTimeAsRobot(float time);
    void reportTimeAsPlane(float time);
    void ReportGeneralEvent(const std::string& eventName, const std::string& parameterName, double val);
    void ReportGeneralEvent(const std::string& eventName, const std::string& parameterName,
                            const std::string& val);
    void ReportGeneralEvent(const std::string& eventName, const std::string& parameterName, int val);
    void ReportGeneralEvent(const std::string& eventName, const std::string& parameterName, float val);
    void ReportGeneralEvent(const std::string& eventName, const std::string& parameter);
    void ReportGeneralEvent(const std::string& eventName);
    void ratePopUpShown();
    void ratePopLaterClicked();
    void ratePopRateUsClicked();
    void healthFinishedReviveShown();
    void reviveUsedFromPop();
    void reviveUsedFromFail();
    // Splits the text at every ':' when the facade is ready; nothing is sent.
    void reportGeneralEvent(const std::string& generalEventString);
};

REFLECT_OUT_OF_LINE(UbexAnalyticsManager, FIELD(isAnalyticsReady), OP(ratePopUpShown),
                    OP(ratePopLaterClicked), OP(ratePopRateUsClicked), OP(healthFinishedReviveShown),
                    OP(reviveUsedFromPop), OP(reviveUsedFromFail), OP(reportGeneralEvent))
