// MultiKeyDictionary: a dictionary from a first key to an inner dictionary from a second key to the value.
// Reading by a first key that is missing creates (and stores) an empty inner dictionary.
#pragma once

#include <unordered_map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
public:
    using Inner = std::unordered_map<K2, V>;
    using Base = std::unordered_map<K1, Inner>;
    using Base::Base;

    // The inner dictionary for `key`, created empty when missing (the map's own operator[]).
    using Base::operator[];

    // True when an inner dictionary exists for key1 and holds key2; never creates an inner dictionary.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }
    bool ContainsKey(const K1& key1) const { return this->find(key1) != this->end(); }
};
