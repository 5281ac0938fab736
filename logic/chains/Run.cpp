/*
 * Lends out per-thread runs and reads finished ones by walking parent slots back towards the
 * assumption. A lease takes the next run and notes how full the shared pool is. Ending it rewinds
 * both, so leases must end in reverse order of their start.
 */
#include "Run.h"

namespace karvelo::logic::chains {

namespace {

struct Arena {
    static constexpr int kRuns = 40;
    std::array<Run, kRuns> runs;
    int used = 0;
    ParentPool pool;
};
Arena& ThisThreadsArena() {
    return PerThread<Arena, Arena>();
}

} // namespace

RunLease::RunLease() : run_(nullptr), poolMark_(ThisThreadsArena().pool.used) {
    Arena& arena = ThisThreadsArena();
    if (arena.used == Arena::kRuns)
        return;
    run_ = &arena.runs[arena.used++];
    run_->pool = &arena.pool;
    run_->Reset();
}

RunLease::~RunLease() {
    if (!run_)
        return;
    run_->Reset();
    Arena& arena = ThisThreadsArena();
    --arena.used;
    arena.pool.used = poolMark_;
}

bool Complexity::Add(const Run& run, int slot, int limit) {
    visited_.Clear();
    int top = 0;
    stack_[top++] = static_cast<std::int16_t>(slot);
    visited_.Add(run.node[slot]);
    ++total;
    while (top > 0) {
        const int s = stack_[--top];
        // Seen hints outlast this call, until BeginRun: two targets leaning on one hint of
        // complexity 30 add 30, not 60.
        if (const int h = run.nested[s]; h >= 0 && !nestedSeen_.Has(h)) {
            nestedSeen_.Add(h);
            total += run.nestedComplexity[h];
        }
        if (total > limit)
            return false;
        for (int i = 0; i < run.parentCount[s]; ++i) {
            const int p = run.Parent(s, i);
            if (visited_.Has(run.node[p]))
                continue;
            // Marking on push, not on pop, counts a node reached by several ways once and keeps
            // the stack within its size.
            visited_.Add(run.node[p]);
            ++total;
            stack_[top++] = static_cast<std::int16_t>(p);
        }
    }
    return total <= limit;
}

int RunPath(const Run& run, int slot, Candidate* out, int max) {
    int n = 0;
    for (int s = slot; s >= 0 && n < max;) {
        out[n++] = Candidate{static_cast<std::uint8_t>(NodeCell(run.node[s])),
                             static_cast<std::uint8_t>(NodeDigit(run.node[s]))};
        s = run.parentCount[s] ? run.Parent(s, 0) : -1;
    }
    // The walk ran backwards from `slot`; if `max` cut it short, the assumption's end is what is
    // missing.
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        const Candidate t = out[i];
        out[i] = out[j];
        out[j] = t;
    }
    return n;
}

} // namespace karvelo::logic::chains
