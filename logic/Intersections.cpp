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

// Calls f(u1, u2, d) for every unit u1, crossing unit u2 and digit d whose two or more places in
// u1 all lie in u2, in the rater's order; stops when f returns true. f reads only digit d's
// places: the digits `misses` knows it found nothing for are passed over, and when it finds
// nothing at all, every digit is remembered.
template <class F> bool ForEachLock(const Context& c, DigitMisses& misses, F f) {
    const unsigned skip = misses.Known(c);
    for (const KindPair& pair : kPairs)
        for (int d = 1; d <= 9; ++d) {
            if (skip >> d & 1)
                continue;
            for (int u1 = pair.first; u1 < pair.first + 9; ++u1) {
                const Mask w = c.Where(u1, d);
                if (DigitCount(w) < 2)
                    continue;
                // Two places or more lie in one unit of a kind at most: the one through the first.
                const int kind = pair.second / 9;
                if (!kInOneUnit[pair.first / 9][kind][w])
                    continue;
                const int u2 = kCellUnits[kUnitCells[u1][std::countr_zero(static_cast<unsigned>(w))]][kind];
                if (f(u1, u2, d, c.CellsAt(u1, w)))
                    return true;
            }
        }
    misses.RememberOthers(c, skip);
    return false;
}

void DescribeLock(Step& step, int u1, int u2, int d, CellSet places) {
    AddUnit(step, u1);
    AddUnit(step, u2);
    step.cells = places;
    step.digits = DigitBit(d);
}

} // namespace

bool FindDirectIntersection(const Context& c, Step& step) {
    thread_local DigitMisses misses;
    return ForEachLock(c, misses, [&](int u1, int u2, int d, CellSet places) {
        // A unit of u1's kind that crosses u2 and, without u2's cells, has one place left for d.
        const int first = u1 / 9 * 9;
        for (int u3 = first; u3 < first + 9; ++u3) {
            if (u3 == u1 || !Crosses(u3, u2))
                continue;
            const Mask w = c.Where(u3, d);
            if (DigitCount(w) < 2)
                continue;
            const CellSet rest = Minus(c.CellsAt(u3, w), kUnitSet[u2]);
            if (rest.Count() != 1)
                continue;
            const bool pointing = u1 < kRowUnits;
            BeginStep(step, pointing ? Technique::DirectPointing : Technique::DirectClaiming,
                      pointing ? 17 : 19);
            DescribeLock(step, u1, u2, d, places);
            AddUnit(step, u3);
            int k = 0;
            ForEachCell(rest, [&](int cell) { k = cell; });
            Place(step, k, d);
            return true;
        }
        return false;
    });
}

bool FindIntersection(const Context& c, Step& step) {
    thread_local DigitMisses misses;
    return ForEachLock(c, misses, [&](int u1, int u2, int d, CellSet places) {
        Eliminations out;
        ForEachCell(Minus(kUnitSet[u2], kUnitSet[u1]), [&](int k) {
            if (c.Candidates(k) & DigitBit(d))
                out.Add(k, d);
        });
        if (!out.any)
            return false;
        const bool pointing = u1 < kRowUnits;
        BeginStep(step, pointing ? Technique::Pointing : Technique::Claiming, pointing ? 26 : 28);
        DescribeLock(step, u1, u2, d, places);
        out.WriteTo(step);
        return true;
    });
}

} // namespace karvelo::logic
