// Animated WebP through libwebp's animation encoder. Quality 100 is lossless, so every pixel comes
// back exactly; below it the frames are lossy with that quality.

#include "export/FrameEncoder.h"
#include "platform/core/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <webp/encode.h>
#include <webp/mux.h>

namespace lv {
namespace {

// Deleter so the animation encoder is released with WebPAnimEncoderDelete however the owning
// object goes.
struct AnimEncoderFree {
    void operator()(WebPAnimEncoder* e) const { WebPAnimEncoderDelete(e); }
};

// Initialises a WebPPicture and frees its pixel buffer when the scope ends, including when add()
// throws after the import.
struct PictureGuard {
    WebPPicture picture;
    PictureGuard() { WebPPictureInit(&picture); }
    ~PictureGuard() { WebPPictureFree(&picture); }
    PictureGuard(const PictureGuard&) = delete;
    PictureGuard& operator=(const PictureGuard&) = delete;
};

// Holds the assembled bytes and clears them once finish() has written them or has thrown.
struct DataGuard {
    WebPData data;
    DataGuard() { WebPDataInit(&data); }
    ~DataGuard() { WebPDataClear(&data); }
    DataGuard(const DataGuard&) = delete;
    DataGuard& operator=(const DataGuard&) = delete;
};

class WebpEncoder final : public FrameEncoder {
  public:
    WebpEncoder(const std::filesystem::path& file, const EncoderSettings& settings)
        : file_(file), settings_(settings) {
        WebPAnimEncoderOptions options;
        // The Init calls check the library's ABI version against the headers and return false on a
        // mismatch.
        if (!WebPAnimEncoderOptionsInit(&options)) throw Error("the WebP library does not match its headers");
        options.anim_params.loop_count = 0; // forever
        encoder_.reset(WebPAnimEncoderNew(settings.Width, settings.Height, &options));
        if (!encoder_) throw Error("cannot set up the WebP encoder");
        if (!WebPConfigInit(&config_)) throw Error("the WebP library does not match its headers");
        // Quality 100 or above switches to lossless; below it, quality and method apply to lossy
        // frames.
        if (settings.Quality >= 100) {
            // Level 1 of 9: lossless either way; the higher levels only shave bytes, at many times the time.
            WebPConfigLosslessPreset(&config_, 1);
        } else {
            config_.quality = static_cast<float>(settings.Quality);
            config_.method = 2; // 0 fastest .. 6 smallest
        }
        // A nonzero thread_level lets libwebp use extra threads while encoding a frame.
        config_.thread_level = 1;
        // Validated once here; config_ is then reused for every frame.
        if (!WebPValidateConfig(&config_)) throw Error("the WebP encoder refused the settings");
    }

    void add(const Bitmap& frame) override {
        PictureGuard guard;
        WebPPicture& picture = guard.picture;
        // use_argb, width and height are set before the import, which allocates the ARGB buffer at
        // that size.
        picture.use_argb = 1;
        picture.width = settings_.Width;
        picture.height = settings_.Height;
        // Bytes B, G, R, X with X = 0xFF: what the player shows, opaque.
        if (!WebPPictureImportBGRA(&picture, reinterpret_cast<const uint8_t*>(frame.pixels().data()),
                                   frame.width() * 4))
            throw Error("out of memory for a WebP frame");
        // Each timestamp is a frame's start time, and its duration runs to the next one. At 30
        // fps, frames 0 to 3 get 0, 33, 67 and 100 ms, because k*2000/fps, plus 1, halved rounds
        // k*1000/fps to the nearest millisecond. The durations run 33, 34, 33, and every three
        // frames end on exactly 100 ms.
        if (!WebPAnimEncoderAdd(encoder_.get(), &picture, timestamp(next_++), &config_))
            throw Error("the WebP encoder failed (" + std::string(WebPAnimEncoderGetError(encoder_.get())) +
                        ")");
    }

    void finish() override {
        // The null frame stamps the end of the clip at timestamp(next_), which gives the last
        // frame its duration.
        if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, timestamp(next_), nullptr))
            throw Error("the WebP encoder failed (" + std::string(WebPAnimEncoderGetError(encoder_.get())) +
                        ")");
        DataGuard assembled;
        // The whole animation is built in memory and written to the file in one go.
        if (!WebPAnimEncoderAssemble(encoder_.get(), &assembled.data))
            throw Error("the WebP encoder failed (" + std::string(WebPAnimEncoderGetError(encoder_.get())) +
                        ")");
        write(assembled.data);
    }

  private:
    // Milliseconds of frame k, rounded, so that the durations add up to the clip's length.
    int timestamp(int64_t k) const { return static_cast<int>((k * 2000 / settings_.Fps + 1) / 2); }

    void write(const WebPData& data) const {
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file_.c_str(), "wb"), &std::fclose);
        if (!out) throw Error("cannot create the file (" + std::string(std::strerror(errno)) + ")");
        const bool written = std::fwrite(data.bytes, 1, data.size, out.get()) == data.size;
        // The FILE is released before fclose so that the close result can be checked and the
        // unique_ptr does not close it again.
        const bool closed = std::fclose(out.release()) == 0;
        if (!written || !closed)
            throw Error("cannot write the video (" + std::string(std::strerror(errno)) + ")");
    }

    std::filesystem::path file_;
    EncoderSettings settings_;
    std::unique_ptr<WebPAnimEncoder, AnimEncoderFree> encoder_;
    WebPConfig config_{};
    // Index of the next frame; after the last add it equals the frame count, which finish uses for
    // the end timestamp.
    int64_t next_ = 0;
};

} // namespace

std::unique_ptr<FrameEncoder> makeWebpEncoder(const std::filesystem::path& file,
                                              const EncoderSettings& settings) {
    return std::make_unique<WebpEncoder>(file, settings);
}

} // namespace lv
