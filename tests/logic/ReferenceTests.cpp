// The solver against the reference rater's ratings (data/reference.txt, with how it was made),
// and every step of every solution against the puzzle's one solution.
#include "Explain.h"
#include "Solver.h"
#include "SudokuBoard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace karvelo::logic;

struct Reference {
    std::string puzzle;
    int er = 0, ep = 0, ed = 0; // tenths
};

int Tenths(const std::string& text) {
    const std::size_t dot = text.find('.');
    return std::stoi(text.substr(0, dot)) * 10 + (dot == std::string::npos ? 0 : text[dot + 1] - '0');
}

std::vector<Reference> LoadReference() {
    std::vector<Reference> table;
    std::ifstream in(KARVELO_LOGIC_TEST_DATA "/reference.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Reference r;
        std::string er, ep, ed;
        fields >> r.puzzle >> er >> ep >> ed;
        r.er = Tenths(er);
        r.ep = Tenths(ep);
        r.ed = Tenths(ed);
        table.push_back(r);
    }
    return table;
}

std::array<int, 81> Cells(const std::string& puzzle) {
    std::array<int, 81> cells{};
    for (int k = 0; k < 81; ++k)
        cells[k] = puzzle[k] == '.' ? 0 : puzzle[k] - '0';
    return cells;
}

std::string Show(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

TEST(Reference, TheTableIsThere) {
    EXPECT_GE(LoadReference().size(), 500u);
}

// Whether the solver gets through the puzzle without anything from the chains' stage on (the
// chains, and the six-cell wing and aligned triplet exclusion the rater tries among them).
bool SolvedBeforeChains(const std::array<int, 81>& cells) {
    Grid grid = MakeGrid(cells.data());
    Step step;
    while (!IsSolved(grid) && FindNextStep(grid, step)) {
        if (step.technique >= Technique::XChain)
            return false;
        ApplyStep(grid, step);
    }
    return IsSolved(grid);
}

// Below 6.0, and wherever the solver needs nothing from the chains' stage on, every rating must be
// the reference's: ER, EP and ED (the techniques before the chains are the rater's, step by step).
// The other figures depend on the chain techniques and are reported per band for the record.
TEST(Reference, RatingsAgreeWithTheReferenceRater) {
    struct Band {
        int from, to;
        int n = 0, er = 0, ep = 0, ed = 0, near = 0, far = 0;
    };
    std::vector<Band> bands = {{10, 20}, {20, 30}, {30, 40}, {40, 50}, {50, 60},
                               {60, 70}, {70, 80}, {80, 90}, {90, 100}, {100, 201}};
    std::vector<std::string> wrong;
    for (const Reference& ref : LoadReference()) {
        const auto cells = Cells(ref.puzzle);
        const Rating r = RatePuzzle(cells.data());
        for (Band& b : bands) {
            if (ref.er < b.from || ref.er >= b.to)
                continue;
            ++b.n;
            b.er += r.rating == ref.er;
            b.ep += r.pearl == ref.ep;
            b.ed += r.diamond == ref.ed;
            b.near += std::abs(r.rating - ref.er) <= 3;
            b.far += std::abs(r.rating - ref.er) > 10;
        }
        if ((ref.er < 60 || SolvedBeforeChains(cells)) &&
            (r.rating != ref.er || r.pearl != ref.ep || r.diamond != ref.ed))
            wrong.push_back(ref.puzzle + " reference " + Show(ref.er) + "/" + Show(ref.ep) + "/" +
                            Show(ref.ed) + ", ours " + Show(r.rating) + "/" + Show(r.pearl) + "/" +
                            Show(r.diamond));
    }
    std::printf("ER band     puzzles  same ER  same EP  same ED  ER within 0.3  ER over 1.0 off\n");
    for (const Band& b : bands)
        if (b.n > 0)
            std::printf("%4.1f-%4.1f %8d %8d %8d %8d %14d %16d\n", b.from / 10.0,
                        b.to > 200 ? 20.0 : b.to / 10.0, b.n, b.er, b.ep, b.ed, b.near, b.far);
    for (const std::string& w : wrong)
        ADD_FAILURE() << w;
}

// Each step of the solver's way through a puzzle keeps the solution's digits, and the steps end
// at the solution whenever the solver gets through.
TEST(Reference, EveryStepIsSound) {
    int checked = 0;
    for (const Reference& ref : LoadReference()) {
        const auto cells = Cells(ref.puzzle);
        CSudokuBoard board;
        ASSERT_EQ(board.Load(cells.data()), 1) << ref.puzzle;
        karvelo::SolvePuzzle(board, 2);
        ASSERT_EQ(board.m_solutionCount, 1) << ref.puzzle;
        const int* solution = &board.m_solution[0][0];

        Grid grid = MakeGrid(cells.data());
        Step step;
        int steps = 0;
        while (!IsSolved(grid) && FindNextStep(grid, step)) {
            ASSERT_FALSE(step.placements.Empty() && step.eliminations.Empty()) << ref.puzzle;
            for (const Candidate& p : step.placements)
                ASSERT_EQ(solution[p.cell], p.digit) << ref.puzzle << " step " << steps;
            for (const Candidate& e : step.eliminations) {
                ASSERT_NE(solution[e.cell], e.digit) << ref.puzzle << " step " << steps;
                ASSERT_TRUE(grid.candidates[e.cell] & DigitBit(e.digit)) << ref.puzzle;
            }
            ApplyStep(grid, step);
            ++steps;
        }
        if (IsSolved(grid)) {
            for (int k = 0; k < 81; ++k)
                ASSERT_EQ(grid.value[k], solution[k]) << ref.puzzle;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

// Some searches remember, per thread, what they found nothing on and pass over what cannot have
// changed since. Whatever grids a thread saw before, the step it finds is the one a fresh thread
// finds: along a solution, backwards along it (candidates come back), and between puzzles.
TEST(Solver, WhatASearchRemembersNeverChangesTheStep) {
    std::vector<Grid> grids;
    for (const Reference& ref : LoadReference()) {
        if (ref.er < 40 || ref.er > 80 || grids.size() > 3000)
            continue;
        const auto cells = Cells(ref.puzzle);
        Grid grid = MakeGrid(cells.data());
        Step step;
        for (int guard = 0; guard < 200 && !IsSolved(grid) && FindNextStep(grid, step); ++guard) {
            grids.push_back(grid);
            ApplyStep(grid, step);
        }
    }
    auto text = [](const Grid& grid) {
        Step step;
        return FindNextStep(grid, step) ? ExplainStep(step, Language::English) : "none";
    };
    std::vector<std::string> fresh(grids.size());
    for (std::size_t i = 0; i < grids.size(); ++i)
        std::thread([&] { fresh[i] = text(grids[i]); }).join();

    const std::size_t n = grids.size(), half = n / 2;
    std::vector<std::size_t> orders[3];
    for (std::size_t i = 0; i < n; ++i) {
        orders[0].push_back(i);
        orders[1].push_back(n - 1 - i);
        orders[2].push_back(i % 2 ? half + i / 2 : i / 2); // two puzzles' ways at once
    }
    for (const auto& order : orders)
        std::thread([&] {
            for (const std::size_t i : order) {
                if (i < n) {
                    EXPECT_EQ(text(grids[i]), fresh[i]) << "grid " << i;
                }
            }
        }).join();
    EXPECT_GT(n, 1000u);
}

// A grid that breaks the rules (a cell without candidates) leaves the solver stuck, not looping.
TEST(Solver, AContradictionStopsTheRating) {
    std::array<int, 81> cells{};
    for (int k = 0; k < 8; ++k)
        cells[k] = k + 1;   // row 1: 1..8, so r1c9 must be 9
    cells[9 * 4 + 8] = 9;    // and column 9 already has a 9
    const Rating r = RatePuzzle(cells.data());
    EXPECT_FALSE(r.solved);
    EXPECT_EQ(r.rating, 200);
}

} // namespace
