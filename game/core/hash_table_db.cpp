// Key lookup in property-list tables.
#include "game/core/hash_table_db.h"

// Scans the entries in table order and returns a pointer into the table itself, not a copy, so
// writes through the non-const overload change the table.
const engine::PlistValue* HashTableDB::getValueForKey(const engine::PlistValue& inputTable,
                                                      std::string_view key) {
    for (const auto& [entryKey, value] : inputTable.entries())
        if (entryKey == key) return &value;
    return nullptr;
}

// The cast to const selects the overload above; without it this function would call itself
// forever.
engine::PlistValue* HashTableDB::getValueForKey(engine::PlistValue& inputTable, std::string_view key) {
    return const_cast<engine::PlistValue*>(
        getValueForKey(static_cast<const engine::PlistValue&>(inputTable), key));
}
