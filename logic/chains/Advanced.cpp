// The patterns a stuck chain looks for, each in the order the rater walks it: locked candidates,
// hidden pairs, naked pairs and X-wings, then (nested levels) whole chain searches on the
// reduced board.
#include "Advanced.h"
#include "NestedCache.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace karvelo::logic::chains {

namespace {

// Collects the eliminations of one pattern kind and adds them to the run.
class Collector {
public:
    Collector(const Board& current, const Board& source, Run& run, std::int16_t* queue, int& tail)
        : current_(current), source_(source), run_(run), queue_(queue), tail_(tail) {
        for (int k = 0; k < 81; ++k) {
            const int row = k / 9, column = k % 9, box = row / 3 * 3 + column / 3;
            const int inBox = row % 3 * 3 + column % 3;
            for (Mask m = current.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
                const int d = std::countr_zero(static_cast<unsigned>(m));
                places[kBoxUnits + box][d] |= static_cast<Mask>(1u << inBox);
                places[kRowUnits + row][d] |= static_cast<Mask>(1u << column);
                places[kColumnUnits + column][d] |= static_cast<Mask>(1u << row);
            }
        }
    }

    // A pattern: what it removes (candidates, in the rater's order) and the candidates it needed
    // the chain to remove. One that needed nothing is no consequence of the chain.
    void Pattern(const std::uint16_t* removable, int count, const CandidateBits& parents,
                 int nestedComplexity = -1) {
        if (parents.Empty() || count == 0)
            return;
        any = true;
        int nested = -1;
        for (int i = 0; i < count; ++i) {
            const int node = 2 * removable[i];
            if (run_.Has(node))
                continue;
            if (nestedComplexity >= 0 && nested < 0 && run_.nestedCount < Run::kMaxNested) {
                nested = run_.nestedCount++;
                run_.nestedComplexity[nested] = nestedComplexity;
            }
            const int s = run_.NewSlot(node, Cause::Advanced, nested);
            if (s < 0)
                return;
            parents.ForEach([&](int cand) { run_.AddParent(s, run_.Member(2 * cand)); });
            run_.Enter(s);
            queue_[tail_++] = static_cast<std::int16_t>(s);
        }
    }

    const Board& current() const { return current_; }
    const Board& source() const { return source_; }
    // Where each digit can go in each unit: places[u][d - 1], bit i for the unit's cell i.
    Mask Places(int unit, int digit) const { return places[unit][digit - 1]; }
    bool any = false;
    std::array<std::array<Mask, 9>, kUnitCount> places{};

private:
    const Board& current_;
    const Board& source_;
    Run& run_;
    std::int16_t* queue_;
    int& tail_;
};

// Eliminations gathered as cell -> digits, listed in the rater's hash order.
struct Removals {
    std::array<std::uint8_t, 81> cells; // [0, cellCount)
    std::array<Mask, 81> digits{};
    int cellCount = 0;
    std::array<std::uint16_t, kCandidateCount> list; // [0, count)
    int count = 0;

    void Add(int cell, int digit) {
        if (!digits[cell])
            cells[cellCount++] = static_cast<std::uint8_t>(cell);
        digits[cell] = static_cast<Mask>(digits[cell] | DigitBit(digit));
    }
    void Finish() {
        HashOrder(cells.data(), cellCount);
        count = 0;
        for (int i = 0; i < cellCount; ++i)
            for (Mask m = digits[cells[i]]; m; m = static_cast<Mask>(m & (m - 1)))
                list[count++] = static_cast<std::uint16_t>(
                    CandidateOf(cells[i], std::countr_zero(static_cast<unsigned>(m)) + 1));
    }
};

int EmptyIn(const Board& b, int unit) {
    return CountCells(And(b.empty, kUnitCellSet[unit]));
}

// A digit confined to 2..6 places of a unit goes from every cell that sees all of them. Only
// places in one line of a box, or in one box of a line, have such cells: the rest of that line
// or box.
// For each mask of 2..6 places in a box, the kind (1 row, 2 column) of the line they share, and in
// a line, 1 if they share a box; 0 otherwise. Box positions: rows 0-2 of the box are bits 0-2,
// 3-5, 6-8; columns every third.
inline constexpr auto kShared = [] {
    std::array<std::array<std::uint8_t, 512>, 2> t{};
    for (unsigned p = 0; p < 512; ++p) {
        const int n = std::popcount(p);
        if (n < 2 || n > 6)
            continue;
        const bool oneTriple = (p & 0x7) == p || (p & 0x38) == p || (p & 0x1C0) == p;
        const bool oneColumn = (p & 0x49) == p || (p & 0x92) == p || (p & 0x124) == p;
        t[0][p] = oneTriple ? 1 : oneColumn ? 2 : 0;
        t[1][p] = oneTriple ? 1 : 0;
    }
    return t;
}();

void LockedCandidates(Collector& out) {
    const Board& b = out.current();
    for (const int kindFirst : {kBoxUnits, kRowUnits, kColumnUnits})
        for (int d = 1; d <= 9; ++d)
            for (int u = kindFirst; u < kindFirst + 9; ++u) {
                const Mask p = out.Places(u, d);
                const int shared = kShared[kindFirst == kBoxUnits ? 0 : 1][p];
                if (shared == 0)
                    continue;
                const int first = kUnitCells[u][std::countr_zero(static_cast<unsigned>(p))];
                // The unit the places share: a box's row or column, or a line's box.
                const int other = kCellUnits[first][kindFirst == kBoxUnits ? shared : 0];
                const CellSet victims = AndNot(b.In(other, d), kUnitCellSet[u]);
                if (victims.Empty())
                    continue;
                Removals r;
                ForEachCell(victims, [&](int c) { r.Add(c, d); });
                r.Finish();
                CandidateBits parents;
                for (int i = 0; i < 9; ++i) {
                    const int c = kUnitCells[u][i];
                    if (!(p >> i & 1) && out.source().Has(c, d))
                        parents.Add(CandidateOf(c, d));
                }
                out.Pattern(r.list.data(), r.count, parents);
            }
}

// The unit kinds in the order subsets are searched: boxes, columns, rows.
constexpr int kSubsetKinds[3] = {kBoxUnits, kColumnUnits, kRowUnits};

// Two digits with the same two places in a unit: the other candidates of those cells go.
void HiddenPairs(Collector& out) {
    const Board& b = out.current();
    for (const int kindFirst : kSubsetKinds)
        for (int u = kindFirst; u < kindFirst + 9; ++u) {
            if (EmptyIn(b, u) <= 4)
                continue;
            Mask twice = 0; // the digits with two places in the unit
            for (int d = 1; d <= 9; ++d)
                if (Count9(out.Places(u, d)) == 2)
                    twice = static_cast<Mask>(twice | DigitBit(d));
            for (Mask m2 = static_cast<Mask>(twice & ~1u); m2; m2 = static_cast<Mask>(m2 & (m2 - 1))) {
                const int d2 = std::countr_zero(static_cast<unsigned>(m2)) + 1;
                const Mask p = out.Places(u, d2);
                for (Mask m1 = static_cast<Mask>(twice & (DigitBit(d2) - 1)); m1;
                     m1 = static_cast<Mask>(m1 & (m1 - 1))) {
                    const int d1 = std::countr_zero(static_cast<unsigned>(m1)) + 1;
                    if (out.Places(u, d1) != p)
                        continue;
                    const Mask pair = static_cast<Mask>(DigitBit(d1) | DigitBit(d2));
                    Removals r;
                    for (int i = 0; i < 9; ++i)
                        if (p >> i & 1) {
                            const int c = kUnitCells[u][i];
                            for (Mask m = static_cast<Mask>(b.cand[c] & ~pair); m;
                                 m = static_cast<Mask>(m & (m - 1)))
                                r.Add(c, std::countr_zero(static_cast<unsigned>(m)) + 1);
                        }
                    if (r.cellCount == 0)
                        continue;
                    r.Finish();
                    CandidateBits parents;
                    for (int i = 0; i < 9; ++i) {
                        if (p >> i & 1)
                            continue;
                        const int c = kUnitCells[u][i];
                        for (const int d : {d1, d2})
                            if (out.source().Has(c, d))
                                parents.Add(CandidateOf(c, d));
                    }
                    out.Pattern(r.list.data(), r.count, parents);
                }
            }
        }
}

// Two cells of a unit with the same two candidates: those digits go from the cells that see both.
void NakedPairs(Collector& out) {
    const Board& b = out.current();
    for (const int kindFirst : kSubsetKinds)
        for (int u = kindFirst; u < kindFirst + 9; ++u) {
            if (EmptyIn(b, u) < 4)
                continue;
            for (int hi = 1; hi < 9; ++hi) {
                const int c2 = kUnitCells[u][hi];
                const Mask pair = b.cand[c2];
                if (Count9(pair) != 2)
                    continue;
                for (int lo = 0; lo < hi; ++lo) {
                    const int c1 = kUnitCells[u][lo];
                    if (b.cand[c1] != pair)
                        continue;
                    Removals r;
                    for (Mask m = pair; m; m = static_cast<Mask>(m & (m - 1))) {
                        const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
                        const CellSet victims =
                            And(And(kPeerCells[c1], kPeerCells[c2]), b.where[d - 1]);
                        ForEachCell(victims, [&](int c) { r.Add(c, d); });
                    }
                    if (r.cellCount == 0)
                        continue;
                    r.Finish();
                    CandidateBits parents;
                    for (const int c : {c1, c2})
                        for (Mask m = static_cast<Mask>(out.source().cand[c] & ~pair); m;
                             m = static_cast<Mask>(m & (m - 1)))
                            parents.Add(CandidateOf(c, std::countr_zero(static_cast<unsigned>(m)) + 1));
                    out.Pattern(r.list.data(), r.count, parents);
                }
            }
        }
}

// A digit with the same two places in two columns (rows): it goes from the rest of those rows
// (columns).
void XWings(Collector& out) {
    const Board& b = out.current();
    for (const int baseFirst : {kColumnUnits, kRowUnits}) {
        const int coverFirst = baseFirst == kColumnUnits ? kRowUnits : kColumnUnits;
        // For each line, the digits with two places there that could make a wing.
        std::array<Mask, 9> twice{};
        for (int line = 0; line < 9; ++line)
            for (int d = 1; d <= 9; ++d)
                if (b.placed[d] + 4 <= 9 && Count9(out.Places(baseFirst + line, d)) == 2)
                    twice[line] = static_cast<Mask>(twice[line] | DigitBit(d));
        for (int hi = 1; hi < 9; ++hi)
            for (int lo = 0; lo < hi; ++lo)
                for (Mask m = static_cast<Mask>(twice[lo] & twice[hi]); m; m = static_cast<Mask>(m & (m - 1))) {
                    const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
                    const Mask covers = out.Places(baseFirst + lo, d);
                    if (covers != out.Places(baseFirst + hi, d))
                        continue;
                    const Mask bases = static_cast<Mask>((1u << lo) | (1u << hi));
                    Removals r;
                    for (int j = 0; j < 9; ++j) {
                        if (!(covers >> j & 1))
                            continue;
                        const int cover = coverFirst + j;
                        const Mask p = static_cast<Mask>(out.Places(cover, d) & ~bases);
                        for (int i = 0; i < 9; ++i)
                            if (p >> i & 1)
                                r.Add(kUnitCells[cover][i], d);
                    }
                    if (r.cellCount == 0)
                        continue;
                    r.Finish();
                    CandidateBits parents;
                    for (const int line : {lo, hi})
                        for (int i = 0; i < 9; ++i) {
                            if (covers >> i & 1)
                                continue;
                            const int c = kUnitCells[baseFirst + line][i];
                            if (out.source().Has(c, d) && !b.Has(c, d))
                                parents.Add(CandidateOf(c, d));
                        }
                    out.Pattern(r.list.data(), r.count, parents);
                }
    }
}

// Every hint of a nested chain search, kept as the outer chain needs them: for each candidate,
// the first hint (in the rater's order: easiest, then first found) that removes it and rests on
// something the outer chain removed. The outer chain is stuck when it searches, so all it turned
// off has left the board, and every candidate a hint removes is new to it.
class NestedHints final : public HintSink {
public:
    void Begin(const Board& current, const Board& source) {
        current_ = &current;
        source_ = &source;
        has_.Clear();
    }

    int MaxComplexity(double, int) const override { return 1 << 20; }
    // A hint is only kept for candidates it removes sooner than the hints kept for them.
    int MaxComplexityFor(const Hint& hint, double base, int sortKey) const override {
        int most = -1;
        for (int i = 0; i < hint.removableCount; ++i) {
            const int c = hint.removable[i];
            if (!has_.Has(c))
                return 1 << 20;
            most = std::max(most, LargestWithin(entries_[c].key, base, sortKey));
        }
        return most;
    }

    void Offer(const Hint& hint, const HintChains& chains) override {
        bool wanted = false;
        for (int i = 0; i < hint.removableCount && !wanted; ++i)
            wanted = Better(hint.removable[i], hint.key, hint.seq);
        if (!wanted)
            return;
        CandidateBits parents;
        chains.RuleParents(*source_, *current_, parents);
        if (parents.Empty())
            return;
        for (int i = 0; i < hint.removableCount; ++i) {
            const int c = hint.removable[i];
            if (!Better(c, hint.key, hint.seq))
                continue;
            Entry& e = entries_[c];
            e.key = hint.key;
            e.seq = hint.seq;
            e.position = i;
            e.parents = parents;
            has_.Add(c);
        }
    }

    // Adds the candidates found to the outer chain in the order the rater would, and records them
    // in `cache` (if any).
    void Finish(Collector& out, NestedCache* cache) {
        std::array<std::int16_t, kCandidateCount> order;
        int n = 0;
        has_.ForEach([&](int c) { order[n++] = static_cast<std::int16_t>(c); });
        // Insertion sort: few candidates, and it keeps equal entries in candidate order.
        for (int i = 1; i < n; ++i) {
            const std::int16_t c = order[i];
            int j = i;
            while (j > 0 && Before(c, order[j - 1])) {
                order[j] = order[j - 1];
                --j;
            }
            order[j] = c;
        }
        if (cache)
            cache->Begin();
        int i = 0;
        while (i < n) {
            // One hint: its candidates share a nested chain.
            int j = i;
            std::array<std::uint16_t, kCandidateCount> removable;
            int count = 0;
            while (j < n && entries_[order[j]].seq == entries_[order[i]].seq)
                removable[count++] = static_cast<std::uint16_t>(order[j++]);
            const Entry& e = entries_[order[i]];
            out.Pattern(removable.data(), count, e.parents, e.key.complexity);
            if (cache)
                cache->Group(removable.data(), count, e.parents, e.key.complexity);
            i = j;
        }
    }

private:
    struct Entry {
        HintKey key;
        std::uint64_t seq = 0;
        int position = 0;
        CandidateBits parents;
    };

    bool Better(int c, const HintKey& key, std::uint64_t seq) const {
        if (!has_.Has(c))
            return true;
        const Entry& e = entries_[c];
        return key < e.key || (!(e.key < key) && seq < e.seq);
    }
    bool Before(int a, int b) const {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        if (x.key < y.key)
            return true;
        if (y.key < x.key)
            return false;
        if (x.seq != y.seq)
            return x.seq < y.seq;
        return x.position < y.position;
    }

    const Board* current_ = nullptr;
    const Board* source_ = nullptr;
    CandidateBits has_;
    std::array<Entry, kCandidateCount> entries_;
};

// One of each per nesting depth.
constexpr int kMaxDepth = 6, kCachedDepths = 2;
struct NestedStore;
thread_local int tDepth = 0;

// The kept results, one store for every thread: the threads that share a search meet the same
// reduced boards (with a store each, two threads did half as much work again).
struct SharedCaches {
    std::mutex guard;
    std::array<NestedCache, kCachedDepths> caches;
};
SharedCaches& Caches() {
    static const auto caches = std::make_unique<SharedCaches>();
    return *caches;
}

// Runs a whole chain search (of kind `kind`) on the reduced board and adds what it removes.
template <class Search> void Nested(Collector& out, int kind, Search search) {
    if (tDepth >= kMaxDepth)
        return;
    SharedCaches& shared = Caches();
    NestedCache* cache = tDepth < kCachedDepths ? &shared.caches[tDepth] : nullptr;
    if (cache) {
        const std::lock_guard lock(shared.guard);
        if (cache->Replay(out.current(), out.source(), kind, out))
            return;
    }
    const int depth = tDepth++;
    NestedHints& hints = PerThread<NestedStore, std::array<NestedHints, kMaxDepth>>()[depth];
    hints.Begin(out.current(), out.source());
    Board board = out.current();
    search(board, hints);
    --tDepth;
    if (!cache) {
        hints.Finish(out, nullptr);
        return;
    }
    const std::lock_guard lock(shared.guard);
    hints.Finish(out, cache);
    cache->End(out.current(), out.source(), kind);
}

} // namespace

void AddAdvanced(const ChainRule& rule, const Board& current, const Board& source, Run& run,
                 std::int16_t* queue, int& tail) {
    Collector out(current, source, run, queue, tail);
    LockedCandidates(out);
    if (out.any)
        return;
    HiddenPairs(out);
    if (out.any)
        return;
    NakedPairs(out);
    if (out.any)
        return;
    XWings(out);
    if (out.any)
        return;
    if (rule.level < 4) {
        if (rule.level >= 2) {
            Nested(out, 0, [](Board& b, HintSink& sink) { SearchCycles(b, sink); });
            if (out.any)
                return;
        }
        if (rule.level >= 3)
            Nested(out, 1, [](Board& b, HintSink& sink) {
                SearchMultiple(ChainRule{.multiple = true}, b, sink);
            });
        return;
    }
    const ChainRule inner{.multiple = true, .dynamic = true, .level = rule.nestingLimit};
    Nested(out, 2 + rule.nestingLimit, [&](Board& b, HintSink& sink) { SearchMultiple(inner, b, sink); });
}

} // namespace karvelo::logic::chains
