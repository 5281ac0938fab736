#include "Hints.h"

namespace karvelo::logic::chains {

int BestHint::MaxComplexity(double base, int sortKey) const {
    if (!found)
        return 1 << 20;
    int c = -1;
    while (c < (1 << 20)) {
        const HintKey next{base + LengthBonus(c + 1), c + 1, sortKey};
        if (best.key < next)
            break;
        ++c;
    }
    return c;
}

void BestHint::Offer(const Hint& hint, const HintChains& chains) {
    if (found && !(hint.key < best.key) && (best.key < hint.key || hint.seq >= best.seq))
        return;
    found = true;
    best = hint;
    pathLength = chains.Path(path.data(), static_cast<int>(path.size()));
}

} // namespace karvelo::logic::chains
