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
    // The base lines are columns first, then rows.
    for (const int base : {kColumnUnits, kRowUnits}) {
        const int cover = base == kColumnUnits ? kRowUnits : kColumnUnits;
        const bool found = ForEachCombination(degree, 9, [&](unsigned lines) {
            for (int d = 1; d <= 9; ++d) {
                if (c.placed[d] + 2 * degree > 9 || skip >> d & 1)
                    continue;
                Mask across = 0; // the cover lines
                bool ok = true;
                for (unsigned m = lines; m; m &= m - 1) {
                    const Mask w = c.Where(base + std::countr_zero(m), d);
                    if (DigitCount(w) < 2) {
                        ok = false;
                        break;
                    }
                    across |= w;
                }
                if (!ok || DigitCount(across) != degree)
                    continue;
                Eliminations out;
                for (unsigned m = across; m; m &= m - 1) {
                    const int u = cover + std::countr_zero(m);
                    const Mask rest = static_cast<Mask>(c.Where(u, d) & ~lines);
                    for (unsigned r = rest; r; r &= r - 1)
                        out.Add(kUnitCells[u][std::countr_zero(r)], d);
                }
                if (!out.any)
                    continue;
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
            return false;
        });
        if (found)
            return true;
    }
    misses[degree].RememberOthers(c, skip);
    return false;
}

} // namespace karvelo::logic
