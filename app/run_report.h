// The run report: one JSON object summarising a run (frames, time, scenes, tags, errors, coins, what the
// player did, wall time per frame). Subsystems not built yet report zeros under their keys.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

class RunReport {
public:
    // `reporting` false (no --report): the run keeps no report, and nothing is read or measured for one.
    explicit RunReport(std::filesystem::path saveDir, bool reporting = true)
        : saveDir_(std::move(saveDir)), reporting_(reporting) {}
    // The coins at the start, only when reporting: the save file's at the first frame, replaced by the game's
    // data store in the first frame where it has loaded (a fresh installation has no save file until then).
    void OnFirstFrame();
    void OnFrame(double wallMs);
    // Builds the JSON text at the end of the run. Text that is not UTF-8 (a log line quoting a damaged
    // file) is written with its bad bytes replaced; building the report never throws.
    std::string ToJson(double wallSeconds) const;
    bool Write(const std::filesystem::path& file, double wallSeconds) const;

private:
    int SavedCoins() const;  // "money" of the saved game state, 0 when there is none
    std::filesystem::path saveDir_;
    bool reporting_ = true;
    std::vector<float> frameMs_;
    int coinsStart_ = 0;
    bool coinsStartRead_ = false;
    void ReadStartCoins();
};

}  // namespace app
