// ReadOnlyDictionary: a read-only view of a dictionary. Reads go to the wrapped dictionary (so changes made
// through it stay visible); every mutator fails with NotSupportedError and changes nothing.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// The error of an operation a collection does not support.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class TKey, class TValue, class Dictionary = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using Pair = std::pair<TKey, TValue>;
    using const_iterator = typename Dictionary::const_iterator;

    // Keeps a reference: the wrapped dictionary must outlive the view.
    explicit ReadOnlyDictionary(const Dictionary& dictionary) : _dictionary(&dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary->find(key) != _dictionary->end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary->find(key);
        if (it == _dictionary->end()) return false;
        value = it->second;
        return true;
    }
    // Read by key; a missing key throws std::out_of_range.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (auto& [k, v] : *_dictionary) keys.push_back(k);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (auto& [k, v] : *_dictionary) values.push_back(v);
        return values;
    }
    size_t Count() const { return _dictionary->size(); }
    bool Contains(const Pair& item) const {
        auto it = _dictionary->find(item.first);
        return it != _dictionary->end() && it->second == item.second;
    }
    // Copies every entry into `array` from `arrayIndex` on; std::out_of_range when they do not fit.
    void CopyTo(std::span<Pair> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary->size())
            throw std::out_of_range("The destination array is too small for the dictionary's entries");
        for (auto& [k, v] : *_dictionary) array[arrayIndex++] = Pair(k, v);
    }
    const_iterator begin() const { return _dictionary->begin(); }
    const_iterator end() const { return _dictionary->end(); }
    bool IsReadOnly() const { return true; }

    // ---- mutators: always fail
    void Add(const TKey&, const TValue&) { Refuse(); }
    void Add(const Pair&) { Refuse(); }
    bool Remove(const TKey&) { Refuse(); }
    bool Remove(const Pair&) { Refuse(); }
    void Clear() { Refuse(); }
    void Set(const TKey&, const TValue&) { Refuse(); }  // write by key

private:
    [[noreturn]] static void Refuse() { throw NotSupportedError("This dictionary is read-only"); }

    const Dictionary* _dictionary;
};
