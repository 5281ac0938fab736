// The random sequence is the Windows C runtime's rand(), value for value.
#include "Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Random, GivesTheRuntimesValuesAfterSeedOne) {
    // The runtime's first rand() values after srand(1), as published for it.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    karvelo::Srand(1);
    for (int value : expected)
        EXPECT_EQ(karvelo::Rand(), value);
}

#ifdef _WIN32
// Here std::rand() is the Windows runtime's own.
TEST(Random, EqualsTheWindowsRuntimeForAMillionValues) {
    for (unsigned seed : {0u, 1u, 7u, 20190711u, 4294967295u}) {
        std::srand(seed);
        karvelo::Srand(seed);
        for (int i = 0; i < 1'000'000; ++i) {
            const int runtime = std::rand(), ours = karvelo::Rand();
            if (ours != runtime) {
                ADD_FAILURE() << "seed " << seed << ", value " << i << ": " << ours
                              << " where the runtime gives " << runtime;
                break;
            }
        }
    }
}
#endif

} // namespace
