// One step of the human-style solver as data: which technique, how hard (on the community's
// scale, in tenths: 23 is 2.3), what justifies it and what it changes. Text is made from this in
// one place per language; no technique writes text.
#pragma once

#include "Grid.h"
#include "Technique.h"

#include <array>
#include <cstdint>

namespace karvelo::logic {

// A candidate: digit `digit` (1..9) in cell `cell` (0..80).
struct Candidate {
    std::uint8_t cell = 0;
    std::uint8_t digit = 0;
    constexpr friend bool operator==(const Candidate&, const Candidate&) = default;
};

// A fixed-capacity list, so that finding a step allocates nothing.
template <class T, int N> struct SmallList {
    std::array<T, N> items{};
    int size = 0;

    constexpr bool Push(const T& item) {
        if (size == N)
            return false;
        items[size++] = item;
        return true;
    }
    constexpr const T* begin() const { return items.data(); }
    constexpr const T* end() const { return items.data() + size; }
    constexpr bool Empty() const { return size == 0; }
};

struct Step {
    Technique technique{};
    int rating = 0; // tenths of the scale: 10 .. 200

    // What it changes.
    SmallList<Candidate, 1> placements;      // at most one placement a step
    SmallList<Candidate, 81> eliminations;   // in cell order, then digit order

    // What justifies it: the cells, digits and units the reasoning rests on (the pattern), for
    // the explanation and the hint. For chains, `chain` holds the candidates of the chain (or of
    // its first branch) in order, and `chainLength` the number of links the rating counted.
    CellSet cells;
    Mask digits = 0;
    std::array<std::uint8_t, 8> units{}; // 0..26: a fish's base lines, then its cover lines
    int unitCount = 0;
    SmallList<Candidate, 64> chain;
    int chainLength = 0;
    int variant = 0; // the form of a pattern that has several: a unique rectangle's or a BUG's type
};

} // namespace karvelo::logic
