// Last values, hidden singles and naked singles.
#include "Finders.h"

namespace karvelo::logic {

namespace {

// The rater's order of the unit kinds for singles and subsets: boxes, then columns, then rows.
constexpr int kKindOrder[3] = {kBoxUnits, kColumnUnits, kRowUnits};

} // namespace

bool FindHiddenSingle(const Context& c, Step& step) {
    // First the last empty cell of a unit, then a digit with one place left in a unit that has
    // more empty cells; in a unit, the lowest such digit.
    for (const bool alone : {true, false})
        for (const int first : kKindOrder)
            for (int u = first; u < first + 9; ++u) {
                const Mask single = c.withPlaces[u][1];
                if ((c.empty[u] == 1) != alone || single == 0)
                    continue;
                const int d = LowestDigit(single);
                const int k = kUnitCells[u][std::countr_zero(static_cast<unsigned>(c.Where(u, d)))];
                const Technique t = alone           ? Technique::LastValue
                                    : u < kRowUnits ? Technique::HiddenSingleBox
                                                    : Technique::HiddenSingleLine;
                BeginStep(step, t, alone ? 10 : u < kRowUnits ? 12 : 15);
                Place(step, k, d);
                AddUnit(step, u);
                step.cells.Add(k);
                step.digits = DigitBit(d);
                return true;
            }
    return false;
}

bool FindNakedSingle(const Context& c, Step& step) {
    for (int k = 0; k < 81; ++k) {
        const Mask m = c.Candidates(k);
        if (c.grid.value[k] != 0 || DigitCount(m) != 1)
            continue;
        BeginStep(step, Technique::NakedSingle, 23);
        Place(step, k, LowestDigit(m));
        step.cells.Add(k);
        step.digits = m;
        return true;
    }
    return false;
}

} // namespace karvelo::logic
