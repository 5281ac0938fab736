/*
 * Numbers the board's candidates compactly, lists the chosen links between their on and off nodes,
 * and splits the nodes into groups that can all reach one another. When reach is asked for, each
 * group also gets a bit set of what it leads to, joined from groups closed earlier. Build must run
 * before any query, and with reach before Reaches, Contradicts or Reach; queries read the last
 * board built.
 */
#include "Closure.h"

#include <algorithm>

namespace karvelo::logic::chains {

void Closure::Build(const Board& b, const LinkTable& links, bool cellWeak, bool cellStrong,
                    bool unitStrong, bool withReach) {
    // The reach flag is part of the key, so a closure built without reach is not reused when reach
    // is wanted. All four set gives 15, and the initial -1 matches no combination.
    const int flags = (cellWeak ? 1 : 0) | (cellStrong ? 2 : 0) | (unitStrong ? 4 : 0) | (withReach ? 8 : 0);
    if (flags == builtFlags_ && builtFor_ == b.cand)
        return;
    builtFlags_ = flags;
    builtFor_ = b.cand;
    int n = 0;
    for (int c = 0; c < kCandidateCount; ++c)
        if (b.HasCandidate(c)) {
            // The nth candidate present owns compact nodes 2n (off) and 2n + 1 (on), so a pair
            // sits in neighbouring bits of one word.
            index_[c] = static_cast<std::int16_t>(n);
            candidate_[n++] = static_cast<std::int16_t>(c);
        } else {
            index_[c] = -1;
        }
    nodes_ = 2 * n;
    // Rounds up to whole words: 130 nodes need 3.
    words_ = (nodes_ + 63) / 64;
    int edges = 0;
    for (int v = 0; v < nodes_; ++v) {
        first_[v] = edges;
        const int node = 2 * candidate_[v >> 1] + (v & 1);
        const auto add = [&](int to, Cause) { next_[edges++] = static_cast<std::int16_t>(Compact(to)); };
        if (NodeOn(node))
            links.OnToOff(node, cellWeak, add);
        else
            links.OffToOn(node, cellStrong, unitStrong, add);
    }
    // The end mark lets the last node's list be read like the others, as first_[v] to first_[v +
    // 1].
    first_[nodes_] = edges;

    // Tarjan's strongly connected components, without recursion; each group's reach is made as
    // it is closed, from the groups closed before it.
    std::array<std::int16_t, kNodeCount> index, low, stack, frameNode, seenBy;
    std::array<std::int32_t, kNodeCount> framePos;
    std::array<bool, kNodeCount> onStack;
    std::fill_n(index.begin(), nodes_, -1);
    std::fill_n(onStack.begin(), nodes_, false);
    std::fill_n(seenBy.begin(), nodes_, -1);
    // A node without links (most off nodes: a candidate with no partner) is a group of its own
    // that reaches nothing else; they all share one group, kept out of the search, whose reach is
    // left empty (nobody asks whether such a node implies itself).
    const auto leaf = [&](int v) { return first_[v] == first_[v + 1]; };
    int counter = 0, top = 0, groups = 1;
    // Size 1 makes OnCycle false for nodes without links.
    groupSize_[0] = 1;
    if (withReach) {
        std::fill_n(reach_.data(), words_, 0);
        contradicts_[0] = 0;
    }
    for (int root = 0; root < nodes_; ++root) {
        if (leaf(root)) {
            group_[root] = 0;
            continue;
        }
        if (index[root] >= 0)
            continue;
        int frames = 0;
        const auto open = [&](int v) {
            index[v] = low[v] = static_cast<std::int16_t>(counter++);
            stack[top++] = static_cast<std::int16_t>(v);
            onStack[v] = true;
            frameNode[frames] = static_cast<std::int16_t>(v);
            framePos[frames++] = first_[v];
        };
        open(root);
        while (frames > 0) {
            const int v = frameNode[frames - 1];
            // framePos keeps the next link to try, so a node resumes where it stopped once its
            // child is finished.
            if (framePos[frames - 1] < first_[v + 1]) {
                const int w = next_[framePos[frames - 1]++];
                if (leaf(w))
                    continue;
                if (index[w] < 0)
                    open(w);
                else if (onStack[w])
                    low[v] = std::min(low[v], index[w]);
                continue;
            }
            --frames;
            if (frames > 0) {
                const int u = frameNode[frames - 1];
                low[u] = std::min(low[u], low[v]);
            }
            // Only the first-entered node of a group keeps low equal to index. With links a to b
            // and b to a, indexes are 0 and 1, b's low drops to 0, and a closes a group of size 2.
            if (low[v] != index[v])
                continue;
            const int g = groups++;
            int begin = top;
            do
                --begin;
            while (stack[begin] != v);
            // Every member is labelled before reach is gathered, since the loop below reads group_
            // to recognise links that stay inside the group.
            for (int i = begin; i < top; ++i) {
                group_[stack[i]] = static_cast<std::int16_t>(g);
                onStack[stack[i]] = false;
            }
            groupSize_[g] = static_cast<std::int16_t>(top - begin);
            if (withReach) {
                std::uint64_t* r = reach_.data() + static_cast<std::ptrdiff_t>(g) * words_;
                std::fill_n(r, words_, 0);
                // Marking the group as seen by itself skips its inner links; the members' own bits
                // are set one by one.
                seenBy[g] = static_cast<std::int16_t>(g);
                for (int i = begin; i < top; ++i) {
                    r[stack[i] >> 6] |= std::uint64_t{1} << (stack[i] & 63);
                    for (int e = first_[stack[i]]; e < first_[stack[i] + 1]; ++e) {
                        const int w = next_[e];
                        // A node that leads nowhere adds only itself.
                        if (leaf(w)) {
                            r[w >> 6] |= std::uint64_t{1} << (w & 63);
                            continue;
                        }
                        // A link out of the group leads to one already closed, so its reach is
                        // complete and can be joined whole, once per group.
                        const int h = group_[w];
                        if (seenBy[h] == g)
                            continue;
                        seenBy[h] = static_cast<std::int16_t>(g);
                        const std::uint64_t* s = reach_.data() + static_cast<std::ptrdiff_t>(h) * words_;
                        for (int word = 0; word < words_; ++word)
                            r[word] |= s[word];
                    }
                }
                contradicts_[g] = -1;
            }
            top = begin;
        }
    }
}

// Bits in the result are compact numbers, so sets compare only within one build. Words past the
// board's nodes are cleared in both modes.
void Closure::Reach(int node, bool intersect, NodeBits& out) const {
    const std::uint64_t* r = Words(Compact(node));
    for (int i = 0; i < words_; ++i)
        out.w[i] = intersect ? out.w[i] & r[i] : r[i];
    for (int i = words_; i < kWords; ++i)
        out.w[i] = 0;
}

LinkTable& StaticLinks() {
    return PerThread<LinkTable, LinkTable>();
}

Closure& StaticClosure() {
    return PerThread<Closure, Closure>();
}

} // namespace karvelo::logic::chains
