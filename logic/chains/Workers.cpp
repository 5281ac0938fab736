/*
 * Runs one task at a time on a set of waiting threads that grows on demand. A SharedWork claims
 * the set by locking busy_, and Start publishes the task under m_ and raises generation_, which
 * wakes the threads. Each thread whose index is within helpers_ runs the task with m_ released,
 * then lowers pending_; the one that brings it to zero wakes Wait.
 */
#include "Workers.h"

#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace karvelo::logic::chains {

namespace {

std::atomic<int> gThreads{0}; // 0: one per core

class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }
    ~Pool() {
        {
            const std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            t.join();
    }

    std::mutex& busy() { return busy_; }

    // Called holding busy(): starts up to `helpers` threads on the task; returns how many.
    int Start(int helpers, SharedWork::Task task, void* context) {
        // threads_ is guarded by busy_, not m_. If 3 helpers are asked for and the second thread
        // fails to start, helpers and pending_ both become 1, so Wait expects no thread that does
        // not exist.
        while (static_cast<int>(threads_.size()) < helpers) {
            try {
                const int index = static_cast<int>(threads_.size()) + 1;
                threads_.emplace_back([this, index] { Loop(index); });
            } catch (const std::system_error&) {
                break; // no more threads: the caller does their part
            }
        }
        helpers = std::min(helpers, static_cast<int>(threads_.size()));
        {
            const std::lock_guard lock(m_);
            task_ = task;
            context_ = context;
            helpers_ = helpers;
            pending_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
        return helpers;
    }
    void Wait() {
        std::unique_lock lock(m_);
        done_.wait(lock, [&] { return pending_ == 0; });
    }

private:
    void Loop(int index) {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_);
        for (;;) {
            // A thread added later starts with seen at 0 and may wake for an old generation; its
            // index is above the old helpers_, so it skips that round.
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_)
                return;
            seen = generation_;
            if (index > helpers_)
                continue;
            const SharedWork::Task task = task_;
            void* const context = context_;
            lock.unlock();
            task(index, context);
            lock.lock();
            if (--pending_ == 0)
                done_.notify_all();
        }
    }

    std::mutex busy_; // held by the search that has the threads
    std::mutex m_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    SharedWork::Task task_ = nullptr;
    void* context_ = nullptr;
    int helpers_ = 0, pending_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

} // namespace

int SearchThreads() {
    const int set = gThreads.load(std::memory_order_relaxed);
    if (set > 0)
        return std::min(set, kMostThreads);
    // Asked once: the count is read from the system each time.
    static const int cores =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
    return cores;
}

SharedWork::SharedWork(int helpers, Task task, void* context) {
    if (helpers <= 0)
        return;
    Pool& pool = Pool::Get();
    // try_to_lock keeps a second search from blocking here: it goes on with helpers_ at 0.
    hold_ = std::unique_lock(pool.busy(), std::try_to_lock);
    if (hold_)
        helpers_ = pool.Start(helpers, task, context);
}

SharedWork::~SharedWork() {
    // The body runs before hold_ is destroyed, so busy_ is released only after the helpers have
    // finished with the context.
    Wait();
}

void SharedWork::Wait() {
    if (waited_ || helpers_ == 0)
        return;
    waited_ = true;
    Pool::Get().Wait();
}

} // namespace karvelo::logic::chains

namespace karvelo::logic {

void SetSearchThreads(int threads) {
    // A negative count is stored as 0, which selects the core count.
    chains::gThreads.store(std::max(threads, 0), std::memory_order_relaxed);
}

} // namespace karvelo::logic
