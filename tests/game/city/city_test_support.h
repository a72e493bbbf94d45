// Shared pieces of the city tests: a stand-in level that counts the points it is given and publishes itself
// as the running level, and a frame length.
#pragma once

#include <vector>

#include "engine/core.h"
#include "game/core/i_level_flow.h"

namespace city_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class FakeLevel : public engine::Component, public ILevelFlow {
public:
    int points = 0;
    std::vector<VictimType> victims;  // violence reported, in order
    void Awake() override { Publish(this, this); }
    void InvokeplayerVoilenceEvent(VictimType victim) override { victims.push_back(victim); }
    void OnDestroy() override { Withdraw(this); }
    void Fail(LevelFailReason) override {}
    void AddPoints(int i) override { points += i; }
    bool IsLevelFailed() const override { return false; }
    float GetTime() override { return 0; }
    void OnBack() override {}
    void Reset() override {}
    void ChangeCurrentSelectedLevel() override {}
    void ShowQuestManager(bool) override {}
};

}  // namespace city_test

REFLECT(city_test::FakeLevel, FIELD(points))
