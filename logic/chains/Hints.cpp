#include "Hints.h"

namespace karvelo::logic::chains {

int LargestWithin(const HintKey& bound, double base, int sortKey) {
    // A key grows with the complexity: double up to a key after the bound, then halve back to
    // the last one not after it.
    const auto after = [&](int c) { return bound < HintKey{base + LengthBonus(c), c, sortKey}; };
    int lo = -1, hi = 0;
    while (!after(hi)) {
        lo = hi;
        if (hi >= 1 << 20)
            return hi;
        hi = hi * 2 + 1;
    }
    --hi; // the answer is in [lo, hi]
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (after(mid))
            hi = mid - 1;
        else
            lo = mid;
    }
    return lo;
}

int BestHint::MaxComplexity(double base, int sortKey) const {
    if (!found)
        return 1 << 20;
    Limit* memo = sortKey >= 0 && sortKey < static_cast<int>(limits_.size()) ? &limits_[sortKey] : nullptr;
    if (memo && memo->valid && memo->base == base)
        return memo->complexity;
    const int c = LargestWithin(best.key, base, sortKey);
    if (memo)
        *memo = Limit{true, base, c};
    return c;
}

bool BestHint::Beats(const Hint& hint) const {
    return !found || hint.key < best.key || (!(best.key < hint.key) && hint.seq < best.seq);
}

void BestHint::Offer(const Hint& hint, const HintChains& chains) {
    if (!Beats(hint))
        return;
    found = true;
    best = hint;
    limits_ = {};
    pathLength = chains.Path(path.data(), static_cast<int>(path.size()));
}

void BestHint::Take(const BestHint& other) {
    if (!other.found || !Beats(other.best))
        return;
    found = true;
    best = other.best;
    limits_ = {};
    path = other.path;
    pathLength = other.pathLength;
}

} // namespace karvelo::logic::chains
