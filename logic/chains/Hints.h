// A chain step as the searches report it, and where they report it to: the caller keeps the
// easiest one, or, inside a nested chain, every one that removes something new.
#pragma once

#include "ChainCore.h"
#include "Step.h"

namespace karvelo::logic::chains {

enum class HintKind : std::uint8_t {
    Cycle,         // a bidirectional cycle: what sees both colours of it goes
    Chain,         // a forcing chain from a candidate to its own opposite
    Contradiction, // an assumption that ends in a node both on and off
    Double,        // both states of a candidate lead to the same node
    CellChains,    // every candidate of a cell leads to the same node
    UnitChains,    // every place of a digit in a unit leads to the same node
};

struct Hint {
    HintKey key;
    // Where the rater would have found it: of two hints with the same key, the lower comes first.
    std::uint64_t seq = 0;
    HintKind kind = HintKind::Chain;
    bool xLinks = true, yLinks = true; // the links a cycle or forcing chain may use
    int source = 0;                    // the assumption (a node); for unit chains the unit
    int digit = 0;                     // unit chains: the digit
    int target = 0;                    // the node the (first) chain ends at
    int placeCell = -1, placeDigit = 0;
    std::array<std::uint16_t, 96> removable{}; // candidates, in the rater's hash order
    int removableCount = 0;
};

// What a hint rests on, while the search that found it still holds its chains.
class HintChains {
public:
    // The candidates of the first chain, the assumption first; returns how many were written.
    virtual int Path(Candidate* out, int max) const = 0;
    // The off nodes of the enclosing chain that the hint needs: candidates that `source` has and
    // `current` has lost, where the hint's chains rely on their absence.
    virtual void RuleParents(const Board& source, const Board& current, CandidateBits& out) const = 0;

protected:
    ~HintChains() = default;
};

class HintSink {
public:
    // The largest complexity a hint of this base difficulty and sort key could have and still be
    // taken (at best as a tie, decided by `seq`); searches skip longer chains.
    virtual int MaxComplexity(double base, int sortKey) const = 0;
    // The same for a hint whose eliminations are already known (its key is not yet); a sink that
    // keeps hints per candidate can tell more from them.
    virtual int MaxComplexityFor(const Hint& hint, double base, int sortKey) const {
        (void)hint;
        return MaxComplexity(base, sortKey);
    }
    virtual void Offer(const Hint& hint, const HintChains& chains) = 0;

protected:
    ~HintSink() = default;
};

// The largest complexity a hint of this base difficulty and sort key can have without coming
// after `bound` (a tie is allowed; -1 if none can).
int LargestWithin(const HintKey& bound, double base, int sortKey);

// Keeps the first of the easiest hints: the lowest key, then the lowest seq.
class BestHint final : public HintSink {
public:
    int MaxComplexity(double base, int sortKey) const override;
    void Offer(const Hint& hint, const HintChains& chains) override;

    bool found = false;
    Hint best;
    std::array<Candidate, 64> path{};
    int pathLength = 0;

    // Keeps the better of this hint and another search's.
    void Take(const BestHint& other);

private:
    bool Beats(const Hint& hint) const;
    // The last answer for each sort key, until the best hint changes.
    struct Limit {
        bool valid = false;
        double base = 0;
        int complexity = 0;
    };
    mutable std::array<Limit, 8> limits_{};
};

} // namespace karvelo::logic::chains
