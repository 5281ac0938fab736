// Stands in for the chain techniques until they are written: no chain step is ever found, so the
// solver stops where only a chain would go on.
#include "Chains.h"

namespace karvelo::logic {

bool FindChainStep(const Grid&, ChainLevel, Step&) {
    return false;
}

} // namespace karvelo::logic
