// The static data as the catalogues read it: the car and robot lists, their upgrade groups and the level
// sections, walked by key and by path; never a crash or a hang whatever the kinds and the nesting.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/plist.h"
#include "fuzz_support.h"

using engine::PlistValue;

namespace {

// Reads every field of a catalogue entry the way the models do.
void ReadEntry(const PlistValue& entry) {
    for (const char* key : {"key", "name", "levelName", "levelCost", "levelItemReq"})
        if (const PlistValue* v = entry.find(key)) (void)v->asString();
    for (const char* key : {"price", "speed", "grip", "acceleration", "energy", "ammo", "fireRate",
                            "levelReward", "levelAiNumber", "levelScoreRequired"})
        if (const PlistValue* v = entry.find(key)) (void)(v->asInt() + v->asReal());
    if (const PlistValue* upgrades = entry.find("Upgrades")) {
        for (const auto& [group, list] : upgrades->entries())
            for (const PlistValue& upgrade : list.items()) {
                (void)upgrade.findPath("stats");
                for (const auto& [k, v] : upgrade.entries()) (void)(k + v.asString());
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<PlistValue> tree = engine::Plist::Parse(text, "StaticData.plist")) {
        for (const char* path : {"Cars/allCars", "Robots/allRobots"})
            if (const PlistValue* list = tree->findPath(path))
                for (const PlistValue& entry : list->items()) ReadEntry(entry);
        if (const PlistValue* levels = tree->find("Levels"))
            for (const auto& [section, table] : levels->entries())
                for (const auto& [level, entry] : table.entries()) {
                    ReadEntry(entry);
                    (void)tree->findPath("Levels/" + section + "/" + level);
                }
        (void)tree->findPath(std::string(text.substr(0, 64)));  // any path at all
        (void)(*tree == *tree);
    }
    fuzz::EndOfInput();
    return 0;
}
