// NextFrame against a plain copy of the bytes a frame touches (picture + area map + output).
// Counters: frame_ms (one NextFrame), copy_ms (memcpy of the same byte count), ratio = frame / copy.
// The last argument is the number of threads the frame uses (the copy always uses one). On a busy
// machine wall time says little: cpu_frame_ms and cpu_copy_ms are the process's processor time (all
// threads together), and cpu_ratio compares those.

#include "engine/Playback.h"
#include "engine/SyntheticProject.h"
#include "engine/WaveGenerator.h"
#include "platform/core/Random.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double processMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Spent {
    double Wall = 0;
    double Processor = 0;
};

Spent copyMilliseconds(size_t bytes, int64_t rounds) {
    std::vector<uint8_t> from(bytes, 1), to(bytes, 0);
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processMilliseconds();
    for (int64_t i = 0; i < rounds; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return {spent.count() / static_cast<double>(rounds),
            (processMilliseconds() - processorStart) / static_cast<double>(rounds)};
}

void BM_NextFrame(benchmark::State& state) {
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    const auto which = lv::kSyntheticCases[static_cast<size_t>(state.range(2))];
    state.SetLabel(std::string(lv::syntheticCaseName(which)));
    lv::ProjectData project;
    lv::makeSyntheticProject(project, width, height, which);
    lv::setFixedRandomSeed(1);
    lv::TWaveGenerator generator;
    lv::StartPlayback(generator, project, std::nullopt);
    lv::setFixedRandomSeed(std::nullopt);
    generator.SetThreads(static_cast<int32_t>(state.range(3)));

    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processMilliseconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lv::NextPlaybackFrame(generator).pixels().data());
        ++frames;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    const double frameMs = spent.count() / static_cast<double>(frames);
    const double frameProcessorMs = (processMilliseconds() - processorStart) / static_cast<double>(frames);
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) *
                         (sizeof(uint32_t) + sizeof(int16_t) + sizeof(uint32_t));
    const Spent copy = copyMilliseconds(bytes, std::max<int64_t>(frames, 20));
    state.counters["frame_ms"] = frameMs;
    state.counters["copy_ms"] = copy.Wall;
    state.counters["ratio"] = frameMs / copy.Wall;
    state.counters["cpu_frame_ms"] = frameProcessorMs;
    state.counters["cpu_copy_ms"] = copy.Processor;
    state.counters["cpu_ratio"] = frameProcessorMs / copy.Processor;
}

void sizesAndCases(benchmark::internal::Benchmark* b) {
    for (int threads = 1; threads <= 2; ++threads) {
        for (int which = 0; which < 4; ++which) {
            b->Args({1024, 768, which, threads});
            b->Args({1920, 1080, which, threads});
            b->Args({3840, 2160, which, threads});
        }
    }
}

} // namespace

BENCHMARK(BM_NextFrame)
    ->Apply(sizesAndCases)
    ->ArgNames({"width", "height", "case", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
