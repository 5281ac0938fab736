// Basic fish: a digit whose places in n columns (rows) lie in n rows (columns) between them goes
// nowhere else in those rows (columns). X-Wing, Swordfish and Jellyfish for n = 2, 3, 4.
#include "Finders.h"

namespace karvelo::logic {

namespace {

constexpr Technique kFish[5] = {{}, {}, Technique::XWing, Technique::Swordfish,
                                Technique::Jellyfish};
constexpr int kFishRating[5] = {0, 0, 32, 38, 52};

} // namespace

bool FindFish(const Context& c, int degree, Step& step) {
    // A fish reads one digit's places: the digits it found nothing for before and whose places
    // are the same are passed over.
    thread_local DigitMisses misses[5];
    const unsigned skip = misses[degree].Known(c);
    // The base lines are columns first, then rows; within a kind the sets of lines in increasing
    // order and, for a set, the digits in increasing order. A digit's lines of two to `degree`
    // places are the only ones it can use, so each digit walks the sets of its own lines (in the
    // same order) up to its first fish, and the first of those in that order is the step.
    for (const int base : {kColumnUnits, kRowUnits}) {
        const int cover = base == kColumnUnits ? kRowUnits : kColumnUnits;
        unsigned bestLines = ~0u;
        int bestDigit = 0;
        Mask bestAcross = 0;
        for (int d = 1; d <= 9; ++d) {
            if (c.placed[d] + 2 * degree > 9 || skip >> d & 1)
                continue;
            std::array<int, 9> usable;
            int n = 0;
            for (int i = 0; i < 9; ++i) {
                const int places = DigitCount(c.Where(base + i, d));
                if (places >= 2 && places <= degree)
                    usable[n++] = i;
            }
            ForEachCombination(degree, n, [&](unsigned picked) {
                unsigned lines = 0;
                Mask across = 0; // the cover lines
                for (unsigned m = picked; m; m &= m - 1) {
                    const int i = usable[std::countr_zero(m)];
                    lines |= 1u << i;
                    across |= c.Where(base + i, d);
                }
                if (lines >= bestLines)
                    return true; // an earlier digit's fish comes first
                if (DigitCount(across) != degree)
                    return false;
                for (unsigned m = across; m; m &= m - 1)
                    if (c.Where(cover + std::countr_zero(m), d) & ~lines) {
                        bestLines = lines;
                        bestDigit = d;
                        bestAcross = across;
                        return true;
                    }
                return false;
            });
        }
        if (bestDigit == 0)
            continue;
        const int d = bestDigit;
        const unsigned lines = bestLines;
        const Mask across = bestAcross;
        Eliminations out;
        for (unsigned m = across; m; m &= m - 1) {
            const int u = cover + std::countr_zero(m);
            const Mask rest = static_cast<Mask>(c.Where(u, d) & ~lines);
            for (unsigned r = rest; r; r &= r - 1)
                out.Add(kUnitCells[u][std::countr_zero(r)], d);
        }
        BeginStep(step, kFish[degree], kFishRating[degree]);
        for (unsigned m = lines; m; m &= m - 1)
            AddUnit(step, base + std::countr_zero(m));
        for (unsigned m = across; m; m &= m - 1)
            AddUnit(step, cover + std::countr_zero(m));
        for (unsigned m = lines; m; m &= m - 1)
            step.cells = step.cells |
                         c.CellsAt(base + std::countr_zero(m), c.Where(base + std::countr_zero(m), d));
        step.digits = DigitBit(d);
        out.WriteTo(step);
        return true;
    }
    misses[degree].RememberOthers(c, skip);
    return false;
}

} // namespace karvelo::logic
