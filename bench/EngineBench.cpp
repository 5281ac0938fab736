// The engine's speed as a multiple of the plain rendition's and of the tdoku solver's, each pair
// measured in the same run on the same work:
//
//   BM_ShowAnswer/<board>/<set>    the show-answer search (a copy of the puzzle, a fresh exclusion
//                                  table, shuffle off, capture on, limit 1000) on a fixed sample
//                                  of each puzzle set, spread evenly over the set; the engine
//                                  against the rendition. The engine's entry also carries worst_ms,
//                                  the slowest single puzzle of the WHOLE set (the best of a few
//                                  runs of each puzzle), and worst_line, its line.
//   BM_ShowAnswerSet/<board>/<set> the same job on every puzzle of the set; the engine against
//                                  tdoku (when built with it) driven to do that job: count with
//                                  its limit 1000, then, when there is a solution, one more call
//                                  with limit 1 for it. The grids the engine fuzzer found
//                                  (tests/data/found-581.txt) run here only.
//   BM_Generate/<board>/level<L>   a batch of Generate calls after seeding with a fixed seed.
//
// Throughput is items_per_second (puzzles solved or generated); bench/ratios.py prints the
// ratios. The run's context names the compiler, the flags and the build type.
#include "OracleBoard.h"
#include "PuzzleSets.h"
#include "Random.h"
#include "SudokuBoard.h"

#include <benchmark/benchmark.h>
#ifdef KARVELO_TDOKU_FLAGS
#include <tdoku.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

#ifdef KARVELO_BASELINE_ENGINE
int BaselineShowAnswer(const int cells[9][9], int limit, int solution[9][9]);
#endif

namespace {

// One puzzle in each side's own input form, made before any timing.
struct Grid {
    int cells[9][9];
    char text[82]; // '1'..'9' or '.', then a 0: tdoku looks at the byte after the 81 cells
};

struct PuzzleSet {
    std::string shortName; // "17clue"
    std::vector<Grid> puzzles;
    std::vector<int> expected; // solution counts, capped at the search limit
    std::vector<std::size_t> sample;
    std::vector<std::size_t> all;
};

constexpr int kLimit = karvelo::kAnswerLimit;
constexpr unsigned kGenerateSeed = 20240601;
constexpr int kGenerateBatch = 8;

// The number of puzzles of each set that both boards solve for the ratio, spread evenly over the
// set. The rendition takes tens of milliseconds on a sparse or hard puzzle, so these are kept to
// about a second of its time each.
std::size_t SampleSize(const std::string& fileName) {
    if (fileName == "17clue-1000.txt")
        return 25;
    if (fileName == "top1465.txt")
        return 60;
    if (fileName == "hardest-375.txt")
        return 40;
    if (fileName == "many-900.txt") // the rendition walks to the thousandth solution
        return 12;
    return 200;
}

std::string ShortName(const std::string& fileName) {
    std::string name = fileName.substr(0, fileName.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name == "17clue1000" ? "17clue" : name;
}

PuzzleSet ReadSet(const std::string& fileName) {
    PuzzleSet set;
    set.shortName = ShortName(fileName);
    for (const auto& p : karvelo::testing::LoadSet(fileName)) {
        Grid grid;
        std::memcpy(grid.cells, p.cells.data(), sizeof grid.cells);
        for (int k = 0; k < 81; ++k)
            grid.text[k] = p.cells[k] == 0 ? '.' : static_cast<char>('0' + p.cells[k]);
        grid.text[81] = '\0';
        set.puzzles.push_back(grid);
        set.expected.push_back(std::min(p.solutions, kLimit));
    }
    std::size_t n = std::min(SampleSize(fileName), set.puzzles.size());
    for (std::size_t i = 0; i < n; ++i)
        set.sample.push_back(i * set.puzzles.size() / n);
    set.all.resize(set.puzzles.size());
    std::iota(set.all.begin(), set.all.end(), std::size_t{0});
    return set;
}

// The show-answer search on one puzzle; returns the count.
template <typename Board> int ShowAnswer(Board& board, const Grid& puzzle) {
    std::memcpy(board.m_puzzle, puzzle.cells, sizeof board.m_puzzle);
    karvelo::SolvePuzzle(board, kLimit);
    return board.m_solutionCount;
}

#ifdef KARVELO_TDOKU_FLAGS
// tdoku doing the show-answer job: it writes a solution only when asked for one, so the count and
// the first solution take a call each.
struct Tdoku {};
int ShowAnswer(Tdoku&, const Grid& puzzle) {
    char solution[81];
    std::size_t guesses = 0;
    const std::size_t count = TdokuSolverDpllTriadSimd(puzzle.text, kLimit, 0, solution, &guesses);
    if (count > 0)
        TdokuSolverDpllTriadSimd(puzzle.text, 1, 0, solution, &guesses);
    benchmark::DoNotOptimize(solution);
    return static_cast<int>(count);
}
#endif

#ifdef KARVELO_BASELINE_ENGINE
// Another version of the engine, built beside this one (BaselineEngine.cpp).
struct Baseline {};
int ShowAnswer(Baseline&, const Grid& puzzle) {
    int solution[9][9];
    const int count = BaselineShowAnswer(puzzle.cells, kLimit, solution);
    benchmark::DoNotOptimize(solution);
    return count;
}
#endif

struct Worst {
    double ms = 0.0;
    std::size_t line = 0;
    bool countsAgree = true;
};

// The engine's slowest puzzle over the whole set: each puzzle is timed a few times and its best
// time kept, so that one interruption of a shared machine does not count as a slow puzzle.
const Worst& EngineWorst(const PuzzleSet& set) {
    static std::map<std::string, Worst> cache;
    auto found = cache.find(set.shortName);
    if (found != cache.end())
        return found->second;
    Worst worst;
    CSudokuBoard board;
    for (std::size_t i = 0; i < set.puzzles.size(); ++i) {
        double best = 1e300;
        for (int run = 0; run < 3; ++run) {
            auto start = std::chrono::steady_clock::now();
            int count = ShowAnswer(board, set.puzzles[i]);
            auto stop = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
            worst.countsAgree = worst.countsAgree && count == set.expected[i];
        }
        if (best > worst.ms) {
            worst.ms = best;
            worst.line = i + 1;
        }
    }
    return cache.emplace(set.shortName, worst).first->second;
}

// The show-answer job on the puzzles `which` of a set; `sampled` runs carry the engine's worst
// puzzle of the whole set.
template <typename Board>
void BM_ShowAnswer(benchmark::State& state, const PuzzleSet* set, bool sampled) {
    const std::vector<std::size_t>& which = sampled ? set->sample : set->all;
    Board board;
    for (std::size_t i : which)
        if (ShowAnswer(board, set->puzzles[i]) != set->expected[i]) {
            state.SkipWithError("a solution count differs from the set's");
            return;
        }
    for (auto _ : state)
        for (std::size_t i : which)
            benchmark::DoNotOptimize(ShowAnswer(board, set->puzzles[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(which.size()));
    if constexpr (std::is_same_v<Board, CSudokuBoard>) {
        if (!sampled)
            return;
        const Worst& worst = EngineWorst(*set);
        if (!worst.countsAgree)
            state.SkipWithError("a solution count of the whole set differs from the set's");
        state.counters["worst_ms"] = worst.ms;
        state.counters["worst_line"] = static_cast<double>(worst.line);
    }
}

template <typename Board> void BM_Generate(benchmark::State& state, int level) {
    Board board;
    for (auto _ : state) {
        karvelo::Srand(kGenerateSeed);
        for (int i = 0; i < kGenerateBatch; ++i) {
            board.Generate(level);
            benchmark::DoNotOptimize(board.m_puzzle);
        }
    }
    state.SetItemsProcessed(state.iterations() * kGenerateBatch);
}

// The compiler, flags, build type and processor, in the run's context (the console header and
// the JSON output's "context").
void AddBuildContext() {
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", "clang " __clang_version__);
#elif defined(__GNUC__)
    benchmark::AddCustomContext("compiler", "gcc " __VERSION__);
#elif defined(_MSC_VER)
    benchmark::AddCustomContext("compiler", "msvc " + std::to_string(_MSC_FULL_VER));
#endif
    benchmark::AddCustomContext("build_type", KARVELO_BUILD_TYPE);
    benchmark::AddCustomContext("engine_flags", KARVELO_ENGINE_FLAGS);
#ifdef KARVELO_TDOKU_FLAGS
    benchmark::AddCustomContext("tdoku_flags", KARVELO_TDOKU_FLAGS);
#endif
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            benchmark::AddCustomContext("cpu_model", line.substr(line.find(':') + 2));
            break;
        }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    AddBuildContext();

    static std::vector<PuzzleSet> sets;
    for (const char* fileName : karvelo::testing::kSetNames)
        sets.push_back(ReadSet(fileName));
    for (const PuzzleSet& set : sets) {
        benchmark::RegisterBenchmark(("BM_ShowAnswer/engine/" + set.shortName).c_str(),
                                     BM_ShowAnswer<CSudokuBoard>, &set, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ShowAnswer/oracle/" + set.shortName).c_str(),
                                     BM_ShowAnswer<oracle::OracleBoard>, &set, true)
            ->Unit(benchmark::kMillisecond);
    }
    // The fuzzer's grids: the engine against tdoku and the baseline only, as the rendition may
    // take hours on them.
    static std::vector<PuzzleSet> found{ReadSet(karvelo::testing::kFoundSetName)};
#ifdef KARVELO_TDOKU_FLAGS
    for (const auto* group : {&sets, &found})
        for (const PuzzleSet& set : *group) {
            benchmark::RegisterBenchmark(("BM_ShowAnswerSet/engine/" + set.shortName).c_str(),
                                         BM_ShowAnswer<CSudokuBoard>, &set, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_ShowAnswerSet/tdoku/" + set.shortName).c_str(),
                                         BM_ShowAnswer<Tdoku>, &set, false)
                ->Unit(benchmark::kMillisecond);
        }
#endif
#ifdef KARVELO_BASELINE_ENGINE
    for (const auto* group : {&sets, &found})
        for (const PuzzleSet& set : *group)
            benchmark::RegisterBenchmark(("BM_ShowAnswerSet/baseline/" + set.shortName).c_str(),
                                         BM_ShowAnswer<Baseline>, &set, false)
                ->Unit(benchmark::kMillisecond);
#endif
    for (int level = 1; level <= 3; ++level) {
        std::string suffix = "/level" + std::to_string(level);
        benchmark::RegisterBenchmark(("BM_Generate/engine" + suffix).c_str(),
                                     BM_Generate<CSudokuBoard>, level)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Generate/oracle" + suffix).c_str(),
                                     BM_Generate<oracle::OracleBoard>, level)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
