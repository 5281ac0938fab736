// The patterns a stuck chain looks for, each in the order the rater walks it: locked candidates,
// hidden pairs, naked pairs and X-wings, then (nested levels) whole chain searches on the
// reduced board.
#include "Advanced.h"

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
    std::array<std::uint8_t, 81> cells{};
    std::array<Mask, 81> digits{};
    int cellCount = 0;
    std::array<std::uint16_t, kCandidateCount> list{};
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
void LockedCandidates(Collector& out) {
    const Board& b = out.current();
    for (const int kindFirst : {kBoxUnits, kRowUnits, kColumnUnits})
        for (int d = 1; d <= 9; ++d)
            for (int u = kindFirst; u < kindFirst + 9; ++u) {
                const Mask p = out.Places(u, d);
                const int n = Count9(p);
                if (n < 2 || n > 6)
                    continue;
                const int first = kUnitCells[u][std::countr_zero(static_cast<unsigned>(p))];
                int other = -1; // the unit the places share, if any
                if (kindFirst == kBoxUnits) {
                    // Box positions: rows 0-2 of the box are bits 0-2, 3-5, 6-8; columns every third.
                    if ((p & 0x7) == p || (p & 0x38) == p || (p & 0x1C0) == p)
                        other = kCellUnits[first][1];
                    else if ((p & 0x49) == p || (p & 0x92) == p || (p & 0x124) == p)
                        other = kCellUnits[first][2];
                } else if ((p & 0x7) == p || (p & 0x38) == p || (p & 0x1C0) == p) {
                    other = kCellUnits[first][0];
                }
                if (other < 0)
                    continue;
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
            for (int d2 = 2; d2 <= 9; ++d2) {
                const Mask p = out.Places(u, d2);
                if (Count9(p) != 2)
                    continue;
                for (int d1 = 1; d1 < d2; ++d1) {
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
        for (int hi = 1; hi < 9; ++hi)
            for (int lo = 0; lo < hi; ++lo)
                for (int d = 1; d <= 9; ++d) {
                    if (b.placed[d] + 4 > 9)
                        continue;
                    const Mask covers = out.Places(baseFirst + lo, d);
                    if (covers != out.Places(baseFirst + hi, d) || Count9(covers) != 2)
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

// What a nested chain search adds to the outer chain: groups of candidates, each group the new
// eliminations of one hint, with the candidates that hint needed the outer chain to remove and
// its complexity.
struct NestedResult {
    static constexpr int kMaxGroups = 16, kMaxCandidates = 64;
    int groups = 0, candidates = 0;
    bool complete = true; // false: more than fits, not kept for reuse
    std::array<std::uint16_t, kMaxCandidates> candidate;
    std::array<std::uint8_t, kMaxGroups> size;
    std::array<CandidateBits, kMaxGroups> parents;
    std::array<int, kMaxGroups> complexity;

    void Replay(Collector& out) const {
        int first = 0;
        for (int g = 0; g < groups; ++g) {
            out.Pattern(candidate.data() + first, size[g], parents[g], complexity[g]);
            first += size[g];
        }
    }
};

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

    // Adds the candidates found to the outer chain in the order the rater would, and keeps them
    // in `result`.
    void Finish(Collector& out, NestedResult& result) {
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
        result.groups = result.candidates = 0;
        result.complete = true;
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
            if (result.groups == NestedResult::kMaxGroups ||
                result.candidates + count > NestedResult::kMaxCandidates) {
                result.complete = false;
            } else if (result.complete) {
                const int g = result.groups++;
                result.size[g] = static_cast<std::uint8_t>(count);
                result.parents[g] = e.parents;
                result.complexity[g] = e.key.complexity;
                for (int r = 0; r < count; ++r)
                    result.candidate[result.candidates++] = removable[r];
            }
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

// Nested searches repeat: a chain is followed again from the same place when it serves another
// cell's or unit's chains, and stops where it stopped before. Their results are kept, by the
// boards and the search they came from.
class NestedCache {
public:
    static constexpr int kSlots = 128;

    const NestedResult* Find(const Board& current, const Board& source, int kind) const {
        const Slot& s = slots_[Hash(current, source, kind) % kSlots];
        if (!s.valid || s.kind != kind || s.current != current.cand || s.source != source.cand)
            return nullptr;
        return &s.result;
    }
    void Keep(const Board& current, const Board& source, int kind, const NestedResult& result) {
        if (!result.complete)
            return;
        Slot& s = slots_[Hash(current, source, kind) % kSlots];
        s.valid = true;
        s.kind = kind;
        s.current = current.cand;
        s.source = source.cand;
        s.result = result;
    }

private:
    static std::uint64_t Hash(const Board& current, const Board& source, int kind) {
        std::uint64_t h = 1469598103934665603u ^ static_cast<std::uint64_t>(kind);
        for (int k = 0; k < 81; ++k) {
            h = (h ^ current.cand[k]) * 1099511628211u;
            h = (h ^ source.cand[k]) * 1099511628211u;
        }
        return h ^ (h >> 29);
    }
    struct Slot {
        bool valid = false;
        int kind = 0;
        std::array<Mask, 81> current{}, source{};
        NestedResult result;
    };
    std::array<Slot, kSlots> slots_;
};

// One of each per nesting depth.
constexpr int kMaxDepth = 6, kCachedDepths = 2;
thread_local std::array<NestedHints, kMaxDepth> tNested;
thread_local std::array<NestedResult, kMaxDepth> tResults;
thread_local std::array<NestedCache, kCachedDepths> tCaches;
thread_local int tDepth = 0;

// Runs a whole chain search (of kind `kind`) on the reduced board and adds what it removes.
template <class Search> void Nested(Collector& out, int kind, Search search) {
    if (tDepth >= kMaxDepth)
        return;
    NestedCache* cache = tDepth < kCachedDepths ? &tCaches[tDepth] : nullptr;
    if (cache)
        if (const NestedResult* kept = cache->Find(out.current(), out.source(), kind)) {
            kept->Replay(out);
            return;
        }
    const int depth = tDepth++;
    NestedHints& hints = tNested[depth];
    hints.Begin(out.current(), out.source());
    Board board = out.current();
    search(board, hints);
    hints.Finish(out, tResults[depth]);
    --tDepth;
    if (cache)
        cache->Keep(out.current(), out.source(), kind, tResults[depth]);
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
