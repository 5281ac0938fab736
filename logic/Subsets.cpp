// Naked and hidden subsets: n cells of a unit holding only n digits between them (naked), or n
// digits of a unit with only n cells for them (hidden). The direct hidden pair and triplet count
// only when the locked cells leave a hidden single for another digit of the unit.
#include "Finders.h"

namespace karvelo::logic {

namespace {

constexpr int kKindOrder[3] = {kBoxUnits, kColumnUnits, kRowUnits};

// The pairs of the unit's digits of two places (usable, in order) that share them, in the order of
// ForEachCombination: by the second digit, then the first.
template <class F>
bool Pairs(const Context& c, int u, const std::array<int, 9>& usable, int n, F& f) {
    for (int j = 1; j < n; ++j) {
        const Mask w = c.where[u][usable[j]];
        for (int i = 0; i < j; ++i)
            if (c.where[u][usable[i]] == w &&
                f(u, static_cast<Mask>(1u << usable[i] | 1u << usable[j]), w))
                return true;
    }
    return false;
}

// Calls f(u, digitSet, positions) for each unit u and set of `degree` digits, each with two or more
// places in u, whose places together are `degree` cells; in the rater's order. Stops when f
// returns true. Only units with more than `minEmpty` empty cells are searched, and not those
// `misses` knows f found nothing in.
template <class F>
bool ForEachHiddenSet(const Context& c, int degree, int minEmpty, UnitMisses& misses, F f) {
    for (const int first : kKindOrder)
        for (int u = first; u < first + 9; ++u) {
            if (c.empty[u] <= minEmpty || misses.Knows(c, u))
                continue;
            // Only digits with two to `degree` places can be among them: the sets of those, in
            // the same order as the sets of all nine (a set's larger digits decide the order).
            std::array<int, 9> usable;
            int n = 0;
            Mask fit = 0;
            for (int places = 2; places <= degree; ++places)
                fit = static_cast<Mask>(fit | c.withPlaces[u][places]);
            if (DigitCount(fit) < degree) {
                misses.Remember(c, u);
                continue;
            }
            for (unsigned m = fit; m; m &= m - 1)
                usable[n++] = std::countr_zero(m);
            const auto set = [&](unsigned picked) {
                unsigned digitBits = 0;
                for (unsigned m = picked; m; m &= m - 1)
                    digitBits |= 1u << usable[std::countr_zero(m)];
                Mask positions = 0;
                for (unsigned m = digitBits; m; m &= m - 1)
                    positions |= c.where[u][std::countr_zero(m)];
                if (DigitCount(positions) != degree)
                    return false;
                return f(u, static_cast<Mask>(digitBits), positions);
            };
            if (degree == 2 ? Pairs(c, u, usable, n, f) : ForEachCombination(degree, n, set))
                return true;
            misses.Remember(c, u);
        }
    return false;
}

constexpr Technique kNaked[5] = {{}, {}, Technique::NakedPair, Technique::NakedTriplet,
                                 Technique::NakedQuad};
constexpr int kNakedRating[5] = {0, 0, 30, 36, 50};
constexpr Technique kHidden[5] = {{}, {}, Technique::HiddenPair, Technique::HiddenTriplet,
                                  Technique::HiddenQuad};
constexpr int kHiddenRating[5] = {0, 0, 34, 40, 54};

} // namespace

bool FindDirectHiddenSet(const Context& c, int degree, Step& step) {
    thread_local UnitMisses misses[5];
    return ForEachHiddenSet(c, degree, degree, misses[degree], [&](int u, Mask digits, Mask positions) {
        // Another digit whose places, without the locked cells, come down to one.
        for (int d = 1; d <= 9; ++d) {
            if (digits & DigitBit(d))
                continue;
            const Mask w = c.Where(u, d);
            if (DigitCount(w) < 2)
                continue;
            const Mask rest = static_cast<Mask>(w & ~positions);
            if (DigitCount(rest) != 1)
                continue;
            BeginStep(step, degree == 2 ? Technique::DirectHiddenPair : Technique::DirectHiddenTriplet,
                      degree == 2 ? 20 : 25);
            AddUnit(step, u);
            step.cells = c.CellsAt(u, positions);
            step.digits = digits;
            Place(step, kUnitCells[u][std::countr_zero(static_cast<unsigned>(rest))], d);
            return true;
        }
        return false;
    });
}

bool FindHiddenSet(const Context& c, int degree, Step& step) {
    thread_local UnitMisses misses[5];
    return ForEachHiddenSet(c, degree, 2 * degree, misses[degree], [&](int u, Mask digits, Mask positions) {
        Eliminations out;
        for (unsigned m = positions; m; m &= m - 1) {
            const int k = kUnitCells[u][std::countr_zero(m)];
            out.AddMask(k, static_cast<Mask>(c.Candidates(k) & ~digits));
        }
        if (!out.any)
            return false;
        BeginStep(step, kHidden[degree], kHiddenRating[degree]);
        AddUnit(step, u);
        step.cells = c.CellsAt(u, positions);
        step.digits = digits;
        out.WriteTo(step);
        return true;
    });
}

bool FindNakedSet(const Context& c, int degree, Step& step) {
    thread_local UnitMisses misses[5];
    for (const int first : kKindOrder)
        for (int u = first; u < first + 9; ++u) {
            if (c.empty[u] < 2 * degree || misses[degree].Knows(c, u))
                continue;
            // Only cells of two to `degree` candidates can be among them: the sets of those, in
            // the same order as the sets of all nine.
            std::array<int, 9> usable;
            int n = 0;
            for (int i = 0; i < 9; ++i) {
                const int count = DigitCount(c.Candidates(kUnitCells[u][i]));
                if (count >= 2 && count <= degree)
                    usable[n++] = i;
            }
            const bool found = ForEachCombination(degree, n, [&](unsigned picked) {
                unsigned cellBits = 0;
                Mask digits = 0;
                for (unsigned m = picked; m; m &= m - 1) {
                    const int i = usable[std::countr_zero(m)];
                    cellBits |= 1u << i;
                    digits |= c.Candidates(kUnitCells[u][i]);
                }
                if (DigitCount(digits) != degree)
                    return false;
                Eliminations out;
                for (int i = 0; i < 9; ++i) {
                    if (cellBits >> i & 1)
                        continue;
                    const int k = kUnitCells[u][i];
                    out.AddMask(k, static_cast<Mask>(c.Candidates(k) & digits));
                }
                if (!out.any)
                    return false;
                BeginStep(step, kNaked[degree], kNakedRating[degree]);
                AddUnit(step, u);
                step.cells = c.CellsAt(u, static_cast<Mask>(cellBits));
                step.digits = digits;
                out.WriteTo(step);
                return true;
            });
            if (found)
                return true;
            misses[degree].Remember(c, u);
        }
    return false;
}

} // namespace karvelo::logic
