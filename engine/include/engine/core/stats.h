// Stats: named run counters that game code bumps ("traversal.flights", "police.wanted_level_max") and the run
// report reads. A counter never set reads as 0.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Stats {
public:
    static void Add(const std::string& key, double amount = 1.0);
    static void Set(const std::string& key, double value);
    static void Max(const std::string& key, double value);  // keeps the largest value seen
    static double Get(const std::string& key);
    // Named lists of distinct entries in first-seen order (e.g. "player.forms_used").
    static void AddUnique(const std::string& list, const std::string& entry);
    static std::vector<std::string> List(const std::string& list);
    static void Reset();

private:
    static std::map<std::string, double>& Counters();
    static std::map<std::string, std::vector<std::string>>& Lists();
};

}  // namespace engine
