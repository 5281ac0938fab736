// The two ways one node leads to others on a board, in the order the rater follows them.
//
//   on  -> off  the cell's other candidates (when links inside a cell count), then the digit's
//               other places in the cell's box, row and column, each cell once
//   off -> on   the cell's last other candidate (when links inside a cell count and the cell has
//               two), then, for the box, row and column, the digit's only other place there
#pragma once

#include "ChainCore.h"

namespace karvelo::logic::chains {

// Calls f(offNode, cause) for each node that an on node turns off.
template <class F> void ForEachOnToOff(const Board& b, int node, bool cellLinks, F f) {
    const int k = NodeCell(node);
    const int d = NodeDigit(node);
    if (cellLinks)
        for (Mask m = static_cast<Mask>(b.cand[k] & ~DigitBit(d)); m; m = static_cast<Mask>(m & (m - 1)))
            f(NodeOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1, false), Cause::Cell);
    CellSet done;
    done.Add(k);
    for (int kind = 0; kind < 3; ++kind) {
        const CellSet cells = AndNot(b.In(kCellUnits[k][kind], d), done);
        ForEachCell(cells, [&](int c) { f(NodeOf(c, d, false), kKindCause[kind]); });
        done = CellSet{done.lo | kUnitCellSet[kCellUnits[k][kind]].lo,
                       done.hi | kUnitCellSet[kCellUnits[k][kind]].hi};
    }
}

// Calls f(onNode, cause) for each node that an off node turns on, each node once.
template <class F> void ForEachOffToOn(const Board& b, int node, bool cellLinks, bool unitLinks, F f) {
    const int k = NodeCell(node);
    const int d = NodeDigit(node);
    if (cellLinks && DigitCount(b.cand[k]) == 2) {
        const Mask other = static_cast<Mask>(b.cand[k] & ~DigitBit(d));
        if (other)
            f(NodeOf(k, LowestDigit(other), true), Cause::Cell);
    }
    if (!unitLinks)
        return;
    int found[3];
    int n = 0;
    for (int kind = 0; kind < 3; ++kind) {
        CellSet others = b.In(kCellUnits[k][kind], d);
        if (k < 64)
            others.lo &= ~(std::uint64_t{1} << k);
        else
            others.hi &= ~(std::uint32_t{1} << (k - 64));
        if (others.Count() != 1)
            continue;
        const int c = FirstCell(others);
        bool seen = false;
        for (int i = 0; i < n; ++i)
            seen |= found[i] == c;
        if (seen)
            continue;
        found[n++] = c;
        f(NodeOf(c, d, true), kKindCause[kind]);
    }
}

} // namespace karvelo::logic::chains
