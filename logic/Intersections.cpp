// Intersections: when a digit's places in one unit all lie in a crossing unit, the digit goes
// nowhere else in that crossing unit. Pointing starts from a box, claiming from a row or column.
// The direct forms count only when the removal leaves a hidden single.
#include "Finders.h"

namespace karvelo::logic {

namespace {

// The pairs of unit kinds in the rater's order: box then column, box then row, column then box,
// row then box.
struct KindPair {
    int first, second;
};
constexpr KindPair kPairs[4] = {{kBoxUnits, kColumnUnits},
                                {kBoxUnits, kRowUnits},
                                {kColumnUnits, kBoxUnits},
                                {kRowUnits, kBoxUnits}};

// Whether places (bit i for the unit's cell i) of a unit of kind k1 all lie in one unit of kind
// k2: the same for every unit of a kind, so worked out on the first of each.
constexpr auto kInOneUnit = [] {
    std::array<std::array<std::array<bool, 512>, 3>, 3> t{};
    for (int k1 = 0; k1 < 3; ++k1)
        for (int k2 = 0; k2 < 3; ++k2)
            for (unsigned w = 1; w < 512; ++w) {
                int unit = -1;
                bool one = true;
                for (int i = 0; i < 9; ++i)
                    if (w >> i & 1) {
                        const int u = kCellUnits[kUnitCells[9 * k1][i]][k2];
                        one = one && (unit < 0 || u == unit);
                        unit = u;
                    }
                t[k1][k2][w] = one;
            }
    return t;
}();

// Which band (0-2) or stack (3-5) holds a unit u1 of a pair's first kind and the unit it locks
// into: all an intersection of u1 reads lies there (u1, the crossing unit, and the other units of
// u1's kind that cross it).
constexpr auto kLockGroup = [] {
    std::array<std::array<std::uint8_t, 9>, 4> t{};
    for (int p = 0; p < 4; ++p) {
        const bool rows = kPairs[p].first == kRowUnits || kPairs[p].second == kRowUnits;
        for (int i = 0; i < 9; ++i) {
            const int k = kUnitCells[kPairs[p].first + i][0];
            t[p][i] = static_cast<std::uint8_t>(rows ? k / 9 / 3 : 3 + k % 9 / 3);
        }
    }
    return t;
}();

// The units of each pair's first kind in each group (bit i for the kind's unit i).
constexpr auto kGroupUnits = [] {
    std::array<std::array<std::uint16_t, 6>, 4> t{};
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 9; ++i)
            t[p][kLockGroup[p][i]] = static_cast<std::uint16_t>(t[p][kLockGroup[p][i]] | 1u << i);
    return t;
}();

// The bands and stacks a search of intersections found nothing in for a digit, each with the
// generation it did so at: while the digit's places there have not changed since, it finds
// nothing there again. A step mostly changes a digit's places in one band and one stack (those of
// a placed cell), so most of the search is passed over from one step to the next. Keep one per
// search and thread. With kPerPair, each pair of unit kinds is remembered apart, which lets a
// search that mostly finds something remember what it passed before; otherwise only a search that
// found nothing remembers, at a quarter of the cost.
template <bool kPerPair> class GroupMisses {
public:
    static constexpr int kKeys = kPerPair ? 4 : 1;
    using Groups = std::array<std::array<std::uint8_t, 10>, kKeys>; // bit g of [pair][digit]

    Groups Known(const Context& c) const {
        Groups known{};
        if (m_owner != c.stamps.owner)
            return known;
        for (int p = 0; p < kKeys; ++p)
            for (int d = 1; d <= 9; ++d)
                for (int g = 0; g < 6; ++g)
                    if (c.SameAs(m_generation[p][d][g], c.stamps.group[d][g]))
                        known[p][d] = static_cast<std::uint8_t>(known[p][d] | 1u << g);
        return known;
    }
    // The search found nothing for the pairs before `pair`, nor for the digits before `digit` of
    // that pair, beyond what it knew.
    void RememberBefore(const Context& c, const Groups& known, int pair, int digit) {
        if (!kPerPair && pair < 4)
            return;
        if (m_owner != c.stamps.owner) {
            m_owner = c.stamps.owner;
            m_generation = {};
        }
        for (int p = 0; p <= pair && p < kKeys; ++p)
            for (int d = 1; d <= 9 && (p < pair || d < digit); ++d)
                for (int g = 0; g < 6; ++g)
                    if (!(known[p][d] >> g & 1))
                        m_generation[p][d][g] = c.generation;
    }

private:
    std::array<std::array<std::array<std::uint64_t, 6>, 10>, kKeys> m_generation{};
    std::uint64_t m_owner = 0;
};

// Calls f(u1, u2, d, places) for every unit u1, crossing unit u2 and digit d whose two or more
// places in u1 (bit i for u1's cell i) all lie in u2, in the rater's order; stops when f returns
// true. f reads only digit d's places in the band or stack of u1 and u2: those `misses` knows it
// found nothing in are passed over, and those it found nothing in now are remembered.
template <bool kPerPair, class F>
bool ForEachLock(const Context& c, GroupMisses<kPerPair>& misses, F f) {
    const auto skip = misses.Known(c);
    for (int p = 0; p < 4; ++p) {
        const KindPair& pair = kPairs[p];
        const int kind = pair.second / 9;
        for (int d = 1; d <= 9; ++d) {
            unsigned units = 0;
            for (unsigned g = ~skip[kPerPair ? p : 0][d] & 0x3fu; g; g &= g - 1)
                units |= kGroupUnits[p][std::countr_zero(g)];
            for (; units; units &= units - 1) {
                const int u1 = pair.first + std::countr_zero(units);
                const Mask w = c.Where(u1, d);
                if (DigitCount(w) < 2)
                    continue;
                // Two places or more lie in one unit of a kind at most: the one through the first.
                if (!kInOneUnit[pair.first / 9][kind][w])
                    continue;
                const int u2 = kCellUnits[kUnitCells[u1][std::countr_zero(static_cast<unsigned>(w))]][kind];
                if (f(u1, u2, d, w)) {
                    misses.RememberBefore(c, skip, p, d);
                    return true;
                }
            }
        }
    }
    misses.RememberBefore(c, skip, 4, 0);
    return false;
}

void DescribeLock(const Context& c, Step& step, int u1, int u2, int d, Mask places) {
    AddUnit(step, u1);
    AddUnit(step, u2);
    step.cells = c.CellsAt(u1, places);
    step.digits = DigitBit(d);
}

} // namespace

// For a unit u1 and a unit u2 crossing it, the other two units of u1's kind that cross u2, in
// ascending order.
constexpr auto kOtherCrossers = [] {
    std::array<std::array<std::array<std::uint8_t, 2>, kUnitCount>, kUnitCount> t{};
    for (int u1 = 0; u1 < kUnitCount; ++u1)
        for (int u2 = 0; u2 < kUnitCount; ++u2) {
            int n = 0;
            const int first = u1 / 9 * 9;
            for (int u3 = first; u3 < first + 9 && n < 2; ++u3)
                if (u3 != u1 && Crosses(u3, u2))
                    t[u1][u2][n++] = static_cast<std::uint8_t>(u3);
        }
    return t;
}();

// The positions (bit i for cell i) of unit u's cells that lie in unit v.
constexpr auto kPositionsIn = [] {
    std::array<std::array<Mask, kUnitCount>, kUnitCount> t{};
    for (int u = 0; u < kUnitCount; ++u)
        for (int v = 0; v < kUnitCount; ++v)
            for (int i = 0; i < 9; ++i)
                if (kUnitSet[v].Has(kUnitCells[u][i]))
                    t[u][v] = static_cast<Mask>(t[u][v] | 1u << i);
    return t;
}();

bool FindDirectIntersection(const Context& c, Step& step) {
    thread_local GroupMisses<false> misses;
    return ForEachLock(c, misses, [&](int u1, int u2, int d, Mask places) {
        // A unit of u1's kind that crosses u2 and, without u2's cells, has one place left for d.
        for (const int u3 : kOtherCrossers[u1][u2]) {
            const Mask w = c.Where(u3, d);
            if (DigitCount(w) < 2)
                continue;
            const Mask rest = static_cast<Mask>(w & ~kPositionsIn[u3][u2]);
            if (DigitCount(rest) != 1)
                continue;
            const bool pointing = u1 < kRowUnits;
            BeginStep(step, pointing ? Technique::DirectPointing : Technique::DirectClaiming,
                      pointing ? 17 : 19);
            DescribeLock(c, step, u1, u2, d, places);
            AddUnit(step, u3);
            Place(step, kUnitCells[u3][std::countr_zero(static_cast<unsigned>(rest))], d);
            return true;
        }
        return false;
    });
}

bool FindIntersection(const Context& c, Step& step) {
    thread_local GroupMisses<true> misses;
    return ForEachLock(c, misses, [&](int u1, int u2, int d, Mask places) {
        // The digit's places in u2 outside u1.
        const Mask outside = static_cast<Mask>(c.Where(u2, d) & ~kPositionsIn[u2][u1]);
        if (outside == 0)
            return false;
        Eliminations out;
        for (unsigned m = outside; m; m &= m - 1)
            out.Add(kUnitCells[u2][std::countr_zero(m)], d);
        const bool pointing = u1 < kRowUnits;
        BeginStep(step, pointing ? Technique::Pointing : Technique::Claiming, pointing ? 26 : 28);
        DescribeLock(c, step, u1, u2, d, places);
        out.WriteTo(step);
        return true;
    });
}

} // namespace karvelo::logic
