// lvtool bench: milliseconds per NextFrame on made-up projects, for comparing machines.

#include "engine/Playback.h"
#include "engine/SyntheticProject.h"
#include "engine/WaveGenerator.h"
#include "platform/core/Random.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/SizeArgument.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lvtool {
namespace {

// Frames for at least half a second (and at least 10), after a few to warm the caches.
double millisecondsPerFrame(lv::TWaveGenerator& generator) {
    // Three untimed frames run before the clock starts, so first-frame costs stay out of the
    // figure.
    for (int i = 0; i < 3; ++i) generator.NextFrame();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t frames = 0;
    // The loop stops only once both 10 frames and 500 ms are reached: a 200 ms frame stops after
    // 10 frames (about 2 s), while a 1 ms frame runs about 500.
    while (frames < 10 || Clock::now() - start < std::chrono::milliseconds(500)) {
        lv::NextPlaybackFrame(generator);
        ++frames;
    }
    const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(frames);
}

// A memcpy of the bytes a frame touches (picture, area map, output): the figure to compare with.
double copyMilliseconds(int32_t width, int32_t height) {
    // Ten bytes per pixel: at 1920x1080 that is 2,073,600 * 10 = 20,736,000 bytes per copy.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 10;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t copies = 0;
    while (copies < 10 || Clock::now() - start < std::chrono::milliseconds(300)) {
        std::memcpy(to.data(), from.data(), bytes);
        ++copies;
    }
    const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
    return to[bytes / 2] == 1 ? spent.count() / static_cast<double>(copies) : 0; // read back: copies kept
}

void bench(const std::string& size) {
    std::vector<std::pair<int32_t, int32_t>> sizes{{1024, 768}, {1920, 1080}, {3840, 2160}};
    // An empty --size keeps all three standard sizes; otherwise only the size parsed from the
    // option is timed.
    if (!size.empty()) {
        const lv::PictureSize chosen = parseSizeArgument(size);
        sizes = {{chosen.width, chosen.height}};
    }
    // The fixed seed makes the random values drawn for the synthetic projects repeat from run to
    // run, so figures from different machines compare the same work; it is cleared at the end.
    lv::setFixedRandomSeed(1);
    for (const auto& [width, height] : sizes) {
        // The copy line comes first for each size, as the baseline for the frame lines below it.
        std::printf("%-16s %5dx%-5d %8.3f ms per copy\n", "copy", width, height,
                    copyMilliseconds(width, height));
        for (const lv::SyntheticCase which : lv::kSyntheticCases) {
            // A fresh project and generator for each case keep one case's state out of the next.
            lv::ProjectData project;
            lv::makeSyntheticProject(project, width, height, which);
            lv::TWaveGenerator generator;
            lv::StartPlayback(generator, project, std::nullopt);
            std::printf("%-16s %5dx%-5d %8.3f ms per frame\n",
                        std::string(lv::syntheticCaseName(which)).c_str(), width, height,
                        millisecondsPerFrame(generator));
            // Flushing after each line shows results while the slower cases still run.
            std::fflush(stdout);
        }
    }
    lv::setFixedRandomSeed(std::nullopt);
}

} // namespace

void addBenchCommand(CLI::App& app) {
    auto* command = app.add_subcommand("bench", "Time the wave generator on made-up projects");
    // The shared string outlives this function; CLI11 writes --size into it during parsing and the
    // callback reads it afterwards.
    auto size = std::make_shared<std::string>();
    command->add_option("--size", *size, "WxH instead of 1024x768, 1920x1080 and 3840x2160");
    command->callback([size] { bench(*size); });
}

} // namespace lvtool
