/*
 * Reads a monotonic millisecond count, meant for measuring intervals, not calendar time.
 */
#include "platform/Clock.h"

#include <chrono>

std::int64_t MilliClock() {
    using namespace std::chrono;
    return static_cast<std::int64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
