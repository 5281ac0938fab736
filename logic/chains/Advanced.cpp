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
        : current_(current), source_(source), run_(run), queue_(queue), tail_(tail) {}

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
    bool any = false;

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

// Position i of unit u holds cell kUnitCells[u][i]; a mask of positions from a set of cells.
Mask Positions(int unit, CellSet cells) {
    Mask m = 0;
    for (int i = 0; i < 9; ++i)
        if (cells.Has(kUnitCells[unit][i]))
            m = static_cast<Mask>(m | (1u << i));
    return m;
}

int EmptyIn(const Board& b, int unit) {
    return And(b.empty, kUnitCellSet[unit]).Count();
}

// A digit confined to 2..6 places of a unit goes from every cell that sees all of them.
void LockedCandidates(Collector& out) {
    const Board& b = out.current();
    for (const int kindFirst : {kBoxUnits, kRowUnits, kColumnUnits})
        for (int d = 1; d <= 9; ++d)
            for (int u = kindFirst; u < kindFirst + 9; ++u) {
                const CellSet places = b.In(u, d);
                const int n = places.Count();
                if (n < 2 || n > 6)
                    continue;
                CellSet victims{~std::uint64_t{0}, (1u << 17) - 1};
                ForEachCell(places, [&](int c) { victims = And(victims, kPeerCells[c]); });
                victims = And(AndNot(victims, places), b.where[d - 1]);
                if (victims.Empty())
                    continue;
                Removals r;
                ForEachCell(victims, [&](int c) { r.Add(c, d); });
                r.Finish();
                CandidateBits parents;
                for (int i = 0; i < 9; ++i) {
                    const int c = kUnitCells[u][i];
                    if (!places.Has(c) && out.source().Has(c, d))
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
            for (int hi = 1; hi < 9; ++hi)
                for (int lo = 0; lo < hi; ++lo) {
                    const int d1 = lo + 1, d2 = hi + 1;
                    const Mask p1 = Positions(u, b.In(u, d1)), p2 = Positions(u, b.In(u, d2));
                    if (DigitCount(p1) <= 1 || DigitCount(p2) <= 1 || DigitCount(p1 | p2) != 2)
                        continue;
                    const Mask pair = static_cast<Mask>(DigitBit(d1) | DigitBit(d2));
                    Removals r;
                    for (int i = 0; i < 9; ++i)
                        if ((p1 | p2) >> i & 1) {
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
                        if ((p1 | p2) >> i & 1)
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

// Two cells of a unit with the same two candidates: those digits go from the cells that see both.
void NakedPairs(Collector& out) {
    const Board& b = out.current();
    for (const int kindFirst : kSubsetKinds)
        for (int u = kindFirst; u < kindFirst + 9; ++u) {
            if (EmptyIn(b, u) < 4)
                continue;
            for (int hi = 1; hi < 9; ++hi)
                for (int lo = 0; lo < hi; ++lo) {
                    const int c1 = kUnitCells[u][lo], c2 = kUnitCells[u][hi];
                    const Mask m1 = b.cand[c1], m2 = b.cand[c2];
                    if (DigitCount(m1) <= 1 || DigitCount(m2) <= 1 || DigitCount(m1 | m2) != 2)
                        continue;
                    const Mask pair = static_cast<Mask>(m1 | m2);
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
                    const Mask p1 = Positions(baseFirst + lo, b.In(baseFirst + lo, d));
                    const Mask p2 = Positions(baseFirst + hi, b.In(baseFirst + hi, d));
                    if (DigitCount(p1) <= 1 || DigitCount(p2) <= 1 || DigitCount(p1 | p2) != 2)
                        continue;
                    const Mask covers = static_cast<Mask>(p1 | p2);
                    const Mask bases = static_cast<Mask>((1u << lo) | (1u << hi));
                    Removals r;
                    for (int j = 0; j < 9; ++j) {
                        if (!(covers >> j & 1))
                            continue;
                        const int cover = coverFirst + j;
                        const Mask p = static_cast<Mask>(Positions(cover, b.In(cover, d)) & ~bases);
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

// Every hint of a nested chain search, kept as the outer chain needs them: for each candidate not
// yet off in it, the first hint (in the rater's order: easiest, then first found) that removes it
// and rests on something the outer chain removed.
class NestedHints final : public HintSink {
public:
    void Begin(const Board& current, const Board& source, const Run& outer) {
        current_ = &current;
        source_ = &source;
        outer_ = &outer;
        has_.Clear();
        seq_ = 0;
    }

    int MaxComplexity(double, int) const override { return 1 << 20; }

    void Offer(const Hint& hint, const HintChains& chains) override {
        const int seq = seq_++;
        bool wanted = false;
        for (int i = 0; i < hint.removableCount && !wanted; ++i)
            wanted = Better(hint.removable[i], hint.key);
        if (!wanted)
            return;
        CandidateBits parents;
        chains.RuleParents(*source_, *current_, parents);
        if (parents.Empty())
            return;
        for (int i = 0; i < hint.removableCount; ++i) {
            const int c = hint.removable[i];
            if (!Better(c, hint.key))
                continue;
            Entry& e = entries_[c];
            e.key = hint.key;
            e.seq = seq;
            e.position = i;
            e.parents = parents;
            has_.Add(c);
        }
    }

    // Adds the candidates found to the outer run, in the order the rater would.
    void Finish(Collector& out) {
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
            i = j;
        }
    }

private:
    struct Entry {
        HintKey key;
        int seq = 0;
        int position = 0;
        CandidateBits parents;
    };

    bool Better(int c, const HintKey& key) const {
        if (outer_->Has(2 * c))
            return false;
        return !has_.Has(c) || key < entries_[c].key;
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
    const Run* outer_ = nullptr;
    CandidateBits has_;
    int seq_ = 0;
    std::array<Entry, kCandidateCount> entries_;
};

// One per nesting depth.
constexpr int kMaxDepth = 6;
thread_local std::array<NestedHints, kMaxDepth> tNested;
thread_local int tDepth = 0;

// Runs a whole chain search on the reduced board and adds what it removes.
template <class Search> void Nested(Collector& out, const Run& run, Search search) {
    if (tDepth >= kMaxDepth)
        return;
    NestedHints& hints = tNested[tDepth++];
    hints.Begin(out.current(), out.source(), run);
    Board board = out.current();
    search(board, hints);
    hints.Finish(out);
    --tDepth;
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
            Nested(out, run, [](Board& b, HintSink& sink) { SearchCycles(b, sink); });
            if (out.any)
                return;
        }
        if (rule.level >= 3)
            Nested(out, run, [](Board& b, HintSink& sink) {
                SearchMultiple(ChainRule{.multiple = true}, b, sink);
            });
        return;
    }
    const ChainRule inner{.multiple = true, .dynamic = true, .level = rule.nestingLimit};
    Nested(out, run, [&](Board& b, HintSink& sink) { SearchMultiple(inner, b, sink); });
}

} // namespace karvelo::logic::chains
