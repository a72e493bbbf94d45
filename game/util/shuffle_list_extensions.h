// ShuffleListExtensions: in-place shuffle, a random element and removal of a random element of an indexable
// list (std::vector and alike).
#pragma once

#include <chrono>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/core/random.h"

class ShuffleListExtensions {
public:
    // Fisher-Yates from the end with a fresh generator seeded from the clock: while n > 1, draw k in
    // 0..n-1, decrease n and swap the elements at k and n.
    template <class List>
    static void Shuffle(List& list) {
        std::mt19937 generator(
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> draw(0, n - 1);
            size_t k = draw(generator);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // An element at an index drawn with the engine's generator; std::out_of_range on an empty list.
    template <class List>
    static auto& RandomItem(List& list) {
        if (list.size() == 0) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[Draw(list.size())];
    }

    // The same draw; the element is removed and returned. std::out_of_range on an empty list.
    template <class List>
    static auto RemoveRandom(List& list) {
        if (list.size() == 0) throw std::out_of_range("Cannot remove a random item from an empty list");
        size_t index = Draw(list.size());
        auto item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

private:
    static size_t Draw(size_t count) {
        return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }
};
