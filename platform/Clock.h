// The clock behind the program's time read-outs.
#pragma once

#include <cstdint>

// Milliseconds of a steady wall clock since an arbitrary start (often the system's). The
// difference of two readings is the time that passed between them, whatever the processor did
// meanwhile. 64 bits: a count since start-up passes 2^31 after 24.9 days.
std::int64_t MilliClock();
