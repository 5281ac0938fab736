// One assumption followed to its end: the nodes it turns on and off, each once, in the order
// found, each with the nodes it follows from (its parents). A dynamic chain's node may have
// several parents: the candidates whose loss let it follow. The run stops at the first node
// that would be both on and off (a contradiction) and keeps the two nodes that met there.
#pragma once

#include "ChainCore.h"
#include "Step.h"

namespace karvelo::logic::chains {

// The parents of every run alive, one after the other: a run only ever adds to the end, and runs
// end in the reverse order of their start.
struct ParentPool {
    static constexpr int kSize = 1 << 19;
    std::array<std::int16_t, kSize> items;
    int used = 0;
};

struct Run {
    static constexpr int kMaxSlots = kNodeCount + 4;
    static constexpr int kMaxNested = 512;

    Run() { slotOf.fill(-1); }

    // Membership: the slot of each node in the run, or -1.
    std::array<std::int16_t, kNodeCount> slotOf;
    // The on and off members in the order they were found.
    std::array<std::int16_t, kCandidateCount> onOrder, offOrder;
    int onCount = 0, offCount = 0;

    // Slots: the members, and the nodes of a contradiction that are not members.
    std::array<std::int16_t, kMaxSlots> node;
    std::array<Cause, kMaxSlots> cause;
    std::array<std::int16_t, kMaxSlots> nested; // the nested hint a node came from, or -1
    std::array<std::int32_t, kMaxSlots> first;  // its parents: pool->items[first .. first + count)
    std::array<std::uint16_t, kMaxSlots> parentCount;
    int slots = 0;
    ParentPool* pool = nullptr;

    // The complexity of each nested hint the run's nodes came from.
    std::array<int, kMaxNested> nestedComplexity;
    int nestedCount = 0;

    bool contradiction = false;
    int absurdOn = -1, absurdOff = -1; // slots of the node met on and off

    void Reset() {
        for (int s = 0; s < slots; ++s)
            if (slotOf[node[s]] == s)
                slotOf[node[s]] = -1;
        onCount = offCount = slots = nestedCount = 0;
        contradiction = false;
        absurdOn = absurdOff = -1;
    }
    bool Has(int n) const { return slotOf[n] >= 0; }

    // A new slot; its parents follow through AddParent before the next slot is made.
    int NewSlot(int n, Cause c, int nestedHint = -1) {
        if (slots == kMaxSlots)
            return -1;
        const int s = slots++;
        node[s] = static_cast<std::int16_t>(n);
        cause[s] = c;
        nested[s] = static_cast<std::int16_t>(nestedHint);
        first[s] = pool->used;
        parentCount[s] = 0;
        return s;
    }
    void AddParent(int s, int parentSlot) {
        if (parentSlot < 0 || pool->used == ParentPool::kSize)
            return;
        pool->items[pool->used++] = static_cast<std::int16_t>(parentSlot);
        ++parentCount[s];
    }
    // Makes slot s the member for its node.
    void Enter(int s) {
        const int n = node[s];
        slotOf[n] = static_cast<std::int16_t>(s);
        if (NodeOn(n))
            onOrder[onCount++] = static_cast<std::int16_t>(s);
        else
            offOrder[offCount++] = static_cast<std::int16_t>(s);
    }
    int Member(int n) const { return slotOf[n]; }
    int Parent(int s, int i) const { return pool->items[first[s] + i]; }
};

// Runs lent out in strict nesting, from storage made once per thread.
class RunLease {
public:
    RunLease();
    ~RunLease();
    RunLease(const RunLease&) = delete;
    RunLease& operator=(const RunLease&) = delete;
    // Null when every run is in use (the search then skips what needed it).
    Run* get() const { return run_; }

private:
    Run* run_;
    int poolMark_;
};

// Counts the nodes a hint's chains pass through (each node once per chain) and adds, once per
// run, the complexity of each nested hint they lean on.
class Complexity {
public:
    // Starts counting the targets of one run.
    void BeginRun() { nestedSeen_.Clear(); }
    // Adds the chain of `slot` and returns false once the total passes `limit`.
    bool Add(const Run& run, int slot, int limit);
    int total = 0;

private:
    NodeBits visited_;
    Bits<Run::kMaxNested> nestedSeen_;
    std::array<std::int16_t, Run::kMaxSlots> stack_;
};

// The first parents from `slot` back to the assumption, assumption first.
int RunPath(const Run& run, int slot, Candidate* out, int max);

} // namespace karvelo::logic::chains
