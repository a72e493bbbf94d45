// Upgrade models from the static data's "Upgrades" dicts.
#include "game/core/generic_upgrade_model.h"

#include <charconv>

#include "engine/core/debug.h"

// The sign is split off and the remainder must be used up by the parse: "+12" gives 12, while
// "+12x" leaves "x" unread and gives nullopt.
std::optional<float> GenericUpgradeModel::DecodeStat(std::string_view text) {
    // A sign plus at least one more character is needed, so "" and "+" end here; this also keeps
    // text[0] from being read on an empty text.
    if (text.size() < 2) return std::nullopt;
    const bool positive = text[0] == '+';
    std::string_view number = text.substr(1);
    float magnitude = 0.0f;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    // from_chars reports success when it stops early at a character it cannot use, so the end
    // position is checked as well as the error code.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return positive ? magnitude : -magnitude;
}

void GenericUpgradeModel::initWithDic(const engine::PlistValue& inputHash, std::string_view owner) {
    // An absent key gives an empty text without an error line.
    auto text = [&](const char* key) {
        const engine::PlistValue* v = inputHash.find(key);
        return v ? v->asString() : std::string();
    };
    upgradeName = text("name");
    upgradeKey = text("uniqueName");
    moneyCost = text("priceMoney");
    goldCost = text("priceGold");
    // Cleared before the "stats" lookup, so a refilled model without stats does not keep its
    // earlier amounts.
    upgradeValues.clear();
    const engine::PlistValue* stats = inputHash.find("stats");
    if (!stats) return;
    for (const auto& [stat, value] : stats->entries()) {
        std::optional<float> amount = value.isString() ? DecodeStat(value.asString()) : std::nullopt;
        if (!amount) {
            engine::Debug::LogError(
                "{}: upgrade '{}' stat '{}' is not a signed number such as \"+5\"; left out", owner,
                upgradeKey, stat);
            continue;
        }
        upgradeValues[stat] = *amount;
    }
}

void GenericUpgradeGroupModel::initWithDic(const std::string& name, const engine::PlistValue& upgrades,
                                           std::string_view owner) {
    groupName = name;
    allUpgradeModels.clear();
    if (!upgrades.isArray()) {
        engine::Debug::LogError("{}: upgrade group '{}' is not an array of upgrades; it stays empty", owner,
                                name);
        return;
    }
    // Zero-based position in the array. It advances for skipped entries too (inside the log call),
    // so a logged number matches the place in the data.
    size_t entry = 0;
    for (const engine::PlistValue& upgrade : upgrades.items()) {
        if (!upgrade.isDict()) {
            engine::Debug::LogError("{}: upgrade group '{}' entry {} is {}, not an upgrade dict; skipped",
                                    owner, name, entry++, engine::PlistValue::KindName(upgrade.kind()));
            continue;
        }
        ++entry;
        GenericUpgradeModel model;
        model.initWithDic(upgrade, owner);
        allUpgradeModels.push_back(std::move(model));
    }
}

// No "Upgrades" entry is normal and gives an empty list. An entry of the wrong kind still yields a
// group with its name, but without models.
std::vector<GenericUpgradeGroupModel> GenericUpgradeGroupModel::GroupsOf(const engine::PlistValue& itemDict,
                                                                         std::string_view owner) {
    std::vector<GenericUpgradeGroupModel> groups;
    const engine::PlistValue* all = itemDict.find("Upgrades");
    if (!all) return groups;
    for (const auto& [name, upgrades] : all->entries()) {
        GenericUpgradeGroupModel group;
        group.initWithDic(name, upgrades, owner);
        groups.push_back(std::move(group));
    }
    return groups;
}

REFLECT_DEFINE(GenericUpgradeModel)
REFLECT_DEFINE(GenericUpgradeGroupModel)
