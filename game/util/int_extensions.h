// IntExtensions: the table of powers of two and the lowest set or clear bit of a 32-bit integer.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace UbexTechnologyLibrary::Extensions {

class IntExtensions {
public:
    // Entry i is 1 shifted left by i; entry 31 is the sign bit.
    static constexpr std::array<int32_t, 32> POWERS_OF_2 = [] {
        std::array<int32_t, 32> table{};
        for (int i = 0; i < 32; ++i) table[i] = static_cast<int32_t>(uint32_t{1} << i);
        return table;
    }();

    // Index 0..31 of the lowest set bit; -1 when value is 0.
    static int indexOfFirstTrueBit(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        return bits == 0 ? -1 : std::countr_zero(bits);
    }
    // Index 0..31 of the lowest clear bit; -1 when every bit is set.
    static int indexOfFirstFalseBit(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        return bits == ~uint32_t{0} ? -1 : std::countr_one(bits);
    }
};

}  // namespace UbexTechnologyLibrary::Extensions
