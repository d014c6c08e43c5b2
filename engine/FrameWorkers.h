#pragma once

// A small pool of threads that share the rows of one frame. Started once, it sleeps between frames;
// Run returns only when every thread that took part has finished, so a frame is complete when
// NextFrame returns. Which thread takes which rows never changes a pixel: every output row depends only on
// tables that stay read-only while the frame runs.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace lv {

class TFrameWorkers {
  public:
    // threads counts the caller of Run: threads - 1 workers are started.
    explicit TFrameWorkers(int32_t threads);
    ~TFrameWorkers();
    TFrameWorkers(const TFrameWorkers&) = delete;
    TFrameWorkers& operator=(const TFrameWorkers&) = delete;

    int32_t threads() const { return static_cast<int32_t>(Workers.size()) + 1; }

    // Calls job(context) on the caller and on every worker that wakes before the caller's call returns,
    // and waits for those. The job must share its work out so that any subset of threads finishes it
    // (rows taken from a shared counter).
    void Run(void (*job)(void*), void* context);

  private:
    void Work();

    std::mutex Lock;
    std::condition_variable Started;
    std::condition_variable Finished;
    uint64_t Generation = 0;
    bool Open = false;  // a frame's job still takes helpers
    int32_t Active = 0; // workers inside the job
    bool Stopping = false;
    void (*Job)(void*) = nullptr;
    void* Context = nullptr;
    std::vector<std::thread> Workers;
};

// LUMIVALE_THREADS when it holds a count from 1 to 64, else the processor count (at most 8).
int32_t defaultFrameThreads();

} // namespace lv
