// lvtool render: plays a project the way the player does and writes the frames on show.

#include "engine/Playback.h"
#include "engine/WaveGenerator.h"
#include "formats/uLVProject.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/picture/Picture.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/SizeArgument.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace lvtool {
namespace {

// Upper bound for --frames. Frame numbers up to 999999 fit the six-digit padding in file names;
// 1000000 takes seven digits.
constexpr int64_t kMaxFrames = 1'000'000;

// Every option is held as text and converted inside render, so the range checks and their messages
// come from wholeNumber and unsignedNumber.
struct RenderOptions {
    std::string file;
    std::string frames;
    std::string output;
    std::string seed;
    std::string speed = "100";
    std::string size;
    bool proportional = false;
    std::string format = "ppm";
};

std::filesystem::path framePath(const std::filesystem::path& folder, int64_t index,
                                const std::string& format) {
    char name[48];
    // Index 42 with format "png" gives frame-000042.png. The 48-byte buffer holds the name for any
    // index up to kMaxFrames with the offered formats.
    std::snprintf(name, sizeof name, "frame-%06lld.%s", static_cast<long long>(index), format.c_str());
    return folder / name;
}

// The folder for the frames, refused when it is something else; made only once the project loaded.
void refuseNonFolder(const std::filesystem::path& folder) {
    // The error_code overloads keep a failed status query from throwing; a path that cannot be
    // examined is not refused here.
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        throw lv::IoError(folder.string(), "not a folder");
}

void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder leaves error clear, so only a real failure to create the folder throws.
    if (error) throw lv::IoError(folder.string(), error.message());
}

// A bar that redraws itself on a terminal; nothing otherwise, so logs stay short.
class ProgressBar {
  public:
    // The bar is drawn only when standard error is a terminal. The division in update needs total_
    // to be non-zero; render passes at least 1.
    explicit ProgressBar(int64_t total) : total_(total), shown_(::isatty(STDERR_FILENO) != 0) {}
    void update(int64_t done) const {
        if (!shown_) return;
        constexpr int64_t kWidth = 40;
        // With a width of 40, 25 done out of 100 fills 10 cells and leaves 30 dots.
        const int64_t filled = done * kWidth / total_;
        // The leading carriage return moves back to the start of the line, so each update
        // overwrites the previous bar.
        std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#')
                  << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << '/' << total_
                  << std::flush;
    }
    void finish() const {
        // Ends the bar's line so that the summary starts on a fresh line.
        if (shown_) std::cerr << '\n';
    }

  private:
    int64_t total_;
    bool shown_;
};

void render(const RenderOptions& options) {
    const int64_t frames = wholeNumber(options.frames, "--frames", 1, kMaxFrames);
    // The range 0 to 1000 makes the cast to int32_t lossless.
    const int32_t speed = static_cast<int32_t>(wholeNumber(options.speed, "--speed", 0, 1000));
    std::optional<uint64_t> seed;
    // Without --seed the optional stays empty, and setFixedRandomSeed below receives it that way.
    if (!options.seed.empty()) seed = unsignedNumber(options.seed, "--seed");
    // All argument checks come before the project is read, so a bad combination ends with a usage
    // error (status 2) without touching the file.
    if (options.proportional && options.size.empty()) throw UsageError("--proportional needs --size");
    if (options.format != "none" && options.output.empty())
        throw UsageError("--output DIR is needed unless --format is none");
    std::optional<lv::TPlayFit> fit;
    if (!options.size.empty()) {
        const lv::PictureSize size = parseSizeArgument(options.size);
        fit = lv::TPlayFit{size.width, size.height, options.proportional};
    }
    const std::filesystem::path folder(options.output);
    // The folder is checked before loading but created only after loading. An output path that is
    // a file is refused early, and a project that fails to load leaves no new folder behind.
    if (options.format != "none") refuseNonFolder(folder);

    lv::setFixedRandomSeed(seed); // every reseed (Prepare) then starts from S
    lv::TProject project;
    aboutFile(options.file, [&] { project.LoadFromFile(options.file); });
    project.SetSpeed(speed);
    lv::TWaveGenerator generator;
    // fit is empty unless --size was given, in which case it carries the parsed width, height and
    // the --proportional flag.
    lv::StartPlayback(generator, project, fit);
    if (options.format != "none") makeFolder(folder);

    const ProgressBar progress(frames);
    const auto start = std::chrono::steady_clock::now();
    // Frames are numbered from 1, matching frame-000001 in the --output help. Each frame is saved
    // before the next one is generated.
    for (int64_t k = 1; k <= frames; ++k) {
        const lv::Bitmap& frame = lv::NextPlaybackFrame(generator);
        // With format none the frames are still generated, so the timing then covers generation
        // alone.
        if (options.format != "none") lv::savePicture(frame, framePath(folder, k, options.format));
        progress.update(k);
    }
    progress.finish();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Guards against a zero duration: 500 frames in 2.0 s report 250.0 frames per second.
    const double fps = spent.count() > 0 ? static_cast<double>(frames) / spent.count() : 0.0;
    std::string encoding;
    // Upper-cases the format name for the summary, so ppm prints as PPM.
    for (const char c : options.format) encoding += static_cast<char>(std::toupper(c));
    char line[160];
    std::snprintf(line, sizeof line, "%lld frames in %.1f s: %.1f frames per second%s",
                  static_cast<long long>(frames), spent.count(), fps,
                  options.format == "none" ? "" : (" including " + encoding + " encoding").c_str());
    // The summary goes to standard error, like the bar.
    std::cerr << line << '\n';
}

} // namespace

void addRenderCommand(CLI::App& app) {
    auto* command = app.add_subcommand("render", "Render the frames of a project as the player shows them");
    // One shared RenderOptions outlives this function, so the callback reads what CLI11 filled in.
    auto options = std::make_shared<RenderOptions>();
    command->add_option("file", options->file, "the .lvp file")->required();
    command->add_option("--frames", options->frames, "number of frames, 1 to 1000000")
        ->required()
        ->type_name("N");
    command->add_option("--output", options->output, "folder for frame-000001.ppm ... (made when missing)");
    command->add_option("--seed", options->seed, "make every reseed of the random generator use S")
        ->type_name("S");
    command->add_option("--speed", options->speed, "speed percentage, 0 to 1000 (default 100)")
        ->type_name("P");
    command->add_option("--size", options->size, "fit the project to WxH first")->type_name("WxH");
    command->add_flag("--proportional", options->proportional, "with --size: keep the picture's proportions");
    command->add_option("--format", options->format, "ppm, png, bmp or none")
        ->check(CLI::IsMember({"ppm", "png", "bmp", "none"}));
    command->callback([options] { render(*options); });
}

} // namespace lvtool
