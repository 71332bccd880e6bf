// a * b / c in 64 bits, rounded half away from zero, as the platform's MulDiv
// does; -1 when c is zero or the result does not fit 32 bits.
#pragma once

#include <cstdint>
#include <limits>

constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0) return -1;
    const std::int64_t num = std::int64_t{a} * b;
    const std::int64_t den = c;
    const bool negative = (num < 0) != (den < 0);
    const std::uint64_t n = num < 0 ? 0 - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    const std::uint64_t d = den < 0 ? 0 - static_cast<std::uint64_t>(den) : static_cast<std::uint64_t>(den);
    const std::uint64_t q = (n + d / 2) / d;
    if (q > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return -1;
    return negative ? -static_cast<std::int32_t>(q) : static_cast<std::int32_t>(q);
}
