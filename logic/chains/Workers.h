// Threads kept for the searches that share their cells among several. They are made the first
// time a search asks for them and live as long as the program, so that each keeps its working
// stores (megabytes) from one search to the next.
#pragma once

#include <mutex>

namespace karvelo::logic::chains {

// How many threads a shared search uses, its caller's included: as SetSearchThreads (Solver.h)
// set it, else one per core; at most kMostThreads.
inline constexpr int kMostThreads = 8;
int SearchThreads();

// One shared search: up to `helpers` kept threads run task(i, context) for i = 1, 2, ... while the
// caller does its own part; Wait returns when all have ended. The threads are the search's until
// it ends, so what they leave in their stores may be read after Wait. When another search holds
// them (a second thread searching at the same time), this one gets none and the caller does all.
class SharedWork {
public:
    using Task = void (*)(int index, void* context);
    SharedWork(int helpers, Task task, void* context);
    ~SharedWork();
    SharedWork(const SharedWork&) = delete;
    SharedWork& operator=(const SharedWork&) = delete;

    int helpers() const { return helpers_; } // the threads that took a part
    void Wait();

private:
    std::unique_lock<std::mutex> hold_;
    int helpers_ = 0;
    bool waited_ = false;
};

} // namespace karvelo::logic::chains
