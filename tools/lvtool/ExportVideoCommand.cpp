// lvtool export-video: arguments, progress and figures; the export itself is export/VideoExport.

#include "tools/lvtool/ExportVideoCommand.h"

#include "export/VideoExport.h"
#include "formats/uLVProject.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/SizeArgument.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace lvtool {
namespace {

// Defaults match the help texts; seed and crossfade are optional so that "not given" stays
// distinct from any value a user could type.
struct ExportVideoOptions {
    std::string file;
    std::string output;
    double seconds = 6;
    int32_t fps = 30;
    std::string size;
    bool proportional = false;
    std::optional<uint64_t> seed;
    int32_t speed = 100;
    std::string loop = "crossfade";
    std::optional<double> crossfade;
    int32_t quality = 80;
};

// Set by the signal handler to the number of the signal caught and read by the progress hook; 0
// means no signal has arrived.
volatile std::sig_atomic_t interruptedBy = 0;

// Given C linkage for use as a sigaction handler; it only records the signal.
extern "C" void onInterrupt(int signal) {
    interruptedBy = signal;
}

// Ctrl+C and a polite kill stop the export at the next frame, so that it can clean up after itself.
class InterruptGuard {
  public:
    // Clears any earlier signal so it cannot cancel this export, then routes SIGINT and SIGTERM to
    // onInterrupt and keeps the previous handlers for the destructor.
    InterruptGuard() {
        interruptedBy = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    // Puts the saved handlers back, so that after the export Ctrl+C again acts as it did before.
    ~InterruptGuard() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    // Copying is removed because a copy would restore the saved handlers a second time.
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// A bar redrawn in place on a terminal; a line every tenth otherwise (logs, pipes, CI).
class ProgressPrinter {
  public:
    // Whether stderr is a terminal is decided once, and it picks between the redrawn bar and the
    // line-per-tenth output.
    ProgressPrinter() : terminal_(::isatty(STDERR_FILENO) == 1) {}

    void show(int64_t done, int64_t total) {
        if (total <= 0) return;
        // Whole percent, rounded down: done 37 of total 120 gives 30.
        const auto percent = static_cast<int>(done * 100 / total);
        if (terminal_) {
            const auto now = std::chrono::steady_clock::now();
            // A redraw is skipped when the percent has not changed, or when less than 100 ms have
            // passed unless this is the last frame, so the bar cannot fall behind a fast export.
            if (percent == shown_ || (now - drawn_ < std::chrono::milliseconds(100) && done < total)) return;
            drawn_ = now;
            constexpr int kWidth = 30;
            // Number of '#' cells out of 30: done 37 of 120 gives 1110 / 120 = 9.
            const auto filled = static_cast<int>(done * kWidth / total);
            std::cerr << "\rexporting [" << std::string(static_cast<size_t>(filled), '#')
                      << std::string(static_cast<size_t>(kWidth - filled), '-') << "] " << percent << "%"
                      << std::flush;
            barOnScreen_ = true;
        } else {
            // One line each time the tens digit changes; because shown_ starts at -1 and -1 / 10
            // is 0 in C++, the first line appears at 10%, and a jump from 20% to 37% prints
            // "exporting: 30%".
            if (percent / 10 == shown_ / 10) return;
            std::cerr << "exporting: " << percent / 10 * 10 << "%\n";
        }
        shown_ = percent;
    }

    // Ends the bar's line before anything else is printed.
    void close() {
        // Only the terminal bar leaves the cursor at the end of a line; the line-per-tenth output
        // always ends its own lines.
        if (barOnScreen_) std::cerr << '\n';
        barOnScreen_ = false;
    }

  private:
    bool terminal_;
    // Last percent printed, -1 before anything has been printed.
    int shown_ = -1;
    bool barOnScreen_ = false;
    std::chrono::steady_clock::time_point drawn_{};
};

// Turns the options into a VideoRequest and checks them together, so every argument problem
// becomes a UsageError (status 2) before the project file is opened.
lv::VideoRequest requestOf(const ExportVideoOptions& options) {
    lv::VideoRequest request;
    const auto format = lv::videoFormatOf(options.output);
    // The output format comes from the output name alone, so an unknown extension is refused
    // before anything else is checked.
    if (!format) throw UsageError("OUT must end in .mp4, .webm, .gif or .webp: " + options.output);
    request.Format = *format;
    // Combinations the parser cannot check by itself: --proportional without --size, and
    // --crossfade with --loop none.
    if (options.proportional && options.size.empty()) throw UsageError("--proportional needs --size");
    if (options.crossfade && options.loop == "none") throw UsageError("--crossfade needs --loop crossfade");
    request.Seconds = options.seconds;
    request.Fps = options.fps;
    if (!options.size.empty()) {
        const auto [width, height] = parseSizeArgument(options.size);
        // Without --size no fit is set and the project keeps its own size.
        request.Fit = lv::TPlayFit{width, height, options.proportional};
    }
    request.Seed = options.seed;
    request.SpeedPercent = options.speed;
    request.Crossfade = options.loop == "crossfade";
    // The default second of crossfade shrinks to fit a shorter clip; one asked for does not.
    request.CrossfadeSeconds = options.crossfade.value_or(std::min(1.0, options.seconds));
    request.Quality = options.quality;
    try {
        // The export library's own range checks are run here, and a VideoRequestError is turned
        // into a UsageError.
        lv::checkVideoRequest(request);
    } catch (const lv::VideoRequestError& e) {
        throw UsageError(e.what());
    }
    return request;
}

// Prints the message, then throws ExitStatus so that the tool ends with that status and prints
// nothing more.
[[noreturn]] void fail(const std::string& message, int status) {
    std::cerr << "lvtool: " << message << '\n';
    throw ExitStatus{status};
}

// Order of work: check the request, install the progress printer and signal guard, load and export
// the project, then print the figures; the guard is destroyed when this function returns or
// throws, which restores the signal handlers.
void exportVideo(const ExportVideoOptions& options) {
    const lv::VideoRequest request = requestOf(options);
    ProgressPrinter progress;
    const InterruptGuard interrupts;
    lv::VideoExportHooks hooks;
    hooks.Note = [](const std::string& line) { std::cerr << "lvtool: " << line << '\n'; };
    // Redraws progress and reports false once SIGINT or SIGTERM has been caught, which is how a
    // signal reaches the export loop.
    hooks.Progress = [&progress](int64_t done, int64_t total) {
        progress.show(done, total);
        return interruptedBy == 0;
    };

    // The timer starts before the project is loaded, so the time and frames per second reported
    // include loading.
    const auto start = std::chrono::steady_clock::now();
    lv::VideoExportReport report;
    // Each handler closes the progress bar first, so that the error message starts on a line of
    // its own.
    try {
        lv::TProject project;
        project.LoadFromFile(options.file);
        report = lv::exportVideo(project, request, options.output, hooks);
    } catch (const lv::VideoRequestError& e) {
        progress.close();
        throw UsageError(e.what());
    } catch (const lv::ExportCancelled& e) {
        progress.close();
        // Status follows the shell convention 128 + signal: SIGINT (2) gives 130, SIGTERM (15)
        // gives 143; a cancellation without a recorded signal is reported as SIGINT.
        fail(e.what(), 128 + (interruptedBy ? static_cast<int>(interruptedBy) : SIGINT));
    } catch (const std::exception& e) {
        progress.close();
        fail(e.what(), 1);
    }
    progress.close();

    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // A zero elapsed time gives 0 frames per second instead of a division by zero.
    const double fps = spent.count() > 0 ? static_cast<double>(report.Frames) / spent.count() : 0.0;
    char figures[160];
    std::snprintf(
        figures, sizeof figures, "%lld frames of %dx%d in %.2f s, %.1f frames per second, %ju bytes",
        static_cast<long long>(report.Frames), report.Width, report.Height, spent.count(), fps, report.Bytes);
    // The seed is always printed, so a clip made with a fresh seed can be made again with --seed.
    std::cout << "wrote " << options.output << ": " << figures << " (seed " << report.Seed << ")\n";
}

} // namespace

// The options object is shared with the callback so that every bound field outlives this function.
void addExportVideoCommand(CLI::App& app) {
    auto* command = app.add_subcommand("export-video", "Write a project as a looping MP4, WebM, GIF or WebP");
    auto options = std::make_shared<ExportVideoOptions>();
    command->add_option("file", options->file, "the .lvp file")->required();
    command->add_option("output", options->output, "OUT.mp4, OUT.webm, OUT.gif or OUT.webp")->required();
    command->add_option("--seconds", options->seconds, "length of the clip (default 6)");
    command->add_option("--fps", options->fps, "frames per second (default 30)");
    command->add_option("--size", options->size, "fit the project to WxH first");
    command->add_flag("--proportional", options->proportional, "with --size: keep the picture's proportions");
    command->add_option("--seed", options->seed,
                        "the random seed (default: a fresh one, printed at the end)");
    command->add_option("--speed", options->speed, "speed percentage (default 100)");
    command->add_option("--loop", options->loop, "crossfade (default) or none")
        ->check(CLI::IsMember({"crossfade", "none"}));
    command->add_option("--crossfade", options->crossfade,
                        "seconds blended into the start (default 1, or the whole clip when shorter)");
    // Only the range is checked here, by checkVideoRequest when the command runs.
    command->add_option("--quality", options->quality, "0..100 (default 80; 100 is lossless for WebP)");
    command->callback([options] { exportVideo(*options); });
}

} // namespace lvtool
