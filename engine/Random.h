// The program's random sequence: the Windows C runtime's rand() and srand(), reproduced exactly,
// so that one seed gives the same puzzles on every platform, and the puzzles the program gives on
// Windows.
//
//   Srand(seed):  state = seed
//   Rand():       state = state * 214013 + 2531011   (mod 2^32)
//                 return bits 16..30 of state          (0 .. kRandMax)
//
// Before the first Srand the state is 1, as in the runtime. There is one state for the program,
// as the runtime keeps one per thread: everything that draws runs on one thread.
#pragma once

#include <cstdint>

namespace karvelo {

inline constexpr int kRandMax = 32767;

namespace detail {
inline std::uint32_t g_randomState = 1;
} // namespace detail

inline void Srand(unsigned int seed) {
    detail::g_randomState = seed;
}

inline int Rand() {
    detail::g_randomState = detail::g_randomState * 214013u + 2531011u;
    return static_cast<int>(detail::g_randomState >> 16 & kRandMax);
}

} // namespace karvelo
