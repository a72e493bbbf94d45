// ArrayExtensions: counting, visiting and picking a random element of an array (any sized range).
#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <ranges>

#include "engine/core/debug.h"
#include "engine/core/random.h"

class ArrayExtensions {
public:
    // The number of elements for which `countPredicate` is true.
    template <class Array, class Predicate>
    static int Count(const Array& array, Predicate countPredicate) {
        int count = 0;
        for (const auto& element : array)
            if (countPredicate(element)) ++count;
        return count;
    }

    // Calls `action` on each element in order.
    template <class Array, class Action>
    static void ForEach(Array& array, Action action) {
        for (auto& element : array) action(element);
    }
    template <class Array, class Callback>
    static void ForEachComponent(Array& array, Callback callback) {
        for (auto& element : array) callback(element);
    }

    // An element at floor(u * length) for a uniform u in [0, 1] from the engine's generator. u can be exactly
    // 1, so the index is kept below the length. An empty array logs an error and gives a default element.
    template <class Array>
    static auto random(const Array& array) -> std::ranges::range_value_t<Array> {
        const size_t length = std::size(array);
        if (length == 0) {
            engine::Debug::LogError(
                "ArrayExtensions.random: the array is empty; returning a default element");
            return {};
        }
        size_t index = static_cast<size_t>(std::floor(engine::Random::value() * static_cast<double>(length)));
        if (index >= length) index = length - 1;
        return *std::next(std::begin(array), static_cast<std::ptrdiff_t>(index));
    }
};
