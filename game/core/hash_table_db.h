// HashTableDB: lookup of a value by key in a property-list table, the one lookup the data loader and the
// save state use. Keys match exactly (case-sensitive); a missing key gives none.
#pragma once

#include <string_view>

#include "engine/core/reflection.h"
#include "engine/data/plist.h"

class HashTableDB {
public:
    // The value of the first entry (in table order) whose key equals `key`; nullptr when there is none or
    // when `inputTable` is not a dict.
    static const engine::PlistValue* getValueForKey(const engine::PlistValue& inputTable,
                                                    std::string_view key);
    static engine::PlistValue* getValueForKey(engine::PlistValue& inputTable, std::string_view key);
};

// Registered by name only: its one operation takes a table, which has no reflected form.
[[maybe_unused]] inline void ReflectType(engine::TypeBuilder<HashTableDB>& builder, HashTableDB*) {
    builder.SetName("HashTableDB");
}
