/*
 * exportVideo checks the request and the target, fixes the random seed for the whole call, and
 * builds a ClipFrames player whose per-frame callback drives progress and cancel. encoderSettings
 * derives the encoder's size from the clip, refusing or rounding it. The encoder writes to the
 * writer's temporary path and gets one or two passes of the same frames. Errors other than cancels
 * and I/O errors are rethrown with the target path in front.
 */
#include "export/VideoExport.h"

#include "export/ClipFrames.h"
#include "export/FrameEncoder.h"
#include "platform/core/FileIo.h"
#include "platform/core/Random.h"

#include <random>

namespace lv {
namespace {

// Every Prepare reseeds from the fixed seed, so both generators and every pass play the same frames;
// afterwards the process goes back to seeding from the clock.
class FixedSeed {
  public:
    // Fixed for the object's whole life; the destructor restores clock seeding on every way out of
    // exportVideo, throws included.
    explicit FixedSeed(uint64_t seed) { setFixedRandomSeed(seed); }
    ~FixedSeed() { setFixedRandomSeed(std::nullopt); }
    FixedSeed(const FixedSeed&) = delete;
    FixedSeed& operator=(const FixedSeed&) = delete;
};

uint64_t freshSeed() {
    std::random_device device;
    // std::random_device yields unsigned int values, so two draws fill the high and low halves of
    // the 64-bit seed.
    return (uint64_t{device()} << 32) | device();
}

// GIF counts frame times in hundredths of a second, and browsers stretch anything below 2 of them.
constexpr int32_t kMaxGifFps = 50;

std::string sizeText(int32_t width, int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Run before any frame is computed, so a missing folder fails at once; is_directory with an
// error_code answers false when the path cannot be examined.
void checkTarget(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw Error("the folder " + folder.string() + " does not exist");
    if (std::filesystem::is_directory(target, error)) throw Error(target.string() + " is a folder");
}

// The size the encoder gets: the frames' own, less an odd last column or row where the format needs
// even sides.
EncoderSettings encoderSettings(const VideoRequest& request, const ClipFrames& clip,
                                const VideoExportHooks& hooks) {
    const int32_t width = clip.width(), height = clip.height();
    if (width > kMaxVideoSide || height > kMaxVideoSide)
        throw VideoRequestError("the frames would be " + sizeText(width, height) + ", more than " +
                                std::to_string(kMaxVideoSide) + " pixels a side: choose a smaller size");
    EncoderSettings settings{width, height, request.Fps, clip.frames(), request.Quality};
    if (request.Format == VideoFormat::Gif && request.Fps > kMaxGifFps && hooks.Note)
        hooks.Note("GIF frames shorter than 2/100 s play slowly in most browsers: " +
                   std::to_string(kMaxGifFps) + " frames per second or less plays as written");
    if (needsEvenSize(request.Format)) {
        // Clearing the low bit drops an odd last column or row: 641x361 becomes 640x360, while a
        // side of 1 becomes 0 and is refused below.
        settings.Width = width & ~1;
        settings.Height = height & ~1;
        if (settings.Width < 2 || settings.Height < 2)
            throw VideoRequestError("frames of " + sizeText(width, height) + " are too small for " +
                                    std::string(videoFormatName(request.Format)));
        if ((settings.Width != width || settings.Height != height) && hooks.Note)
            hooks.Note("the frames are " + sizeText(width, height) + " but " +
                       std::string(videoFormatName(request.Format)) + " needs even sides: writing " +
                       sizeText(settings.Width, settings.Height));
    }
    return settings;
}

} // namespace

VideoExportReport exportVideo(ProjectData& project, const VideoRequest& request,
                              const std::filesystem::path& target, const VideoExportHooks& hooks) {
    checkVideoRequest(request);
    checkTarget(target);
    VideoExportReport report;
    report.Seed = request.Seed ? *request.Seed : freshSeed();
    const FixedSeed seed(report.Seed);
    project.SetSpeed(request.SpeedPercent);

    int64_t done = 0, total = 0;
    // Runs once per frame ClipFrames computes; total stays 0 until the encoder is known, and an
    // ExportCancelled thrown here unwinds through clip.next() out of the loops below.
    ClipFrames clip(project, request.Fit, clipFrameCount(request), fadeFrameCount(request), [&] {
        ++done;
        if (hooks.Progress && !hooks.Progress(done, total)) throw ExportCancelled();
    });
    const EncoderSettings settings = encoderSettings(request, clip, hooks);

    AtomicFileWriter out(target);
    try {
        const auto encoder = makeFrameEncoder(request.Format, out.temporary(), settings);
        // With a palette pass every frame is computed twice, so total is doubled.
        total = clip.computedPerPass() * (encoder->wantsFirstLook() ? 2 : 1);
        if (encoder->wantsFirstLook()) {
            for (int64_t k = 0; k < clip.frames(); ++k) encoder->look(clip.next());
            // Back to the first frame for the pass that encodes.
            clip.restart();
        }
        for (int64_t k = 0; k < clip.frames(); ++k) encoder->add(clip.next());
        encoder->finish();
    } catch (const ExportCancelled&) {
        // Rethrown as it stands; this handler must stay ahead of the Error one, since
        // ExportCancelled derives from Error and would otherwise be rewritten with the path
        // prefix.
        throw;
    } catch (const IoError&) {
        throw;
    } catch (const Error& e) {
        throw Error(target.string() + ": " + e.what());
    }
    // Reached only after the encoder, scoped to the try block, has been destroyed; any throw above
    // skips the rename.
    out.commit();

    report.Frames = clip.frames();
    report.Width = settings.Width;
    report.Height = settings.Height;
    std::error_code ignored;
    // Read from the renamed target; on failure file_size with an error code returns
    // static_cast<uintmax_t>(-1) instead of throwing.
    report.Bytes = std::filesystem::file_size(target, ignored);
    return report;
}

} // namespace lv
