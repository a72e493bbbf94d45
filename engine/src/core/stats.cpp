// Run counters for the report.
#include "engine/core/stats.h"

#include <algorithm>

namespace engine {

// Accumulates named numbers and named lists of distinct strings for the whole run, in two static
// maps created on first use and emptied together by Reset.
std::map<std::string, double>& Stats::Counters() {
    static std::map<std::string, double> m;
    return m;
}
std::map<std::string, std::vector<std::string>>& Stats::Lists() {
    static std::map<std::string, std::vector<std::string>> m;
    return m;
}

void Stats::Add(const std::string& key, double amount) { Counters()[key] += amount; }
void Stats::Set(const std::string& key, double value) { Counters()[key] = value; }
void Stats::Max(const std::string& key, double value) {
    // A missing key is created at 0, so a first value of -5 leaves 0 stored.
    auto& v = Counters()[key];
    v = std::max(v, value);
}
double Stats::Get(const std::string& key) {
    // Uses find instead of the index operator so that asking for an unknown counter does not
    // create it.
    auto it = Counters().find(key);
    return it == Counters().end() ? 0.0 : it->second;
}
void Stats::AddUnique(const std::string& list, const std::string& entry) {
    auto& l = Lists()[list];
    // The linear search keeps entries in the order they were first added.
    if (std::find(l.begin(), l.end(), entry) == l.end()) l.push_back(entry);
}
std::vector<std::string> Stats::List(const std::string& list) {
    auto it = Lists().find(list);
    return it == Lists().end() ? std::vector<std::string>{} : it->second;
}
void Stats::Reset() {
    Counters().clear();
    Lists().clear();
}

}  // namespace engine
