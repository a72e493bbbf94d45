// The run report: one JSON object summarising a run (frames, time, scenes, tags, errors, coins, what the player
// did, wall time per frame). Subsystems not built yet report zeros under their keys.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

class RunReport {
public:
    explicit RunReport(std::filesystem::path saveDir) : saveDir_(std::move(saveDir)) {}
    void OnFirstFrame();
    void OnFrame(double wallMs);
    // Builds the JSON text at the end of the run.
    std::string ToJson(double wallSeconds) const;
    bool Write(const std::filesystem::path& file, double wallSeconds) const;

private:
    int SavedCoins() const;  // "money" of the saved game state, 0 when there is none
    std::filesystem::path saveDir_;
    std::vector<float> frameMs_;
    int coinsStart_ = 0;
};

}  // namespace app
