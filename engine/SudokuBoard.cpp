#include "SudokuBoard.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Inside, cells are numbered k = row * 9 + column and a set of digits is a 9-bit mask, bit d-1 for
// digit d. A cell's candidates are the digits missing from the masks of its row, column and box.
// Peers are visited in the documented order (column, row, remaining box cells) from a table.

namespace {

using Mask = std::uint16_t;
constexpr Mask kAllDigits = 0x1FF;

constexpr int RowOf(int k) { return k / 9; }
constexpr int ColumnOf(int k) { return k % 9; }
constexpr int BoxOf(int k) { return k / 27 * 3 + k % 9 / 3; }
constexpr Mask Bit(int digit) { return static_cast<Mask>(1u << (digit - 1)); }
inline int Count(Mask m) { return std::popcount(static_cast<unsigned>(m)); }
inline int LowestDigit(Mask m) { return std::countr_zero(static_cast<unsigned>(m)) + 1; }

struct Geometry {
    // Peers of each cell in visiting order: 8 column peers, 8 row peers, 4 box peers.
    std::array<std::array<std::uint8_t, 20>, 81> peers{};
    // The 27 units: rows, columns, boxes, each as 9 cells.
    std::array<std::array<std::uint8_t, 9>, 27> units{};

    constexpr Geometry() {
        for (int k = 0; k < 81; ++k) {
            int row = RowOf(k), column = ColumnOf(k), n = 0;
            for (int r = 0; r < 9; ++r)
                if (r != row)
                    peers[k][n++] = static_cast<std::uint8_t>(r * 9 + column);
            for (int c = 0; c < 9; ++c)
                if (c != column)
                    peers[k][n++] = static_cast<std::uint8_t>(row * 9 + c);
            for (int r = row / 3 * 3; r < row / 3 * 3 + 3; ++r)
                for (int c = column / 3 * 3; c < column / 3 * 3 + 3; ++c)
                    if (r != row && c != column)
                        peers[k][n++] = static_cast<std::uint8_t>(r * 9 + c);
        }
        for (int u = 0; u < 9; ++u)
            for (int i = 0; i < 9; ++i) {
                units[u][i] = static_cast<std::uint8_t>(u * 9 + i);
                units[9 + u][i] = static_cast<std::uint8_t>(i * 9 + u);
                units[18 + u][i] = static_cast<std::uint8_t>((u / 3 * 3 + i / 3) * 9 + u % 3 * 3 + i % 3);
            }
    }
};
constexpr Geometry kGeometry;

// Digits placed in each row, column and box of a grid.
struct UnitMasks {
    Mask row[9] = {}, column[9] = {}, box[9] = {};
    bool clash = false; // some digit stands twice in one unit

    explicit UnitMasks(const int* cells) {
        for (int k = 0; k < 81; ++k)
            if (int v = cells[k]; v != 0)
                Place(k, v);
    }
    void Place(int k, int digit) {
        Mask b = Bit(digit);
        Mask& r = row[RowOf(k)];
        Mask& c = column[ColumnOf(k)];
        Mask& x = box[BoxOf(k)];
        clash = clash || ((r | c | x) & b) != 0;
        r |= b;
        c |= b;
        x |= b;
    }
    Mask Candidates(int k) const {
        return static_cast<Mask>(~(row[RowOf(k)] | column[ColumnOf(k)] | box[BoxOf(k)]) & kAllDigits);
    }
};

// A grid seen as 81 consecutive ints (the rows of an int[9][9] are contiguous).
inline const int* Cells(const int grid[9][9]) { return &grid[0][0]; }
inline int* Cells(int grid[9][9]) { return &grid[0][0]; }

// The exclusion-table update of one filled cell, on precomputed masks. Returns false at the first
// empty peer without a candidate, leaving it and the peers after it untouched.
bool UpdatePeers(int* table, int k, const int* cells, const UnitMasks& masks) {
    for (std::uint8_t p : kGeometry.peers[k]) {
        if (cells[p] != 0)
            continue;
        int n = Count(masks.Candidates(p));
        if (n == 0)
            return false;
        table[p] = 9 - n;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The solver. One search level owns a copy of the state it was given; the state holds the cells,
// the exclusion table entries as the documented algorithm keeps them, and the unit masks.

struct State {
    std::uint8_t cell[81];
    std::int8_t entry[81];
    Mask row[9], column[9], box[9];
    int empty;

    Mask Candidates(int k) const {
        return static_cast<Mask>(~(row[RowOf(k)] | column[ColumnOf(k)] | box[BoxOf(k)]) & kAllDigits);
    }
    void Put(int k, int digit) {
        Mask b = Bit(digit);
        cell[k] = static_cast<std::uint8_t>(digit);
        row[RowOf(k)] |= b;
        column[ColumnOf(k)] |= b;
        box[BoxOf(k)] |= b;
        --empty;
    }
};

// Cells waiting to be filled because their entry reached 8 (a single candidate), as a bit set.
struct SingleQueue {
    std::uint64_t bits[2] = {};
    void Push(int k) { bits[k >> 6] |= std::uint64_t{1} << (k & 63); }
    bool Empty() const { return (bits[0] | bits[1]) == 0; }
    int Pop() {
        int half = bits[0] != 0 ? 0 : 1;
        int k = std::countr_zero(bits[half]);
        bits[half] &= bits[half] - 1;
        return half * 64 + k;
    }
};

class Search {
public:
    Search(CSudokuBoard& board, bool shuffle, bool capture, int limit)
        : m_board(board), m_shuffle(shuffle), m_capture(capture), m_limit(limit) {}

    bool LimitReached() const { return m_board.m_solutionCount >= m_limit; }

    void Level(State& s) {
        const State saved = s;

        int best = -1, branch = -1;
        for (int k = 0; k < 81; ++k)
            if (s.entry[k] > best && s.entry[k] != 9) {
                best = s.entry[k];
                branch = k;
            }
        if (branch < 0) { // nothing left to branch on: the grid is a solution by itself
            Found(s);
            return;
        }

        int list[9];
        int n = 0;
        for (Mask m = s.Candidates(branch); m != 0; m &= static_cast<Mask>(m - 1))
            list[n++] = LowestDigit(m);
        if (m_shuffle && n >= 2)
            for (int i = 0; i <= n - 2; ++i) {
                int j = i + std::rand() % (n - 1 - i);
                int t = list[i];
                list[i] = list[j];
                list[j] = t;
            }

        for (int i = 0; i < n; ++i) {
            SingleQueue singles;
            if (Place(s, branch, list[i], singles)) {
                switch (FillSingles(s, singles)) {
                case Fill::Complete:
                    Found(s);
                    break;
                case Fill::EmptyLeft:
                    if (LimitReached())
                        return;
                    if (m_shuffle || MayHaveSolution(s))
                        Level(s);
                    break;
                case Fill::Dead:
                    break;
                }
            }
            if (LimitReached())
                return;
            s = saved;
        }
    }

private:
    enum class Fill { Dead, Complete, EmptyLeft };

    void Found(const State& s) {
        if (++m_board.m_solutionCount == 1 && m_capture)
            for (int k = 0; k < 81; ++k)
                m_board.m_solution[k / 9][k % 9] = s.cell[k];
    }

    // Writes `digit` into cell k (0 leaves it empty), marks its entry 9 and refreshes the entries
    // of its empty peers; peers left with one candidate are queued. False if a peer has none.
    static bool Place(State& s, int k, int digit, SingleQueue& singles) {
        if (digit != 0)
            s.Put(k, digit);
        s.entry[k] = 9;
        for (std::uint8_t p : kGeometry.peers[k]) {
            if (s.cell[p] != 0)
                continue;
            int n = Count(s.Candidates(p));
            if (n == 0)
                return false;
            s.entry[p] = static_cast<std::int8_t>(9 - n);
            if (n == 1)
                singles.Push(p);
        }
        return true;
    }

    // Fills every cell whose entry is 8, and the ones that this makes forced, until none is left.
    // The outcome does not depend on the order in which forced cells are filled.
    static Fill FillSingles(State& s, SingleQueue& singles) {
        for (int k = 0; k < 81; ++k)
            if (s.cell[k] == 0 && s.entry[k] == 8)
                singles.Push(k);
        while (!singles.Empty()) {
            int k = singles.Pop();
            if (s.cell[k] != 0 || s.entry[k] != 8)
                continue;
            Mask m = s.Candidates(k);
            int digit = 0;
            if (Count(m) == 1)
                digit = LowestDigit(m);
            else
                std::printf("直接求解子程序，候选数列出错！");
            if (!Place(s, k, digit, singles))
                return Fill::Dead;
        }
        return s.empty == 0 ? Fill::Complete : Fill::EmptyLeft;
    }

    // Sound pruning for the unshuffled search: false only when no completion of `s` exists,
    // because some unit has a digit that fits none of its empty cells. Skipping such a subtree
    // changes neither the count, nor the order of the solutions, nor the grid that is returned.
    static bool MayHaveSolution(const State& s) {
        Mask cand[81];
        for (int k = 0; k < 81; ++k)
            cand[k] = s.cell[k] != 0 ? Bit(s.cell[k]) : s.Candidates(k);
        for (const auto& unit : kGeometry.units) {
            Mask seen = 0;
            for (std::uint8_t k : unit)
                seen |= cand[k];
            if (seen != kAllDigits)
                return false;
        }
        return true;
    }

    CSudokuBoard& m_board;
    bool m_shuffle, m_capture;
    int m_limit;
};

} // namespace

CSudokuBoard::CSudokuBoard()
    : m_puzzle{}, m_solution{}, m_state(0), m_solutionCount(0), m_blankCount(0), m_entropy(0.0) {}

int CSudokuBoard::ListCandidates(int candidates[9], int row, int column, const int grid[9][9]) {
    Mask seen = 0;
    for (int i = 0; i < 9; ++i) {
        int br = row / 3 * 3 + i / 3, bc = column / 3 * 3 + i % 3;
        for (int v : {grid[i][column], grid[row][i], grid[br][bc]})
            if (v != 0)
                seen |= Bit(v);
    }
    int n = 0;
    for (Mask m = static_cast<Mask>(~seen & kAllDigits); m != 0; m &= static_cast<Mask>(m - 1))
        candidates[n++] = LowestDigit(m);
    return n;
}

bool CSudokuBoard::UpdatePeerExclusions(int table[9][9], int row, int column,
                                        const int grid[9][9]) {
    UnitMasks masks(Cells(grid));
    return UpdatePeers(Cells(table), row * 9 + column, Cells(grid), masks);
}

void CSudokuBoard::BuildExclusionTable(const int grid[9][9], int table[9][9]) {
    const int* cells = Cells(grid);
    int* entries = Cells(table);
    UnitMasks masks(cells);
    bool dead = false;
    for (int k = 0; k < 81; ++k) {
        entries[k] = cells[k] != 0 ? 9 : 0;
        dead = dead || (cells[k] == 0 && masks.Candidates(k) == 0);
    }
    if (!dead) { // every empty cell reachable: the exact table
        for (int k = 0; k < 81; ++k)
            if (cells[k] == 0 && masks.Candidates(k) != kAllDigits)
                entries[k] = 9 - Count(masks.Candidates(k));
        return;
    }
    // A cell without a candidate cuts short each update that reaches it: replay them in order.
    for (int k = 0; k < 81; ++k)
        if (cells[k] != 0)
            UpdatePeers(entries, k, cells, masks);
}

void CSudokuBoard::Solve(int grid[9][9], int table[9][9], bool shuffle, bool capture, int limit) {
    State s;
    UnitMasks masks(Cells(grid));
    s.empty = 0;
    for (int k = 0; k < 81; ++k) {
        int v = grid[k / 9][k % 9];
        s.cell[k] = static_cast<std::uint8_t>(v);
        s.entry[k] = static_cast<std::int8_t>(table[k / 9][k % 9]);
        s.empty += v == 0;
    }
    std::memcpy(s.row, masks.row, sizeof s.row);
    std::memcpy(s.column, masks.column, sizeof s.column);
    std::memcpy(s.box, masks.box, sizeof s.box);

    Search search(*this, shuffle, capture, limit);
    if (!shuffle && s.empty > 0) {
        // An empty cell without a candidate means no solution: nothing to search.
        for (int k = 0; k < 81; ++k)
            if (s.cell[k] == 0 && s.Candidates(k) == 0)
                return;
    }
    search.Level(s);
    if (search.LimitReached())
        for (int k = 0; k < 81; ++k) {
            grid[k / 9][k % 9] = s.cell[k];
            table[k / 9][k % 9] = s.entry[k];
        }
}

int CSudokuBoard::HoleTarget(int level) {
    switch (level) {
    case 1:
        return 48;
    case 2:
        return 54;
    case 3:
        return 64;
    default:
        return 0;
    }
}

void CSudokuBoard::Generate(int level) {
    std::memset(m_puzzle, 0, sizeof m_puzzle);
    std::memset(m_solution, 0, sizeof m_solution);
    m_state = 0;
    m_solutionCount = 0;
    m_blankCount = 0;
    const int target = HoleTarget(level);

    int table[9][9];
    BuildExclusionTable(m_puzzle, table);
    Solve(m_puzzle, table, true, true, 1);

    bool tried[81] = {};
    int triedCount = 0; // every DigHole call tries exactly one new cell
    while (m_blankCount < target && triedCount < 81) {
        DigHole(m_puzzle, tried);
        ++triedCount;
    }

    BuildExclusionTable(m_puzzle, table);
    double sum = 0.0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            sum += static_cast<double>(9 - table[r][c]);
    m_entropy = sum / 81.0 / 9.0;
    m_state = 1;
    m_solutionCount = 0;
}

int CSudokuBoard::DigHole(int grid[9][9], bool tried[81]) {
    bool untried = false;
    for (int k = 0; k < 81 && !untried; ++k)
        untried = !tried[k];
    if (!untried)
        return -1;
    int k;
    do
        k = std::rand() % 81;
    while (tried[k]);
    tried[k] = true;

    int scratch[9][9];
    std::memcpy(scratch, grid, sizeof scratch);
    scratch[k / 9][k % 9] = 0;
    int table[9][9];
    BuildExclusionTable(scratch, table);
    int work[9][9];
    std::memcpy(work, scratch, sizeof work);
    m_solutionCount = 0;
    Solve(work, table, true, false, 2);
    if (m_solutionCount != 1)
        return -1;
    std::memcpy(grid, scratch, sizeof scratch);
    ++m_blankCount;
    return 1;
}

int CSudokuBoard::Load(const int values[81]) {
    // Validate first, then write: a rejected puzzle leaves every field as it was. An out-of-range
    // value is refused like a repeated digit and never reaches the unit masks.
    for (int k = 0; k < 81; ++k)
        if (values[k] < 0 || values[k] > 9)
            return 0;
    if (UnitMasks(values).clash)
        return 0;
    m_blankCount = 0;
    for (int k = 0; k < 81; ++k) {
        m_puzzle[k / 9][k % 9] = values[k];
        m_blankCount += values[k] == 0;
    }
    m_solutionCount = 0;
    std::memset(m_solution, 0, sizeof m_solution);
    m_state = 1;
    return 1;
}
