// The larger patterns, step by step: where several patterns of a kind apply, the solver must take
// the one the reference rater takes (its step logs, made with the rater's --after="%r %s"), and
// the aligned exclusions on hand-made grids.
#include "Explain.h"
#include "Finders.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace karvelo::logic;

Grid Start(const std::string& puzzle) {
    int cells[81];
    for (int k = 0; k < 81; ++k)
        cells[k] = puzzle[k] >= '1' && puzzle[k] <= '9' ? puzzle[k] - '0' : 0;
    return MakeGrid(cells);
}

// "r4c7,r4c9" -> cells.
std::set<int> CellsOf(const std::string& names) {
    std::set<int> cells;
    for (std::size_t i = 0; i + 3 < names.size(); ++i)
        if (names[i] == 'r' && names[i + 2] == 'c')
            cells.insert(9 * (names[i + 1] - '1') + names[i + 3] - '1');
    return cells;
}

struct RaterStep {
    const char* puzzle;
    int index;          // the step's number, from 0
    int rating;
    Technique technique;
    const char* cells;  // the pattern's cells as the rater names them
};

// Each row: the rater's step at that point of its way through the puzzle (all steps before it
// agree too). Wings: the set's cells and yz; aligned exclusion: the base cells; strong links: the
// ends and joints of the chain.
constexpr RaterStep kRaterSteps[] = {
    {"....2..4..7...6....1.5.....2......8....3..7..4.9.........6..1.38...9..........5..", 16, 75,
     Technique::TUVWXYZWing, "r4c7,r4c9,r5c8,r6c7,r6c8,r6c9,r4c4"},
    {"1.3..7.89.....93.7.8............34....4..5......6..2.834.....6.....9....8..7....4", 18, 75,
     Technique::TUVWXYZWing, "r1c5,r2c5,r4c5,r5c5,r6c5,r7c5,r3c6"},
    {"..3.1..7.....4.1.8.....2.6....8....1.753..6......7.9..8.....4...4.18....6.7......", 12, 63,
     Technique::VWXYZWing, "r2c3,r4c3,r7c3,r8c3,r5c1"},
    {".....3...8..2..67..6.......51...2.4.......3..47.5....87..4..8....2.1....6..3..4.5", 35, 63,
     Technique::VWXYZWing, "r5c1,r5c2,r5c3,r5c4,r1c1"},
    {".....3.1...2..68......5.4...2....6..6..4.7.3.1.7.......4....7..9.6...2..5..9....8", 9, 66,
     Technique::UVWXYZWing, "r1c1,r1c3,r2c1,r3c1,r3c3,r1c7"},
    {"1.2....9.......5..9......2......6....2....8...8.4.5.6.2.153.4..37.1.4.....56..3..", 36, 66,
     Technique::UVWXYZWing, "r1c9,r2c9,r3c9,r6c9,r9c9,r7c8"},
    {"57..8.4.........3...32..1.5...4.8........5...2.7.....19.1.....4.8.7.9.....2....6.", 17, 75,
     Technique::AlignedTripletExclusion, "r2c3,r6c2,r1c3"},
    {".2..914....86....13....7...8....6.7..1.72...4......6..6..9..5....4....8..3.......", 11, 75,
     Technique::AlignedTripletExclusion, "r1c4,r6c5,r4c5"},
    // Grouped links in a row or a column (here column 5: r1c5/r2c5 against r7c5/r8c5).
    {"8....1......4.8..3.6..5.2.1.....79...19..5..42...8....5.8...3.2.3......8.2..3.7..", 9, 57,
     Technique::StrongLinks3, "r7c2,r8c1,r3c1,r3c4,r1c5,r7c5"},
    {"...7.........62..53......274.5.1.7..61............3.9...1..4.....625.....7....8..", 15, 57,
     Technique::StrongLinks3, "r8c6,r9c4,r9c8,r1c8,r3c7,r3c4"},
};

TEST(Patterns, TheRatersChoiceAmongPatterns) {
    for (const RaterStep& want : kRaterSteps) {
        Grid grid = Start(want.puzzle);
        Step step;
        for (int i = 0; i < want.index; ++i) {
            ASSERT_TRUE(FindNextStep(grid, step)) << want.puzzle << " step " << i;
            ApplyStep(grid, step);
        }
        ASSERT_TRUE(FindNextStep(grid, step)) << want.puzzle;
        EXPECT_EQ(step.technique, want.technique) << want.puzzle;
        EXPECT_EQ(step.rating, want.rating) << want.puzzle;
        std::set<int> cells;
        for (const Candidate& c : step.chain)
            cells.insert(c.cell);
        EXPECT_EQ(cells, CellsOf(want.cells)) << want.puzzle;
    }
}

constexpr int Cell(int row, int column) {
    return 9 * (row - 1) + column - 1;
}

// Only the given cells open, with the given candidates (the others count as filled).
Grid Open(const std::vector<std::pair<int, Mask>>& cells) {
    Grid g;
    g.value.fill(9);
    for (const auto& [k, m] : cells) {
        g.value[k] = 0;
        g.candidates[k] = m;
    }
    return g;
}

constexpr Mask Digits(std::initializer_list<int> digits) {
    Mask m = 0;
    for (const int d : digits)
        m = static_cast<Mask>(m | DigitBit(d));
    return m;
}

// r1c1 {1,4} and r1c4 {2,3}: with r1c1 = 1, r1c4 takes 2 or 3 and empties r1c7 {1,2} or r1c8
// {1,3}, so 1 goes from r1c1.
TEST(Patterns, AlignedPairExclusion) {
    const Grid g = Open({{Cell(1, 1), Digits({1, 4})},
                         {Cell(1, 4), Digits({2, 3})},
                         {Cell(1, 7), Digits({1, 2})},
                         {Cell(1, 8), Digits({1, 3})}});
    const Context c(g);
    Step step;
    ASSERT_TRUE(FindAlignedExclusion(c, 2, step));
    EXPECT_EQ(step.technique, Technique::AlignedPairExclusion);
    EXPECT_EQ(step.rating, 62);
    ASSERT_EQ(step.eliminations.size, 1);
    EXPECT_EQ(step.eliminations.items[0], (Candidate{Cell(1, 1), 1}));
    ASSERT_EQ(step.chain.size, 2);
    EXPECT_EQ(step.chain.items[1].cell, Cell(1, 4));

    // Two base cells that do not see each other may take the same digit: r1c1 {1,4} and r2c4
    // {1,3} with excluders r1c5 {1,3} and r2c2 {1,4} keep 1 in both (r1c1 = r2c4 = 1), so nothing
    // goes; were they in one unit, 1 would go from both.
    const Grid apart = Open({{Cell(1, 1), Digits({1, 4})},
                             {Cell(2, 4), Digits({1, 3})},
                             {Cell(1, 5), Digits({1, 3})},
                             {Cell(2, 2), Digits({1, 4})}});
    EXPECT_FALSE(FindAlignedExclusion(Context(apart), 2, step));
}

// A cell of one candidate among the peers keeps a cell out of the base cells (the naked single
// comes first), as in the rater.
TEST(Patterns, AlignedExclusionWaitsForNakedSingles) {
    Grid g = Open({{Cell(1, 1), Digits({1, 4})},
                   {Cell(1, 4), Digits({2, 3})},
                   {Cell(1, 7), Digits({1, 2})},
                   {Cell(1, 8), Digits({1, 3})},
                   {Cell(1, 9), Digits({5})}});
    Step step;
    EXPECT_FALSE(FindAlignedExclusion(Context(g), 2, step));
}

// A search that found nothing is remembered, and the next passes over what cannot have changed
// since. Each grid here finds nothing; then one cell changes and the search must find what a
// thread that saw nothing before finds.
TEST(Patterns, AlignedExclusionSeesWhatChangedSinceItFoundNothing) {
    using Cells = std::vector<std::pair<int, Mask>>;
    // The pair of the first test, r1c1 and r1c4 against r1c7 {1,2} and r1c8 {1,3}.
    const Cells pair = {{Cell(1, 1), Digits({1, 4})},
                        {Cell(1, 4), Digits({2, 3})},
                        {Cell(1, 7), Digits({1, 2})},
                        {Cell(1, 8), Digits({1, 3})}};
    // r1c1 {1,2,7,8}, r1c4 {3,4,7,8} and r2c1 {5,6}, which r1c4 does not see, against r1c2 {1,5}
    // and r1c3 {1,6}: r1c1 = 1 leaves r2c1 nothing; with a 7 in r2c1 it would. The first two have
    // too many digits to exclude, so only they can make a pair that takes r2c1 as the third.
    const Cells triplet = {{Cell(1, 1), Digits({1, 2, 7, 8})},
                           {Cell(1, 4), Digits({3, 4, 7, 8})},
                           {Cell(2, 1), Digits({5, 6})},
                           {Cell(1, 2), Digits({1, 5})},
                           {Cell(1, 3), Digits({1, 6})}};
    struct Case {
        const char* what;
        const Cells& cells;
        int degree, cell;
        Mask before;
    } cases[] = {
        {"an excluder of both loses a digit", pair, 2, Cell(1, 8), Digits({3, 5})},
        {"a single seen by one base cell gets a second digit", pair, 2, Cell(5, 1), Digits({5})},
        {"the third cell loses a digit", triplet, 3, Cell(2, 1), Digits({5, 6, 7})},
    };
    auto text = [](const Grid& g, int degree) {
        Step step;
        return FindAlignedExclusion(Context(g), degree, step) ? ExplainStep(step, Language::English)
                                                              : "none";
    };
    for (const Case& t : cases) {
        Grid g = Open(t.cells);
        const Grid after = g;
        g.value[t.cell] = 0;
        g.candidates[t.cell] = t.before;
        std::string fresh, remembered;
        std::thread([&] { fresh = text(after, t.degree); }).join();
        std::thread([&] {
            EXPECT_EQ(text(g, t.degree), "none") << t.what;
            remembered = text(after, t.degree);
        }).join();
        EXPECT_NE(fresh, "none") << t.what;
        EXPECT_EQ(remembered, fresh) << t.what;
    }
}

// A context built before another on its thread gets its own grid's step: what a search
// remembers of the newer grid does not hold for it.
TEST(Patterns, AnOlderContextOfTheThreadSeesItsOwnGrid) {
    // r1c1 and r1c2 {1,2}: a naked pair that takes 1 and 2 from r1c3; with a 4 in r1c1, none.
    const Grid pair = Open({{Cell(1, 1), Digits({1, 2})},
                            {Cell(1, 2), Digits({1, 2})},
                            {Cell(1, 3), Digits({1, 2, 3})},
                            {Cell(1, 4), Digits({3, 4})}});
    Grid none = pair;
    none.candidates[Cell(1, 1)] = Digits({1, 2, 4});
    auto text = [](const Context& c) {
        Step step;
        return FindNakedSet(c, 2, step) ? ExplainStep(step, Language::English) : "none";
    };
    std::string fresh, older;
    std::thread([&] { fresh = text(Context(pair)); }).join();
    std::thread([&] {
        const Context first(pair);
        const Context second(none);
        EXPECT_EQ(text(second), "none");
        older = text(first);
    }).join();
    EXPECT_NE(fresh, "none");
    EXPECT_EQ(older, fresh);
}

} // namespace
