// The progress file as the game data store loads and saves it: read the tree, walk the branches the loader
// reads (coins, bought items, upgrades, unlocked levels, equipped items), make the changes the save-state
// facade makes and save; the saved text must read back with the changes in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/plist.h"
#include "fuzz_support.h"

using engine::PlistValue;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<PlistValue> tree = engine::Plist::Parse(text, "GameStateData.plist");
    if (!tree || !tree->isDict()) {
        fuzz::EndOfInput();
        return 0;
    }
    // The loader's reads: each must give a safe value whatever the kinds are.
    int money = tree->find("money") ? tree->find("money")->asInt() : 0;
    for (const char* branch : {"isBought", "unlockedLevels", "upgradedCars", "upgradedRobots"}) {
        const PlistValue* b = tree->find(branch);
        if (!b) continue;
        for (const auto& [key, value] : b->entries()) {
            (void)value.asString();
            for (const auto& [upgrade, v] : value.entries()) (void)(upgrade + v.asString());
            (void)tree->findPath(std::string(branch) + "/" + key);
        }
    }
    for (const char* entry : {"selectedLevel", "equippedCar", "equippedRobot"})
        if (const PlistValue* v = tree->find(entry)) (void)v->asString();

    // The facade's changes, then the save.
    const int32_t coins = static_cast<int32_t>((int64_t(money) + 100) % 1000000);
    tree->set("money", coins);
    tree->set("equippedCar", "vehicle_3");
    if (PlistValue* bought = tree->find("isBought"); bought && bought->isDict())
        bought->set("car_9", "car_9");
    std::optional<PlistValue> back = engine::Plist::Parse(engine::Plist::ToXml(*tree), "GameStateData.plist");
    FUZZ_CHECK(back.has_value(), "a saved progress tree reads back");
    FUZZ_CHECK(back->find("money") && back->find("money")->asInt() == coins, "the saved coins read back");
    FUZZ_CHECK(back->find("equippedCar")->asString() == "vehicle_3", "the equipped car reads back");
    FUZZ_CHECK(*back == *tree, "the saved tree reads back whole");
    fuzz::EndOfInput();
    return 0;
}
