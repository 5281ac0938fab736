// Patterns that only a puzzle with two solutions could hold, which a puzzle with one solution
// must therefore break: unique rectangles and loops (types 1 to 4), and the bivalue universal
// grave (BUG, types 1 to 4).
#include "Finders.h"

namespace karvelo::logic {

namespace {

// The unit kinds in the order these patterns visit them: box, row, column.
constexpr int kUnitOfKind[3] = {kBoxUnits, kRowUnits, kColumnUnits};

// Gives the unit of one kind that holds cell k: kind 0 is its box, 1 its row, 2 its column.
// Comparing the result for two cells is how the searches below test whether they share a unit of
// that kind.
int UnitOf(int kind, int k) {
    return kCellUnits[k][kind];
}

// --- unique rectangles and loops --------------------------------------------------------------

// The best loop step so far: the lowest rating, then the lowest type, the first found of equals.
struct LoopSearch {
    LoopSearch(const Context& context, Step& step) : c(context), best(step) {}

    const Context& c;
    // Refers to the caller's own step, which Offer overwrites with each improvement. Until the
    // first offer it is left as the caller passed it, so its rating means something only once
    // found is set.
    Step& best;
    bool found = false;
    int bestType = 0;

    // The walk visits at most this many cells in one search. Real puzzles stay far below; a grid
    // of arbitrary candidates could otherwise take exponential time.
    long budget = 2000000;

    // The loop's two digits, v1 the lower. FindUniqueLoop sets them before each walk, and every
    // cell the walk adds holds both, which the eliminations of types 1 and 4 rely on.
    int v1 = 0, v2 = 0;
    int loop[81]{};
    // Both the number of cells in the loop and the place the next one takes, so its lowest bit is
    // that cell's parity.
    int length = 0;
    CellSet inLoop;
    // For each unit, the places of the loop's cells in it: bit 0 an even place, bit 1 an odd one.
    std::uint8_t parities[kUnitCount]{};

    // Whether a loop that takes `next` at place `length` can still be valid: none of its units
    // holds a cell at a place of the same parity (or two cells) already.
    bool CanTake(int next) const {
        // Rejecting a second cell of one parity here prunes the walk early. It also rules out odd
        // loops: a cell at an even place that sees the start, itself at place 0, is refused.
        const auto bit = static_cast<std::uint8_t>(1u << (length % 2));
        for (const int u : kCellUnits[next])
            if (parities[u] & bit)
                return false;
        return true;
    }
    // Flips the place's parity bit in the cell's three units, so a second call with the same
    // arguments undoes the first. This works because CanTake has checked that the bits were clear
    // before a cell is added.
    void Mark(int cell, int place) {
        for (const int u : kCellUnits[cell])
            parities[u] = static_cast<std::uint8_t>(parities[u] ^ 1u << (place % 2));
    }

    void Offer(Step& step, int type) {
        // The first offer is taken whatever rating the caller's step had. After that an equal
        // rating needs a lower type to win, and an exact tie keeps the earlier step, so the order
        // in which the walk meets loops affects the result.
        if (found && (step.rating > best.rating ||
                      (step.rating == best.rating && type >= bestType)))
            return;
        found = true;
        bestType = type;
        best = step;
    }

    int BaseRating() const {
        // Gives 45 for a loop of 4 cells, 46 for 6, 47 for 8 and 50 for 10 or more, where both the
        // 3 and the 2 are added.
        return 45 + (length >= 10 ? 3 : 0) + (length >= 8 ? 2 : length >= 6 ? 1 : 0);
    }

    void BeginLoopStep(Step& step, int type, int rating) const {
        BeginStep(step, Technique::UniqueRectangle, rating);
        step.variant = type;
        step.digits = static_cast<Mask>(DigitBit(v1) | DigitBit(v2));
        for (int i = 0; i < length; ++i) {
            step.cells.Add(loop[i]);
            step.chain.Push({static_cast<std::uint8_t>(loop[i]), 0});
        }
        // Set before the type adds its own cells to the chain, so it marks where the loop ends and
        // the extra or subset cells begin.
        step.chainLength = length;
    }

    // Every unit that holds a cell of the loop holds two, one at an odd place and one at an even.
    bool IsValid() const {
        std::uint32_t seen[2] = {0, 0};
        for (int i = 0; i < length; ++i)
            for (int kind = 0; kind < 3; ++kind) {
                // Units are numbered below 27, so one 32-bit word has a bit for each. Even and odd
                // places collect separate words, and a repeated bit means two cells of equal
                // parity in one unit.
                const std::uint32_t bit = 1u << UnitOf(kind, loop[i]);
                if (seen[i % 2] & bit)
                    return false;
                seen[i % 2] |= bit;
            }
        // Equal words mean that each unit touched at an even place is also touched at an odd one.
        // Swapping the two digits around the loop then leaves every unit's digits unchanged, which
        // is what makes the pattern deadly.
        return seen[0] == seen[1];
    }

    // Extends the loop depth first by one cell and restores all state before returning.
    // allowedExtra is how many more cells with extra candidates may join freely, extra the union
    // of those candidates so far, and lastKind the kind of unit just used to arrive.
    void Walk(int cell, int allowedExtra, Mask extra, int lastKind) {
        // Tested before anything is marked, so giving up leaves the shared state balanced. The
        // budget is not reset between starting cells, and steps already offered stay valid when it
        // runs out.
        if (--budget < 0)
            return;
        Mark(cell, length);
        loop[length++] = cell;
        inLoop.Add(cell);
        for (int kind = 0; kind < 3; ++kind) {
            // Leaving through the unit the walk came in by would put a third cell of the loop in
            // that unit.
            if (kind == lastKind)
                continue;
            const int unit = UnitOf(kind, cell);
            // The unit's cells with both digits, in order.
            for (unsigned both = c.Where(unit, v1) & c.Where(unit, v2); both; both &= both - 1) {
                const int next = kUnitCells[unit][std::countr_zero(both)];
                // A loop needs at least four cells to close. With fewer, the starting cell falls
                // through to the membership test below and is skipped.
                if (next == loop[0] && length >= 4) {
                    Examine();
                    continue;
                }
                if (inLoop.Has(next))
                    continue;
                const Mask cand = c.Candidates(next);
                const Mask more = static_cast<Mask>((extra | cand) & ~(DigitBit(v1) | DigitBit(v2)));
                const int count = DigitCount(cand);
                // A cell with extras joins while the allowance lasts, or beyond it if all extras
                // so far are one digit. From an allowance of 2, extras {5} and {7} use it up and a
                // third such cell is refused, but with {5}, {5}, {5} the walk goes on and the
                // allowance drops below zero.
                if ((count == 2 || DigitCount(more) == 1 || allowedExtra > 0) && CanTake(next))
                    Walk(next, count > 2 ? allowedExtra - 1 : allowedExtra, more, kind);
            }
        }
        --length;
        Mark(cell, length);
        inLoop.Remove(cell);
    }

    // Sorts a closed loop by its cells with more than two candidates and offers the steps that
    // follow. A loop without such a cell gives no step.
    void Examine() {
        if (!IsValid())
            return;
        int extraCells[81];
        int extraCount = 0;
        for (int i = 0; i < length; ++i)
            if (DigitCount(c.Candidates(loop[i])) > 2)
                extraCells[extraCount++] = loop[i];
        const Mask pair = static_cast<Mask>(DigitBit(v1) | DigitBit(v2));
        // Only this cell can keep the loop from having two fillings, so it must take one of its
        // extra digits and loses both loop digits.
        if (extraCount == 1) {
            Step step;
            BeginLoopStep(step, 1, BaseRating());
            Eliminations out;
            out.AddMask(extraCells[0], pair);
            out.WriteTo(step);
            Offer(step, 1);
        } else if (extraCount > 2) {
            // Walk admits a third cell with extras only while all extras are one digit, so the
            // condition of type 2 already holds here.
            TryType2(extraCells, extraCount);
        } else if (extraCount == 2) {
            const int c1 = extraCells[0], c2 = extraCells[1];
            const Mask others = static_cast<Mask>((c.Candidates(c1) | c.Candidates(c2)) & ~pair);
            if (DigitCount(others) == 1)
                TryType2(extraCells, extraCount);
            else if (DigitCount(others) >= 2)
                TryType3(c1, c2, others);
            // Tried whatever the extras are, because it depends only on where the loop's digits
            // can go. Offer then picks between its step and those of types 2 and 3.
            TryType4(c1, c2);
        }
    }

    // At least one of the extra cells must hold the extra digit, or the loop would have two
    // fillings. A cell that sees them all therefore cannot hold it.
    void TryType2(const int* extraCells, int count) {
        const Mask pair = static_cast<Mask>(DigitBit(v1) | DigitBit(v2));
        // Reading the first cell is enough, since callers pass only cells whose extras are the
        // same single digit.
        const int value = LowestDigit(static_cast<Mask>(c.Candidates(extraCells[0]) & ~pair));
        CellSet common = kPeerSet[extraCells[0]];
        for (int i = 1; i < count; ++i)
            common = common & kPeerSet[extraCells[i]];
        Eliminations out;
        ForEachCell(common, [&](int k) {
            for (int i = 0; i < count; ++i)
                if (extraCells[i] == k)
                    return;
            if (c.Candidates(k) & DigitBit(value))
                out.Add(k, value);
        });
        if (!out.any)
            return;
        Step step;
        BeginLoopStep(step, 2, BaseRating());
        for (int i = 0; i < count; ++i)
            step.chain.Push({static_cast<std::uint8_t>(extraCells[i]),
                             static_cast<std::uint8_t>(value)});
        out.WriteTo(step);
        Offer(step, 2);
    }

    // The two cells with extra digits act as one cell holding those digits, and with other cells
    // of a unit they share form a naked set; or, with one of them left out, a hidden set.
    void TryType3(int c1, int c2, Mask others) {
        const Mask pair = static_cast<Mask>(DigitBit(v1) | DigitBit(v2));
        for (int degree = 2; degree <= 7; ++degree)
            for (int kind = 0; kind < 3; ++kind) {
                const int unit = UnitOf(kind, c1);
                if (unit != UnitOf(kind, c2))
                    continue;
                const int empty = c.empty[unit];
                const int index1 = kCellIndexInUnit[c1][kind];
                const int index2 = kCellIndexInUnit[c2][kind];
                // Here c1 and c2 count as one cell. With 6 empty cells in the unit, naked sets are
                // tried up to degree 3 and hidden ones, whose test is strict, up to degree 2.
                if (degree * 2 <= empty && degree >= DigitCount(others)) {
                    // The sets hold c1's place (for both cells), not c2's, and cells of two
                    // candidates or more that leave `degree` digits room with the extra ones: the
                    // others are combined from those alone, which keeps the order of the sets of
                    // all nine places.
                    int open[9];
                    int openCount = 0;
                    for (int i = 0; i < 9; ++i) {
                        const Mask cand = c.Candidates(kUnitCells[unit][i]);
                        if (i != index1 && i != index2 && DigitCount(cand) >= 2 &&
                            DigitCount(static_cast<Mask>(cand | others)) <= degree)
                            open[openCount++] = i;
                    }
                    ForEachCombination(degree - 1, openCount, [&](unsigned picked) {
                        unsigned positions = 1u << index1;
                        for (unsigned m = picked; m; m &= m - 1)
                            positions |= 1u << open[std::countr_zero(m)];
                        // Starts from the extras that both cells have, so an extra of only one of
                        // them must also occur in a picked cell. With extras {5} and {7} and
                        // picked cells {5,8} and {5,8}, all has three digits but naked only two,
                        // and the set is rejected.
                        Mask naked = static_cast<Mask>(others & c.Candidates(c1) & c.Candidates(c2));
                        Mask all = 0;
                        bool ok = true;
                        for (unsigned m = positions; m; m &= m - 1) {
                            const int i = std::countr_zero(m);
                            const Mask cand = i == index1 ? others : c.Candidates(kUnitCells[unit][i]);
                            if (i != index1)
                                naked |= cand;
                            if (DigitCount(cand) <= 1)
                                ok = false;
                            all |= cand;
                        }
                        if (DigitCount(naked) != degree || !ok || DigitCount(all) != degree)
                            return false;
                        Eliminations out;
                        for (int i = 0; i < 9; ++i) {
                            const int k = kUnitCells[unit][i];
                            if ((positions >> i & 1) || k == c1 || k == c2)
                                continue;
                            out.AddMask(k, static_cast<Mask>(c.Candidates(k) & all));
                        }
                        if (!out.any)
                            return false;
                        Step step;
                        // A naked set of degree 3 on a loop of 4 cells rates 45 + 3 - 1 = 47.
                        BeginLoopStep(step, 3, BaseRating() + degree - 1);
                        AddUnit(step, unit);
                        for (unsigned m = positions; m; m &= m - 1)
                            if (static_cast<int>(std::countr_zero(m)) != index1)
                                step.chain.Push({kUnitCells[unit][std::countr_zero(m)], 0});
                        out.WriteTo(step);
                        Offer(step, 3);
                        // Returning false after an offer keeps the combinations coming, so that
                        // Offer can compare them all.
                        return false;
                    });
                }
                if (degree * 2 < empty) {
                    int rest[9];
                    int restCount = 0;
                    // Leaving out the extras means c1 and c2 can hold no hidden digit but the
                    // loop's two. They cannot both hold those without completing the deadly loop,
                    // so at most one of them takes a hidden digit.
                    for (int d = 1; d <= 9; ++d)
                        if (!(DigitBit(d) & (pair | others)))
                            rest[restCount++] = d;
                    if (degree - 2 > restCount)
                        continue;
                    ForEachCombination(degree - 2, restCount, [&](unsigned chosen) {
                        Mask hidden = pair;
                        for (unsigned m = chosen; m; m &= m - 1)
                            hidden = static_cast<Mask>(hidden | DigitBit(rest[std::countr_zero(m)]));
                        Mask positions = 0;
                        for (unsigned m = hidden; m; m &= m - 1) {
                            // Dropping c2's place makes the two cells count once. A digit left
                            // with no place, such as one already placed in the unit, cannot belong
                            // to a hidden set.
                            const Mask w = static_cast<Mask>(c.where[unit][std::countr_zero(m)] &
                                                             ~(1u << index2));
                            if (!w)
                                return false;
                            positions |= w;
                        }
                        if (DigitCount(positions) != degree)
                            return false;
                        // What remains is one cell fewer than the hidden digits. Those cells must
                        // all be filled from the hidden digits, so they lose everything else,
                        // while c1 and c2 keep their candidates.
                        positions = static_cast<Mask>(positions & ~(1u << index1));
                        Eliminations out;
                        for (unsigned m = positions; m; m &= m - 1) {
                            const int k = kUnitCells[unit][std::countr_zero(m)];
                            out.AddMask(k, static_cast<Mask>(c.Candidates(k) & ~hidden));
                        }
                        if (!out.any)
                            return false;
                        Step step;
                        // The count no longer includes c1, so degree 3 on a loop of 4 cells rates
                        // 45 + 2 - 1 = 46, one less than a naked set of that degree.
                        BeginLoopStep(step, 3, BaseRating() + DigitCount(positions) - 1);
                        AddUnit(step, unit);
                        for (unsigned m = positions; m; m &= m - 1)
                            step.chain.Push({kUnitCells[unit][std::countr_zero(m)], 0});
                        out.WriteTo(step);
                        Offer(step, 3);
                        return false;
                    });
                }
            }
    }

    // One of the loop's digits locked in a unit the two cells share: the other digit goes from both.
    void TryType4(int c1, int c2) {
        int lockedUnit = -1, remove = 0, lockedUnit2 = -1;
        for (int kind = 0; kind < 3; ++kind) {
            const int unit = UnitOf(kind, c1);
            if (unit != UnitOf(kind, c2))
                continue;
            bool has1 = false, has2 = false;
            for (int i = 0; i < 9; ++i) {
                const int k = kUnitCells[unit][i];
                if (k == c1 || k == c2)
                    continue;
                has1 = has1 || (c.Candidates(k) & DigitBit(v1));
                has2 = has2 || (c.Candidates(k) & DigitBit(v2));
            }
            // If no other cell of the unit has v1, one of the two cells must hold it, and v2 in
            // the other would complete the deadly loop. A later kind overwrites an earlier one, so
            // a shared row or column is reported rather than the box.
            if (!has1)
                lockedUnit = unit;
            if (!has2)
                lockedUnit2 = unit;
        }
        // A lock on v1 takes precedence over one on v2. Both cells hold both digits, so there is
        // always something to remove and no empty step can be offered.
        if (lockedUnit >= 0)
            remove = v2;
        else if (lockedUnit2 >= 0) {
            remove = v1;
            lockedUnit = lockedUnit2;
        } else
            return;
        Step step;
        BeginLoopStep(step, 4, BaseRating());
        AddUnit(step, lockedUnit);
        Eliminations out;
        out.Add(c1, remove);
        out.Add(c2, remove);
        out.WriteTo(step);
        Offer(step, 4);
    }
};

} // namespace

// Starts a walk from each cell with exactly two candidates and keeps the best step of all. The
// same loop is met from several starts and in both directions, which Offer's tie rule absorbs.
bool FindUniqueLoop(const Context& c, Step& step) {
    LoopSearch s(c, step);
    for (int k = 0; k < 81; ++k) {
        const Mask m = c.Candidates(k);
        if (DigitCount(m) != 2)
            continue;
        s.v1 = LowestDigit(m);
        s.v2 = LowestDigit(static_cast<Mask>(m & (m - 1)));
        s.length = 0;
        // The parities need no reset, because each walk undoes its own marks.
        s.inLoop = CellSet{};
        // The kind -1 matches no unit, so the first move may go through the box, the row or the
        // column.
        s.Walk(k, 2, 0, -1);
    }
    return s.found;
}

// --- bivalue universal grave ------------------------------------------------------------------

bool FindBug(const Context& c, Step& step) {
    // The BUG cells: where a digit has other than two places in a unit, the one cell of those
    // places with more than two candidates holds the digit beyond the grave.
    int bugCells[81];
    int bugCount = 0;
    std::array<Mask, 81> bugDigits{};
    Mask allBug = 0;
    bool commonSet = false;
    // The cells that see every BUG cell and are not BUG cells themselves. It is meaningful only
    // once commonSet is true and can only shrink as cells are added.
    CellSet common, bugSet;
    CellSet allExtra;
    bool allExtraSet = false, oneValue = true;
    int onlyValue = 0;
    std::array<Mask, 81> rest = c.grid.candidates; // the candidates without the BUG digits

    // May be called repeatedly for one cell, since a digit with three places in a box, a row and a
    // column reports it three times. The cell is listed once, and the other updates change nothing
    // when repeated.
    auto addBugCell = [&](int k, int d) {
        bool known = false;
        for (int i = 0; i < bugCount; ++i)
            known = known || bugCells[i] == k;
        if (!known)
            bugCells[bugCount++] = k;
        bugDigits[k] |= DigitBit(d);
        rest[k] = static_cast<Mask>(rest[k] & ~DigitBit(d));
        bugSet.Add(k);
        common = Minus(commonSet ? common & kPeerSet[k] : kPeerSet[k], bugSet);
        commonSet = true;
    };
    // Several BUG cells with different digits and no common peer fit none of the types. More BUG
    // cells cannot change that, so the search can stop at once. With a single digit type 4 is
    // still possible.
    auto hopeless = [&] { return bugCount > 1 && DigitCount(allBug) > 1 && common.Empty(); };

    for (int kind = 0; kind < 3; ++kind)
        for (int unit = kUnitOfKind[kind]; unit < kUnitOfKind[kind] + 9; ++unit)
            for (int d = 1; d <= 9; ++d) {
                const Mask w = c.Where(unit, d);
                const int count = DigitCount(w);
                if (count == 0 || count == 2)
                    continue;
                CellSet fresh;
                int freshCount = 0, freshCell = 0;
                for (unsigned m = w; m; m &= m - 1) {
                    const int k = kUnitCells[unit][std::countr_zero(m)];
                    // A cell with two candidates cannot spare one and still match the grave, so
                    // only cells with three or more can hold the surplus digit.
                    if (DigitCount(c.Candidates(k)) >= 3) {
                        fresh.Add(k);
                        freshCell = k;
                        ++freshCount;
                    }
                }
                if (!allExtraSet) {
                    allExtra = fresh;
                    allExtraSet = true;
                    onlyValue = d;
                } else if (oneValue) {
                    if (onlyValue == d)
                        allExtra = allExtra | fresh;
                    else
                        oneValue = false;
                }
                // Several possible cells leave the unit undecided for now: another unit may single
                // one out, or the one-digit case after the loops takes them all. With no possible
                // cell the grid is no grave.
                if (freshCount == 1) {
                    allBug = static_cast<Mask>(allBug | DigitBit(d));
                    addBugCell(freshCell, d);
                    if (hopeless())
                        return false;
                }
                if (freshCount == 0)
                    return false;
            }
    // Reached with every irregular unit irregular in the same digit. The cells that no unit
    // singled out are then all taken as BUG cells for that digit.
    if (oneValue && allExtraSet && allExtra.Count() > bugCount) {
        allExtra = Minus(allExtra, bugSet);
        bool stop = false;
        ForEachCell(allExtra, [&](int k) {
            if (stop)
                return;
            addBugCell(k, onlyValue);
            if (hopeless())
                stop = true;
        });
        if (stop)
            return false;
    }
    // Without the BUG digits, every empty cell has two candidates and every digit two places in
    // each unit it has places in.
    for (int k = 0; k < 81; ++k)
        if (c.grid.value[k] == 0 && DigitCount(rest[k]) != 2)
            return false;
    for (int u = 0; u < kUnitCount; ++u)
        for (int d = 1; d <= 9; ++d) {
            int count = 0;
            // Counts in rest, because the position tables still include the BUG digits.
            for (int i = 0; i < 9; ++i)
                count += (rest[kUnitCells[u][i]] & DigitBit(d)) ? 1 : 0;
            if (count != 0 && count != 2)
                return false;
        }

    // Called only when a step is certain, so a search that fails leaves the caller's step
    // unchanged.
    auto begin = [&](int type, int rating) {
        BeginStep(step, Technique::BivalueUniversalGrave, rating);
        step.variant = type;
        step.digits = allBug;
        for (int i = 0; i < bugCount; ++i) {
            step.cells.Add(bugCells[i]);
            step.chain.Push({static_cast<std::uint8_t>(bugCells[i]), 0});
        }
    };
    // With BUG digits 5 and 6 in cells {1,2,5} and {1,3,6}, the shared digit 1 has only these two
    // places in their common unit. One cell takes its BUG digit to break the grave and the other
    // takes 1, so 2 and 3 go.
    auto type4 = [&]() {
        const int c1 = bugCells[0], c2 = bugCells[1];
        const Mask shared = static_cast<Mask>(c.Candidates(c1) & c.Candidates(c2) & ~allBug);
        if (DigitCount(shared) != 1)
            return false;
        for (int kind = 0; kind < 3; ++kind) {
            const int unit = UnitOf(kind, c1);
            if (unit != UnitOf(kind, c2))
                continue;
            begin(4, 57);
            AddUnit(step, unit);
            Eliminations out;
            out.AddMask(c1, static_cast<Mask>(c.Candidates(c1) & ~bugDigits[c1] & ~shared));
            out.AddMask(c2, static_cast<Mask>(c.Candidates(c2) & ~bugDigits[c2] & ~shared));
            out.WriteTo(step);
            return true;
        }
        return false;
    };

    // The only BUG cell must hold a BUG digit, as its other two candidates would complete the
    // grave. Those two are removed, so the step is never empty.
    if (bugCount == 1) {
        begin(1, 56);
        Eliminations out;
        out.AddMask(bugCells[0], static_cast<Mask>(c.Candidates(bugCells[0]) & ~allBug));
        out.WriteTo(step);
        return true;
    }
    if (DigitCount(allBug) == 1) {
        if (commonSet && !common.Empty()) {
            const int d = LowestDigit(allBug);
            Eliminations out;
            // One of the BUG cells must hold this digit, so it goes from every cell that sees them
            // all.
            ForEachCell(common, [&](int k) {
                if (c.Candidates(k) & DigitBit(d))
                    out.Add(k, d);
            });
            if (out.any) {
                begin(2, 57);
                out.WriteTo(step);
                return true;
            }
        }
        return bugCount == 2 && type4();
    }
    // This also ends the search when there is no BUG cell at all, so the code below can rely on
    // bugCells[0].
    if (!commonSet || common.Empty())
        return false;
    if (bugCount == 2 && type4())
        return true;
    // Type 3: the BUG cells, as one cell holding the BUG digits, form a naked set with other
    // cells of a unit they share.
    for (int degree = 2; degree <= 6; ++degree)
        for (int kind = 0; kind < 3; ++kind) {
            const int unit = UnitOf(kind, bugCells[0]);
            bool shared = true;
            for (int i = 1; i < bugCount; ++i)
                shared = shared && UnitOf(kind, bugCells[i]) == unit;
            if (!shared)
                continue;
            int cells[9];
            int count = 0;
            ForEachCell(common & kUnitSet[unit], [&](int k) { cells[count++] = k; });
            // The set needs degree - 1 of these cells, and at least one more to remove digits
            // from.
            if (count < degree)
                continue;
            const bool found = ForEachCombination(degree - 1, count, [&](unsigned chosen) {
                Mask others = 0;
                bool ok = DigitCount(allBug) >= 2;
                for (unsigned m = chosen; m; m &= m - 1) {
                    const Mask cand = c.Candidates(cells[std::countr_zero(m)]);
                    others |= cand;
                    ok = ok && DigitCount(cand) >= 2;
                }
                // Both counts equal to degree mean that the chosen cells already contain every BUG
                // digit. With BUG digits {4,7} and degree 2, one chosen cell {4,7} qualifies, the
                // unit's other common peers lose 4 and 7, and the rating is 57 + 2 - 1 = 58.
                if (DigitCount(others) != degree || !ok ||
                    DigitCount(static_cast<Mask>(others | allBug)) != degree)
                    return false;
                const Mask naked = static_cast<Mask>(others | allBug);
                Eliminations out;
                for (int i = 0; i < count; ++i) {
                    if (chosen >> i & 1)
                        continue;
                    out.AddMask(cells[i], static_cast<Mask>(c.Candidates(cells[i]) & naked));
                }
                if (!out.any)
                    return false;
                begin(3, 57 + DigitCount(naked) - 1);
                AddUnit(step, unit);
                for (unsigned m = chosen; m; m &= m - 1)
                    step.chain.Push({static_cast<std::uint8_t>(cells[std::countr_zero(m)]), 0});
                out.WriteTo(step);
                return true;
            });
            if (found)
                return true;
        }
    return false;
}

} // namespace karvelo::logic
