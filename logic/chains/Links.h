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
    for (int kind = 0; kind < 3; ++kind)
        ForEachCell(And(kLinkedCells[k][kind], b.where[d - 1]),
                    [&](int c) { f(NodeOf(c, d, false), kKindCause[kind]); });
}

// Calls f(onNode, cause) for each node that an off node turns on, each node once.
template <class F> void ForEachOffToOn(const Board& b, int node, bool cellLinks, bool unitLinks, F f) {
    const int k = NodeCell(node);
    const int d = NodeDigit(node);
    if (cellLinks && Count9(b.cand[k]) == 2) {
        const Mask other = static_cast<Mask>(b.cand[k] & ~DigitBit(d));
        if (other)
            f(NodeOf(k, LowestDigit(other), true), Cause::Cell);
    }
    if (!unitLinks)
        return;
    int found[3];
    int n = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const CellSet others = And(kUnitOthers[k][kind], b.where[d - 1]);
        if (!OneCell(others))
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

namespace karvelo::logic::chains {

// Every link of a board that stays as it is for a whole search, listed once in the order above.
struct LinkTable {
    static constexpr int kMaxWeak = kCandidateCount * 28;
    // on -> off: the candidates turned off, the cell's own first (weakCell of them).
    std::array<std::uint16_t, kCandidateCount> weakFirst;
    std::array<std::uint8_t, kCandidateCount> weakCell, weakCount;
    std::array<std::uint16_t, kMaxWeak> weak;
    std::array<Cause, kMaxWeak> weakCause;
    // off -> on: the cell's other candidate if it has two, and the digit's other place in each
    // unit where it has two (each candidate once).
    std::array<std::int16_t, kCandidateCount> cellPartner;
    std::array<std::uint8_t, kCandidateCount> unitCount;
    std::array<std::array<std::uint16_t, 3>, kCandidateCount> unitPartner;
    std::array<std::array<Cause, 3>, kCandidateCount> unitCause;
    // The board the table was made for, to make it only once for a board.
    std::array<Mask, 81> builtFor_{};
    bool built_ = false;

    void Build(const Board& b) {
        if (builtFor_ == b.cand && built_)
            return;
        built_ = true;
        builtFor_ = b.cand;
        int n = 0;
        for (int k = 0; k < 81; ++k)
            for (int d = 1; d <= 9; ++d) {
                const int c = CandidateOf(k, d);
                weakFirst[c] = static_cast<std::uint16_t>(n);
                weakCell[c] = weakCount[c] = 0;
                cellPartner[c] = -1;
                unitCount[c] = 0;
                if (!b.Has(k, d))
                    continue;
                const int on = NodeOf(k, d, true);
                ForEachOnToOff(b, on, true, [&](int off, Cause cause) {
                    weak[n] = static_cast<std::uint16_t>(off >> 1);
                    weakCause[n++] = cause;
                    ++weakCount[c];
                    if (cause == Cause::Cell)
                        ++weakCell[c];
                });
                ForEachOffToOn(b, Flip(on), true, true, [&](int to, Cause cause) {
                    if (cause == Cause::Cell) {
                        cellPartner[c] = static_cast<std::int16_t>(to >> 1);
                    } else {
                        unitPartner[c][unitCount[c]] = static_cast<std::uint16_t>(to >> 1);
                        unitCause[c][unitCount[c]++] = cause;
                    }
                });
            }
    }

    // Calls f(offNode, cause) as ForEachOnToOff does.
    template <class F> void OnToOff(int node, bool cellLinks, F f) const {
        const int c = node >> 1;
        const int end = weakFirst[c] + weakCount[c];
        for (int i = weakFirst[c] + (cellLinks ? 0 : weakCell[c]); i < end; ++i)
            f(2 * weak[i], weakCause[i]);
    }
    // Calls f(onNode, cause) as ForEachOffToOn does.
    template <class F> void OffToOn(int node, bool cellLinks, bool unitLinks, F f) const {
        const int c = node >> 1;
        if (cellLinks && cellPartner[c] >= 0)
            f(2 * cellPartner[c] + 1, Cause::Cell);
        if (unitLinks)
            for (int i = 0; i < unitCount[c]; ++i)
                f(2 * unitPartner[c][i] + 1, unitCause[c][i]);
    }
};

} // namespace karvelo::logic::chains
