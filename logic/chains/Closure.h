// What each node implies on a board that does not change: the strongly connected groups of the
// links and, if asked, the transitive closure (each group's reach, as bit sets over the board's
// nodes, made in reverse topological order). A static chain from a node reaches exactly its
// closure unless it meets a contradiction first, so the closure says cheaply where a search of
// static chains can find nothing.
#pragma once

#include "Links.h"

namespace karvelo::logic::chains {

class Closure {
public:
    static constexpr int kWords = NodeBits::kWords;

    // The links followed: on -> off inside cells (unit links on -> off always), off -> on inside
    // cells, off -> on along units.
    void Build(const Board& b, const LinkTable& links, bool cellWeak, bool cellStrong, bool unitStrong,
               bool withReach);

    // Whether the node is on a closed path of links (its group has more than one node).
    bool OnCycle(int node) const { return groupSize_[group_[Compact(node)]] > 1; }
    // With reach: whether `from` implies `to` (a node without links implies nothing here).
    bool Reaches(int from, int to) const {
        const int t = Compact(to);
        return (Words(Compact(from))[t >> 6] >> (t & 63) & 1) != 0;
    }
    // With reach: whether the node implies some node and its opposite (worked out for a group
    // when first asked: the cycle searches never ask).
    bool Contradicts(int node) const {
        const int g = group_[Compact(node)];
        if (contradicts_[g] < 0) {
            const std::uint64_t* r = reach_.data() + static_cast<std::ptrdiff_t>(g) * words_;
            bool both = false;
            for (int word = 0; word < words_; ++word)
                both |= (r[word] & (r[word] >> 1) & 0x5555555555555555u) != 0;
            contradicts_[g] = both ? 1 : 0;
        }
        return contradicts_[g] != 0;
    }
    // With reach: `out` becomes (or, with `intersect`, is cut down to) the node's closure (empty
    // for a node without links).
    void Reach(int node, bool intersect, NodeBits& out) const;

private:
    int Compact(int node) const { return 2 * index_[node >> 1] + (node & 1); }
    const std::uint64_t* Words(int compact) const {
        return reach_.data() + static_cast<std::ptrdiff_t>(group_[compact]) * words_;
    }

    static constexpr int kMaxEdges = kCandidateCount * 32;
    int nodes_ = 0, words_ = 0;
    std::array<std::int16_t, kCandidateCount> index_;   // compact index of each candidate
    std::array<std::int16_t, kCandidateCount> candidate_; // and back
    // The links as lists over compact nodes: next_[first_[n] .. first_[n + 1]).
    std::array<std::int32_t, kNodeCount + 1> first_;
    std::array<std::int16_t, kMaxEdges> next_;
    std::array<std::int16_t, kNodeCount> group_;
    std::array<std::int16_t, kNodeCount> groupSize_;
    std::array<std::uint64_t, kNodeCount * kWords> reach_;
    mutable std::array<std::int8_t, kNodeCount> contradicts_; // -1 until asked
    // What the closure was made from, to make it only once for a board.
    std::array<Mask, 81> builtFor_{};
    int builtFlags_ = -1;
};

// The link table and closure of the static searches, one each per thread: static searches never
// run inside one another.
LinkTable& StaticLinks();
Closure& StaticClosure();

} // namespace karvelo::logic::chains
