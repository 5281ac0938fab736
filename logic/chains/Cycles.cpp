// Cycles and single forcing chains. From each candidate, assumed on (and, for forcing chains,
// also assumed off), the implications are followed breadth first, one layer of on nodes, then
// one of off nodes, and so on. Every node has one parent, so a node's chain is the path back to
// the assumption, and its length is the number of nodes on it.
//
//   cycle         an off node leads back to the assumption, four layers deep or more; the path
//                 then alternates around a closed loop, and a candidate that sees an on node and
//                 an off node of its digit on the loop goes
//   forcing chain the assumption on leads to itself off (it goes), or off to itself on (it is
//                 placed)
//
// Three passes: links between places of one digit only (X), links inside bivalue cells with
// weak links between places (Y, cycles only, starting from bivalue cells), then both.
#include "Closure.h"
#include "Searches.h"

#include <algorithm>

namespace karvelo::logic::chains {

namespace {

// The breadth-first tree of one search. Off nodes reached again from another on node are new
// entries (a cycle may pass any of them); on nodes are entered once.
struct Tree {
    static constexpr int kMax = 24576;
    std::array<std::int16_t, kMax> node;
    std::array<std::int32_t, kMax> parent;
    std::array<Cause, kMax> cause;
    // For each on entry (by its order among on entries), the off nodes on its path.
    static constexpr int kMaxOn = kCandidateCount + 1;
    std::array<CandidateBits, kMaxOn> pathOffs;
    std::array<std::int16_t, kMax> onIndex; // on entries: their index in pathOffs
    int count = 0;
    int onCount = 0;

    int Add(int n, int p, Cause c) {
        if (count == kMax)
            return -1;
        node[count] = static_cast<std::int16_t>(n);
        parent[count] = p;
        cause[count] = c;
        onIndex[count] = -1;
        return count++;
    }
    // Registers an on entry whose parent is an off entry (or none, for the root).
    void IndexOn(int e) {
        const int i = onCount++;
        onIndex[e] = static_cast<std::int16_t>(i);
        if (parent[e] < 0) {
            pathOffs[i].Clear();
            return;
        }
        const int off = parent[e];
        const int grand = parent[off];
        pathOffs[i] = pathOffs[onIndex[grand]];
        pathOffs[i].Add(node[off] >> 1);
    }
};

struct TreeStore;

constexpr bool kXPass[3] = {true, false, true};
constexpr bool kYPass[3] = {false, true, true};

int SortKey(bool x, bool y) {
    return x && y ? 4 : y ? 3 : 2;
}

// The hint's chain in the tree: `end` back to the root.
class TreeChains final : public HintChains {
public:
    TreeChains(const Tree& t, int end, bool cycle) : tree_(t), end_(end), cycle_(cycle) {}

    int Path(Candidate* out, int max) const override {
        // Collect end .. root, then reverse; a cycle's end repeats its root and is left out.
        int n = 0;
        for (int e = cycle_ ? tree_.parent[end_] : end_; e >= 0 && n < max; e = tree_.parent[e])
            out[n++] = Candidate{static_cast<std::uint8_t>(NodeCell(tree_.node[e])),
                                 static_cast<std::uint8_t>(NodeDigit(tree_.node[e]))};
        for (int i = 0, j = n - 1; i < j; ++i, --j) {
            const Candidate t = out[i];
            out[i] = out[j];
            out[j] = t;
        }
        return n;
    }

    void RuleParents(const Board& source, const Board& current, CandidateBits& out) const override {
        // A forcing chain rests on its on nodes; a cycle, read both ways round, on every node.
        for (int e = end_; tree_.parent[e] >= 0; e = tree_.parent[e]) {
            const int n = tree_.node[e];
            if (NodeOn(n) || cycle_)
                AddLost(source, current, NodeCell(n), NodeDigit(n), tree_.cause[e], out);
        }
    }

private:
    const Tree& tree_;
    int end_;
    bool cycle_;
};

// A cycle's eliminations: candidates outside the loop's cells that see an on node and an off
// node of their digit on it. Returns false if there are none.
bool CycleEliminations(const Board& b, const Tree& t, int end, Hint& hint) {
    CellSet cells;
    for (int e = end; t.parent[e] >= 0; e = t.parent[e])
        cells.Add(NodeCell(t.node[e]));
    CandidateBits forward, back;
    std::array<std::uint16_t, kCandidateCount> order;
    int n = 0;
    for (int e = end; t.parent[e] >= 0; e = t.parent[e]) {
        const int nd = t.node[e];
        const int d = NodeDigit(nd);
        const CellSet seen = AndNot(And(kPeerCells[NodeCell(nd)], b.where[d - 1]), cells);
        ForEachCell(seen, [&](int c) {
            const int cand = CandidateOf(c, d);
            if (NodeOn(nd)) {
                if (!forward.Has(cand)) {
                    forward.Add(cand);
                    order[n++] = static_cast<std::uint16_t>(cand);
                }
            } else {
                back.Add(cand);
            }
        });
    }
    // Cells in the order their first elimination came, then hash order; digits ascending.
    std::array<std::uint8_t, 81> cellOrder;
    std::array<Mask, 81> digits{};
    int cellCount = 0;
    for (int i = 0; i < n; ++i) {
        if (!back.Has(order[i]))
            continue;
        const int c = order[i] / 9;
        if (!digits[c])
            cellOrder[cellCount++] = static_cast<std::uint8_t>(c);
        digits[c] = static_cast<Mask>(digits[c] | DigitBit(order[i] % 9 + 1));
    }
    if (cellCount == 0)
        return false;
    HashOrder(cellOrder.data(), cellCount);
    hint.removableCount = 0;
    for (int i = 0; i < cellCount; ++i)
        for (Mask m = digits[cellOrder[i]]; m; m = static_cast<Mask>(m & (m - 1)))
            if (hint.removableCount < static_cast<int>(hint.removable.size()))
                hint.removable[hint.removableCount++] = static_cast<std::uint16_t>(
                    CandidateOf(cellOrder[i], std::countr_zero(static_cast<unsigned>(m)) + 1));
    return true;
}

void FindCycles(const Board& b, const LinkTable& links, int source, bool x, bool y, HintSink& sink,
                std::uint64_t& seq) {
    const double base = x && y ? 7.0 : 6.5;
    const int sortKey = SortKey(x, y);
    int maxLength = sink.MaxComplexity(base, sortKey);
    Tree& t = PerThread<TreeStore, Tree>();
    t.count = 0;
    t.onCount = 0;
    CandidateBits onSeen;
    onSeen.Add(source >> 1);
    std::array<std::int32_t, Tree::kMaxOn> layers[2];
    int current = 0, currentCount = 0;
    const int root = t.Add(source, -1, Cause::None);
    t.IndexOn(root);
    layers[current][currentCount++] = root;
    int length = 0;
    while (currentCount > 0) {
        // The next cycle would close two layers on.
        if (std::max(length + 2, 4) > maxLength)
            return;
        // On nodes turn off nodes, except those already on their own path.
        ++length;
        const int offBegin = t.count;
        for (int i = 0; i < currentCount; ++i) {
            const int e = layers[current][i];
            const CandidateBits& onPath = t.pathOffs[t.onIndex[e]];
            links.OnToOff(t.node[e], y, [&](int off, Cause c) {
                if (!onPath.Has(off >> 1))
                    t.Add(off, e, c);
            });
        }
        const int offEnd = t.count;
        // Off nodes turn on nodes; reaching the assumption again closes a cycle.
        ++length;
        const int next = 1 - current;
        int nextCount = 0;
        for (int e = offBegin; e < offEnd; ++e) {
            links.OffToOn(t.node[e], y, x, [&](int on, Cause c) {
                if (length >= 4 && on == source && length <= maxLength) {
                    const int end = t.Add(on, e, c);
                    Hint hint;
                    if (end >= 0 && CycleEliminations(b, t, end, hint)) {
                        hint.kind = HintKind::Cycle;
                        hint.xLinks = x;
                        hint.yLinks = y;
                        hint.source = source;
                        hint.target = source;
                        hint.key = {base + LengthBonus(length), length, sortKey};
                        hint.seq = seq++;
                        sink.Offer(hint, TreeChains(t, end, true));
                        maxLength = sink.MaxComplexity(base, sortKey);
                    }
                }
                if (!onSeen.Has(on >> 1)) {
                    onSeen.Add(on >> 1);
                    const int ne = t.Add(on, e, c);
                    if (ne >= 0) {
                        t.IndexOn(ne);
                        layers[next][nextCount++] = ne;
                    }
                }
            });
        }
        current = next;
        currentCount = nextCount;
    }
}

// A forcing chain from `source` (on or off) to its opposite. Only one can end at it.
void FindForcingChain(const Board& b, const LinkTable& links, int source, bool y, HintSink& sink,
                      std::uint64_t& seq) {
    const double base = y ? 7.0 : 6.6;
    const int sortKey = SortKey(true, y);
    const int maxLength = sink.MaxComplexity(base, sortKey);
    Tree& t = PerThread<TreeStore, Tree>();
    t.count = 0;
    NodeBits seen;
    seen.Add(source);
    const int root = t.Add(source, -1, Cause::None);
    // Entries of one layer are contiguous in the tree; the root alone is the first layer.
    int begin = root, end = root + 1;
    int depth = 0; // of the current layer
    bool onLayer = NodeOn(source);
    while (begin < end) {
        // A target reached from this layer has depth + 2 nodes on its chain.
        if (depth + 2 > maxLength)
            return;
        const int nextBegin = t.count;
        for (int e = begin; e < end; ++e) {
            bool done = false;
            const auto visit = [&](int n, Cause c) {
                if (done)
                    return;
                if (n == Flip(source)) {
                    const int target = t.Add(n, e, c);
                    if (target < 0)
                        return;
                    Hint hint;
                    hint.kind = HintKind::Chain;
                    hint.xLinks = true;
                    hint.yLinks = y;
                    hint.source = source;
                    hint.target = n;
                    const int k = NodeCell(n), d = NodeDigit(n);
                    if (NodeOn(n)) {
                        hint.placeCell = k;
                        hint.placeDigit = d;
                        for (Mask m = static_cast<Mask>(b.cand[k] & ~DigitBit(d)); m;
                             m = static_cast<Mask>(m & (m - 1)))
                            hint.removable[hint.removableCount++] = static_cast<std::uint16_t>(
                                CandidateOf(k, std::countr_zero(static_cast<unsigned>(m)) + 1));
                    } else {
                        hint.removable[hint.removableCount++] =
                            static_cast<std::uint16_t>(CandidateOf(k, d));
                    }
                    hint.key = {base + LengthBonus(depth + 2), depth + 2, sortKey};
                    hint.seq = seq++;
                    sink.Offer(hint, TreeChains(t, target, false));
                    done = true;
                    return;
                }
                if (!seen.Has(n)) {
                    seen.Add(n);
                    t.Add(n, e, c);
                }
            };
            if (onLayer)
                links.OnToOff(t.node[e], y, visit);
            else
                links.OffToOn(t.node[e], y, true, visit);
            if (done)
                return;
        }
        begin = nextBegin;
        end = t.count;
        ++depth;
        onLayer = !onLayer;
    }
}

} // namespace

void SearchCycles(const Board& b, HintSink& sink) {
    LinkTable& links = StaticLinks();
    links.Build(b);
    // Cycles need a closed path through the assumption, and a forcing chain a path from the
    // assumption to its opposite, along the links of their pass; the closure of all links
    // (which holds those of every pass) rules out most assumptions at once.
    Closure& closure = StaticClosure();
    bool built = false;
    std::uint64_t seq = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const bool x = kXPass[pass], y = kYPass[pass];
        // A pass that cannot beat what was found is skipped whole.
        if (sink.MaxComplexity(x && y ? 7.0 : 6.5, SortKey(x, y)) < 4 &&
            (!x || sink.MaxComplexity(y ? 7.0 : 6.6, SortKey(true, y)) < 3))
            continue;
        if (!built)
            closure.Build(b, links, true, true, true, true);
        built = true;
        for (int k = 0; k < 81; ++k) {
            const int count = Count9(b.cand[k]);
            if (count < 2 || (!x && count > 2))
                continue;
            for (Mask m = b.cand[k]; m; m = static_cast<Mask>(m & (m - 1))) {
                const int d = std::countr_zero(static_cast<unsigned>(m)) + 1;
                const int on = NodeOf(k, d, true), off = NodeOf(k, d, false);
                if (closure.OnCycle(on))
                    FindCycles(b, links, on, x, y, sink, seq);
                if (x) {
                    if (closure.Reaches(on, off))
                        FindForcingChain(b, links, on, y, sink, seq);
                    if (closure.Reaches(off, on))
                        FindForcingChain(b, links, off, y, sink, seq);
                }
            }
        }
    }
}

void AddLost(const Board& source, const Board& current, int cell, int digit, Cause cause,
             CandidateBits& out) {
    if (cause == Cause::Cell) {
        for (Mask m = static_cast<Mask>(source.cand[cell] & ~current.cand[cell]); m;
             m = static_cast<Mask>(m & (m - 1)))
            out.Add(CandidateOf(cell, std::countr_zero(static_cast<unsigned>(m)) + 1));
        return;
    }
    if (cause != Cause::Box && cause != Cause::Row && cause != Cause::Column)
        return;
    const int unit = kCellUnits[cell][KindOfCause(cause)];
    ForEachCell(AndNot(source.In(unit, digit), current.where[digit - 1]),
                [&](int c) { out.Add(CandidateOf(c, digit)); });
}

} // namespace karvelo::logic::chains
