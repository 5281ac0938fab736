/*
 * Works out an action of play as a list of cell changes first and writes it into the grid in a
 * second step. The const builders gather changes through Change, which drops givens and no-ops;
 * Apply writes the states after, Revert the states before. A move fits the grid it was built on,
 * so apply it before building the next. History never touches the grid: the caller reverts or
 * applies what it returns.
 */
#include "PlayGrid.h"

#include "Units.h"

#include <algorithm>
#include <iterator>

namespace karvelo::play {
namespace {

// Calls visit(j) for each cell j that shares a row, column or box with cell k, k excluded; a
// cell of two of its units is visited once for each.
template <class Visit> void ForEachPeer(int k, Visit&& visit) {
    // Three units of eight other cells give 24 visits for 20 peers, as four box cells also share
    // k's row or column; visit must bear the repeats.
    for (UnitKind kind : kUnitKinds) {
        const int unit = UnitOf(kind, k);
        for (int i = 0; i < 9; ++i) {
            const int j = UnitCell(kind, unit, i);
            if (j != k) {
                visit(j);
            }
        }
    }
}

} // namespace

PlayGrid::PlayGrid() = default;

void PlayGrid::Reset(const int givens[81]) {
    std::copy(givens, givens + 81, m_givens.begin());
    m_cells.fill(CellState{});
}

void PlayGrid::Restore(const int givens[81], const std::array<CellState, 81>& cells) {
    // The givens go in first because IsGiven reads them below. Cells under givens stay blank, and
    // HasPlay counts on that.
    Reset(givens);
    for (int k = 0; k < 81; ++k) {
        if (!IsGiven(k)) {
            m_cells[static_cast<std::size_t>(k)] = cells[static_cast<std::size_t>(k)];
        }
    }
}

bool PlayGrid::HasPlay() const {
    return std::any_of(m_cells.begin(), m_cells.end(),
                       [](const CellState& cell) { return cell != CellState{}; });
}

void PlayGrid::Change(Move& move, int k, CellState after) const {
    if (IsGiven(k)) {
        return;
    }
    // A cell changed once already in this move (a peer of two units) keeps its first `before`.
    for (CellChange& change : move.changes) {
        if (change.cell == k) {
            change.after = after;
            return;
        }
    }
    if (after != Cell(k)) {
        move.changes.push_back({k, Cell(k), after});
    }
}

Move PlayGrid::Enter(int k, int digit) const {
    Move move;
    if (IsGiven(k) || Cell(k).entry == digit) {
        return move;
    }
    CellState entered = Cell(k);
    entered.entry = static_cast<std::uint8_t>(digit);
    // Recorded before the peers, so FocusCell gives the cell entered.
    Change(move, k, entered);
    if (digit >= 1 && digit <= 9) {
        ForEachPeer(k, [&](int j) {
            CellState peer = Cell(j);
            // The grid keeps its old notes until Apply, so a peer met again is read from the move,
            // where the note is already gone.
            for (const CellChange& change : move.changes) {
                if (change.cell == j) {
                    peer = change.after;
                }
            }
            if ((peer.notes & NoteBit(digit)) != 0) {
                peer.notes = static_cast<Notes>(peer.notes & ~NoteBit(digit));
                Change(move, j, peer);
            }
        });
    }
    return move;
}

Move PlayGrid::ToggleNote(int k, int digit) const {
    Move move;
    // The range test must precede NoteBit, whose shift by digit - 1 is undefined for 0.
    if (IsGiven(k) || Cell(k).entry != 0 || digit < 1 || digit > 9) {
        return move;
    }
    CellState toggled = Cell(k);
    toggled.notes = static_cast<Notes>(toggled.notes ^ NoteBit(digit));
    Change(move, k, toggled);
    return move;
}

Move PlayGrid::FillCandidates() const {
    Move move;
    for (int k = 0; k < 81; ++k) {
        if (IsGiven(k) || Cell(k).entry != 0) {
            continue;
        }
        // Strikes from all nine digits what the peers show, entries included. The result replaces
        // the old notes and can be 0.
        Notes candidates = kAllNotes;
        ForEachPeer(k, [&](int j) {
            if (const int d = Digit(j); d >= 1 && d <= 9) {
                candidates = static_cast<Notes>(candidates & ~NoteBit(d));
            }
        });
        Change(move, k, {0, candidates});
    }
    return move;
}

Move PlayGrid::ClearAll() const {
    Move move;
    for (int k = 0; k < 81; ++k) {
        Change(move, k, CellState{});
    }
    return move;
}

Move PlayGrid::FillSolution(const int solution[81]) const {
    Move move;
    for (int k = 0; k < 81; ++k) {
        CellState filled = Cell(k);
        filled.entry = static_cast<std::uint8_t>(std::clamp(solution[k], 0, 9));
        Change(move, k, filled);
    }
    return move;
}

void PlayGrid::Apply(const Move& move) {
    for (const CellChange& change : move.changes) {
        m_cells[static_cast<std::size_t>(change.cell)] = change.after;
    }
}

void PlayGrid::Revert(const Move& move) {
    for (auto it = move.changes.rbegin(); it != move.changes.rend(); ++it) {
        m_cells[static_cast<std::size_t>(it->cell)] = it->before;
    }
}

void History::Clear() {
    m_done.clear();
    m_undone.clear();
}

void History::Push(Move move) {
    // Returning before the redo list is cleared lets an action without effect keep what can be
    // redone.
    if (move.Empty()) {
        return;
    }
    m_undone.clear();
    if (m_done.size() == kLimit) {
        m_done.erase(m_done.begin());
    }
    m_done.push_back(std::move(move));
}

const Move* History::Undo() {
    if (m_done.empty()) {
        return nullptr;
    }
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    // Points into m_undone, so use it before the history changes again.
    return &m_undone.back();
}

const Move* History::Redo() {
    if (m_undone.empty()) {
        return nullptr;
    }
    // Needs no limit check: undo and redo only shift moves between the lists, so their total stays
    // within kLimit.
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    return &m_done.back();
}

} // namespace karvelo::play
