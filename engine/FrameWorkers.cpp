/*
 * Runs one job on the calling thread and on threads - 1 pooled workers that sleep on a condition
 * variable between calls. Run publishes the job and bumps Generation under Lock. Each worker runs
 * a generation at most once, only while Open, counting itself in Active. Run then closes the frame
 * and waits for Active to reach zero. The destructor sets Stopping and joins every worker.
 */
#include "engine/FrameWorkers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace lv {

TFrameWorkers::TFrameWorkers(int32_t threads) {
    // Zero or negative counts act as 1; e.g. 4 gives three workers.
    const int32_t workers = std::max(threads, 1) - 1;
    Workers.reserve(static_cast<size_t>(workers));
    for (int32_t i = 0; i < workers; ++i) Workers.emplace_back([this] { Work(); });
}

TFrameWorkers::~TFrameWorkers() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Started.notify_all();
    for (std::thread& worker : Workers) worker.join();
}

void TFrameWorkers::Run(void (*job)(void*), void* context) {
    if (Workers.empty()) {
        job(context);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(Lock);
        Job = job;
        Context = context;
        Open = true;
        ++Generation;
    }
    Started.notify_all();
    job(context);
    // The caller's job returns once no work is left: a worker that wakes only now (a busy machine)
    // has nothing to do, so it is not waited for; those already inside the job are.
    std::unique_lock<std::mutex> guard(Lock);
    // Closing under the lock means a worker has either counted itself in Active before this point
    // and is waited for, or sees Open false and skips.
    Open = false;
    Finished.wait(guard, [this] { return Active == 0; });
}

void TFrameWorkers::Work() {
    uint64_t seen = 0;
    for (;;) {
        void (*job)(void*) = nullptr;
        void* context = nullptr;
        {
            std::unique_lock<std::mutex> guard(Lock);
            Started.wait(guard, [&] { return Stopping || Generation != seen; });
            if (Stopping) return;
            seen = Generation;
            if (!Open) continue;
            ++Active;
            job = Job;
            context = Context;
        }
        job(context);
        std::lock_guard<std::mutex> guard(Lock);
        if (--Active == 0) Finished.notify_one();
    }
}

int32_t defaultFrameThreads() {
    if (const char* text = std::getenv("LUMIVALE_THREADS")) {
        int32_t count = 0;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, count);
        if (error == std::errc() && stop == end && count >= 1 && count <= 64) return count;
    }
    const auto processors = static_cast<int32_t>(std::thread::hardware_concurrency());
    // hardware_concurrency may report 0, which the clamp raises to 1.
    return std::clamp(processors, 1, 8);
}

} // namespace lv
