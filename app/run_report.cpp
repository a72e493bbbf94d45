// Run report (see run_report.h).
#include "app/run_report.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core.h"
#include "engine/core/stats.h"
#include "engine/data/plist.h"
#include "engine/io/files.h"
#include "game/core/game_state_controller.h"
#include "game/core/global_data_handler.h"
#include "game/core/global_game_manager.h"

namespace app {

using json = nlohmann::json;
using engine::Stats;

// Reads the save file from disk at each call, so it reports what was last saved and not the coins
// held in memory. A missing file, a file that does not parse and an absent "money" key all give 0.
int RunReport::SavedCoins() const {
    std::filesystem::path file = saveDir_ / "GameStateData.plist";
    if (!engine::Files::Exists(file)) return 0;
    auto tree = engine::Plist::ReadFile(file);
    const engine::PlistValue* money = tree ? tree->find("money") : nullptr;
    return money ? money->asInt() : 0;
}

// Each early return leaves coinsStartRead_ false, which makes OnFrame try again after the next
// frame. Once the store is ready the value is taken and the flag stops further reads, so coins
// earned later do not change the start value.
void RunReport::ReadStartCoins() {
    const GlobalDataHandler* store = GlobalDataHandler::Instance();
    if (!store || !store->isReady) return;  // the splash is still loading
    const GlobalGameManager* game = GlobalGameManager::Instance();
    if (!game || !game->gameStateController) return;
    coinsStart_ = game->gameStateController->getCurrentCoins();
    coinsStartRead_ = true;
}

void RunReport::OnFirstFrame() {
    if (!reporting_) return;
    coinsStart_ = SavedCoins();  // a run without the game's data store (a sandbox) keeps the file's value
    // Must come after the file's value is stored: if the data store is already loaded, its coins
    // replace that value here.
    ReadStartCoins();
}

void RunReport::OnFrame(double wallMs) {
    if (!reporting_) return;
    frameMs_.push_back(static_cast<float>(wallMs));
    if (!coinsStartRead_) ReadStartCoins();
}

std::string RunReport::ToJson(double wallSeconds) const {
    const engine::Engine::Clock& clock = engine::Engine::Current().clock();
    json r;
    r["frames"] = clock.frameCount;
    // Frame lengths are floats: round away the float noise of their sum (120 frames of 1/60 s read as 2).
    auto round6 = [](double v) { return std::round(v * 1e6) / 1e6; };
    r["simulated_seconds"] = round6(clock.time);
    r["wall_seconds"] = round6(wallSeconds);
    r["scenes"] = engine::Engine::Current().sceneHistory();

    // Counts objects by tag as the scene stands when the report is built; inactive and untagged
    // ones are left out.
    std::map<std::string, int> tags;
    engine::GameObject::ForEachObject([&](engine::GameObject& g) {
        if (g.activeInHierarchy() && g.tag() != "Untagged") tags[g.tag()]++;
        return true;
    });
    r["tags"] = tags;
    r["errors"] = engine::Debug::Errors();
    r["coins_start"] = coinsStart_;
    r["coins_end"] = SavedCoins();

    // Counters are kept as doubles. A whole number is written as a JSON integer (3.0 becomes 3)
    // and 12.5 stays as it is; the 1e15 bound keeps huge or infinite values away from the integer
    // cast.
    auto n = [](const char* key) -> json {
        double v = Stats::Get(key);
        if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<int64_t>(v);
        return v;
    };
    r["player"] = {{"forms_used", Stats::List("player.forms_used")}, {"distance_m", n("player.distance_m")}};
    r["traversal"] = {{"flights", n("traversal.flights")},
                      {"climbs", n("traversal.climbs")},
                      {"roof_pulls", n("traversal.roof_pulls")},
                      {"drags", n("traversal.drags")},
                      {"webs", n("traversal.webs")}};
    r["police"] = {{"wanted_level_max", n("police.wanted_level_max")},
                   {"police_cars_spawned", n("police.police_cars_spawned")},
                   {"cooldowns", n("police.cooldowns")}};
    r["missions"] = {{"levels_completed", n("missions.levels_completed")},
                     {"quests_completed", n("missions.quests_completed")},
                     {"pickups", n("missions.pickups")}};
    r["combat"] = {{"enemies_killed", n("combat.enemies_killed")},
                   {"shots_fired", n("combat.shots_fired")},
                   {"player_hits", n("combat.player_hits")}};
    r["garage"] = {{"purchases", n("garage.purchases")}};

    // Sorts a copy, since this method is const and frameMs_ keeps the frames in the order they
    // ran.
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank in the sorted times: the added 0.5 rounds the index. With 5 frames the median
    // is index 2 and p99 is 3.96, rounded to index 4, the slowest frame. With no frames the result
    // is 0.
    auto at = [&](double q) {
        if (sorted.empty()) return 0.0;
        size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * (sorted.size() - 1) + 0.5));
        return static_cast<double>(sorted[i]);
    };
    r["frame_ms"] = {{"median", at(0.5)}, {"p99", at(0.99)}};
    // An error line may quote the bytes of a damaged file: replace what is not UTF-8 rather than throw.
    return r.dump(2, ' ', false, json::error_handler_t::replace);
}

// The whole text is built before the file is touched, so a failed build leaves an earlier report
// in place. The result is false when either building or writing fails.
bool RunReport::Write(const std::filesystem::path& file, double wallSeconds) const {
    std::string text;
    try {
        text = ToJson(wallSeconds);
    } catch (const std::exception& e) {  // a report is a measurement: its failure must never end the run
        engine::Debug::LogError("Run report {} could not be built: {}", file.string(), e.what());
        return false;
    }
    return engine::Files::WriteAtomic(file, text + "\n");
}

}  // namespace app
