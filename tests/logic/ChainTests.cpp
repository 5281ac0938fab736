// The chain families against steps the reference rater took (data/chains.txt, with how it was
// made): on each grid the families before the step's own find nothing, and its own finds the
// rater's step, with its rating and exactly what it removes and places.
#include "Chains.h"
#include "Explain.h"
#include "Solver.h"
#include "chains/Advanced.h"
#include "chains/NestedCache.h"
#include "chains/Reach.h"
#include "chains/Run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace karvelo::logic;

struct Case {
    std::string what; // the rater's line for the step
    ChainLevel level{};
    int rating = 0;
    std::string grid;
    std::set<std::string> removed;
};

const char* const kLevelNames[] = {"Cycles", "Nishio", "Multiple", "Dynamic", "DynamicPlus", "Nested"};

std::vector<Case> LoadCases() {
    std::vector<Case> cases;
    std::ifstream in(KARVELO_LOGIC_TEST_DATA "/chains.txt");
    std::string comment;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        if (line[0] == '#') {
            comment = line;
            continue;
        }
        std::istringstream fields(line);
        Case c;
        std::string level, rating;
        fields >> level >> rating >> c.grid;
        c.what = comment;
        for (int i = 0; i < 6; ++i)
            if (level == kLevelNames[i])
                c.level = static_cast<ChainLevel>(i);
        c.rating = std::stoi(rating.substr(0, rating.find('.'))) * 10 + (rating.back() - '0');
        for (std::string r; fields >> r;)
            c.removed.insert(r);
        cases.push_back(c);
    }
    return cases;
}

// A grid from 729 candidate marks: a cell with one candidate that no peer has holds that digit.
Grid GridOf(const std::string& marks) {
    Grid g;
    for (int k = 0; k < 81; ++k)
        for (int d = 1; d <= 9; ++d)
            if (marks[k * 9 + d - 1] == '0' + d)
                g.candidates[k] = static_cast<Mask>(g.candidates[k] | DigitBit(d));
    const auto peers = [](int a, int b) {
        return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3));
    };
    Grid placed = g;
    for (int k = 0; k < 81; ++k) {
        if (DigitCount(g.candidates[k]) != 1)
            continue;
        bool alone = true;
        for (int j = 0; j < 81; ++j)
            alone &= !(peers(k, j) && (g.candidates[j] & g.candidates[k]));
        if (alone) {
            placed.value[k] = static_cast<std::uint8_t>(LowestDigit(g.candidates[k]));
            placed.candidates[k] = 0;
        }
    }
    return placed;
}

std::set<std::string> Removed(const Grid& before, const Grid& after) {
    std::set<std::string> removed;
    for (int k = 0; k < 81; ++k) {
        const Mask gone = static_cast<Mask>(before.candidates[k] & ~after.candidates[k] &
                                            ~(after.value[k] ? DigitBit(after.value[k]) : 0));
        for (int d = 1; d <= 9; ++d)
            if (gone & DigitBit(d)) {
                char name[8];
                std::snprintf(name, sizeof name, "r%dc%d-%d", k / 9 + 1, k % 9 + 1, d);
                removed.insert(name);
            }
    }
    return removed;
}

std::string Join(const std::set<std::string>& items) {
    std::string s;
    for (const std::string& i : items)
        s += (s.empty() ? "" : " ") + i;
    return s;
}

TEST(ChainSteps, EachFamilyTakesTheRatersStep) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_GE(cases.size(), 17u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Grid grid = GridOf(c.grid);
        Step step;
        for (int level = 0; level < static_cast<int>(c.level); ++level)
            EXPECT_FALSE(FindChainStep(grid, static_cast<ChainLevel>(level), step))
                << kLevelNames[level] << " found a step first";
        ASSERT_TRUE(FindChainStep(grid, c.level, step));
        EXPECT_EQ(step.rating, c.rating);
        Grid after = grid;
        ApplyStep(after, step);
        EXPECT_EQ(Join(Removed(grid, after)), Join(c.removed));
        EXPECT_GT(step.chainLength, 0);
        EXPECT_FALSE(step.chain.Empty());
    }
}

// A grid that is no puzzle has no chain step, even where the puzzle it came from has one: here
// the first case's grid with every candidate of r8c1 (a cell far from its Y-cycle) gone.
TEST(ChainSteps, NoneOnAGridWithoutSolution) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_FALSE(cases.empty());
    Grid grid = GridOf(cases[0].grid);
    Step step;
    ASSERT_TRUE(FindChainStep(grid, ChainLevel::Cycles, step));
    grid.candidates[7 * 9] = 0;
    for (int level = 0; level < 6; ++level)
        EXPECT_FALSE(FindChainStep(grid, static_cast<ChainLevel>(level), step)) << kLevelNames[level];
}

// The dynamic and nested families share a grid's cells among threads: on any number of them the
// step is the one found on one, chain and all, and so it is for two searches at the same time
// (the second finds the threads taken and does its work alone).
TEST(ChainSteps, SameStepOnAnyNumberOfThreads) {
    struct Found {
        std::string text, removed;
        int chainLength = 0;
    };
    const auto find = [](const Case& c) {
        Step step;
        Found f;
        if (FindChainStep(GridOf(c.grid), c.level, step)) {
            f.text = ExplainStep(step, Language::English);
            Grid after = GridOf(c.grid);
            ApplyStep(after, step);
            f.removed = Join(Removed(GridOf(c.grid), after));
            f.chainLength = step.chainLength;
        }
        return f;
    };
    std::vector<Case> cases;
    for (const Case& c : LoadCases())
        if (c.level >= ChainLevel::Dynamic)
            cases.push_back(c);
    ASSERT_GE(cases.size(), 6u);
    std::vector<Found> alone;
    SetSearchThreads(1);
    for (const Case& c : cases)
        alone.push_back(find(c));
    for (const int threads : {2, 3, 8}) {
        SetSearchThreads(threads);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].what + " on " + std::to_string(threads) + " threads");
            const Found f = find(cases[i]);
            EXPECT_EQ(f.text, alone[i].text);
            EXPECT_EQ(f.removed, alone[i].removed);
            EXPECT_EQ(f.chainLength, alone[i].chainLength);
        }
    }
    SetSearchThreads(2);
    std::vector<Found> first(cases.size()), second(cases.size());
    std::thread other([&] {
        for (std::size_t i = 0; i < cases.size(); ++i)
            second[i] = find(cases[i]);
    });
    for (std::size_t i = 0; i < cases.size(); ++i)
        first[i] = find(cases[i]);
    other.join();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what + " side by side");
        EXPECT_EQ(first[i].text, alone[i].text);
        EXPECT_EQ(second[i].text, alone[i].text);
    }
    SetSearchThreads(0);
}

// Where a dynamic chain can go, without its parents: where that holds no contradiction, exactly
// the nodes the chain follows; a chain that meets a contradiction can go to one. On each case's
// grid and on the same grid thinned (candidates taken away as an outer chain takes them, which
// leaves cells and units short of places), for every candidate on and off.
TEST(ChainReach, IsWhatTheChainReachesUnlessItMayMeetAContradiction) {
    namespace ch = karvelo::logic::chains;
    const ch::ChainRule rule{.multiple = true, .dynamic = true};
    int compared = 0, contradictions = 0;
    for (const Case& c : LoadCases()) {
        const ch::Board whole = ch::MakeBoard(GridOf(c.grid));
        for (const int thin : {0, 5, 3}) {
            ch::Board board = whole;
            int n = 0;
            for (int k = 0; k < 81; ++k)
                for (int d = 1; d <= 9; ++d)
                    if (thin && board.Has(k, d) && ch::Count9(board.cand[k]) > 2 && ++n % thin == 0)
                        board.Remove(k, d);
            const ch::ReachBoard reachBoard(board);
            for (int node = 0; node < ch::kNodeCount; ++node) {
                if (!board.Has(ch::NodeCell(node), ch::NodeDigit(node)))
                    continue;
                SCOPED_TRACE(c.what + " thinned " + std::to_string(thin) + ", node " +
                             std::to_string(node));
                ch::Reach reach;
                reachBoard.From(node, reach);
                ch::RunLease lease;
                ch::Run& run = *lease.get();
                ch::FollowChain(rule, board, run, node);
                if (run.contradiction) {
                    EXPECT_TRUE(reach.contradiction);
                    ++contradictions;
                }
                if (reach.contradiction)
                    continue;
                ++compared;
                for (int other = 0; other < ch::kNodeCount; ++other) {
                    const int k = ch::NodeCell(other), d = ch::NodeDigit(other) - 1;
                    const bool in = (ch::NodeOn(other) ? reach.on[d] : reach.off[d]).Has(k);
                    ASSERT_EQ(run.Has(other), in) << "at node " << other;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(contradictions, 100);
}

// A nested search's result is kept by its reduced board and replayed for the source it was
// found from or a later one within it, each hint's parents cut to that source; a hint that would
// rest on nothing there, or a source the recorded one does not hold, means searching again.
TEST(NestedCache, ReplaysForSourcesWithinTheRecordedOne) {
    namespace ch = karvelo::logic::chains;
    using Parents = std::vector<int>;
    struct Taken {
        std::vector<std::pair<std::vector<int>, Parents>> groups;
        void Pattern(const std::uint16_t* removable, int size, const ch::CandidateBits& parents, int) {
            Parents p;
            parents.ForEach([&](int c) { p.push_back(c); });
            groups.emplace_back(std::vector<int>(removable, removable + size), p);
        }
    };
    Grid open;
    open.candidates.fill(0x1FF);
    const ch::Board full = ch::MakeBoard(open);
    const auto without = [&](std::vector<int> candidates) {
        ch::Board b = full;
        for (const int c : candidates)
            b.Remove(c / 9, c % 9 + 1);
        return b;
    };
    const int a = ch::CandidateOf(0, 1), b = ch::CandidateOf(1, 2), far = ch::CandidateOf(80, 9);
    const ch::Board source = without({far});
    const ch::Board current = without({far, a, b, ch::CandidateOf(40, 5)});
    const auto cache = std::make_unique<ch::NestedCache>();
    cache->Begin();
    ch::CandidateBits onlyA, both;
    onlyA.Add(a);
    both.Add(a);
    both.Add(b);
    const std::uint16_t first[] = {100}, second[] = {200, 201};
    cache->Group(first, 1, onlyA, 5);
    cache->Group(second, 2, both, 7);
    cache->End(current, source, 2);

    struct Row {
        const char* what;
        ch::Board source;
        int kind;
        bool replayed;
        std::vector<Parents> parents; // per group
    };
    const Row rows[] = {
        {"the recorded source", source, 2, true, {{a}, {a, b}}},
        {"a later source without b", without({far, b}), 2, true, {{a}, {a}}},
        {"a later source without a: the first hint rests on nothing", without({far, a}), 2, false, {}},
        {"a source with a candidate the recorded one lacks", full, 2, false, {}},
        {"another search", source, 3, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Taken taken;
        ASSERT_EQ(cache->Replay(current, row.source, row.kind, taken), row.replayed);
        ASSERT_EQ(taken.groups.size(), row.parents.size());
        for (std::size_t g = 0; g < row.parents.size(); ++g)
            EXPECT_EQ(taken.groups[g].second, row.parents[g]);
        if (row.replayed) {
            EXPECT_EQ(taken.groups[1].first, (std::vector<int>{200, 201}));
        }
    }
    Taken taken;
    EXPECT_FALSE(cache->Replay(without({far, a, b}), source, 2, taken)) << "another reduced board";
}

} // namespace
