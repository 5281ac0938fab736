// The clock behind the program's time read-outs.
#pragma once

// Milliseconds of a steady wall clock since an arbitrary start. The difference of two readings is
// the time that passed between them, whatever the processor did meanwhile.
long MilliClock();
