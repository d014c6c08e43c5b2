#pragma once

// One small interface in front of every codec: frames go in one at a time, the file is written as they
// come (nothing holds the whole clip), and finish() completes it.

#include "export/VideoFormat.h"
#include "platform/core/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace lv {

struct EncoderSettings {
    int32_t Width = 0; // the frames' size; already even where the format needs it
    int32_t Height = 0;
    int32_t Fps = 30;
    int64_t Frames = 0;
    int32_t Quality = 80; // 0..100
};

class FrameEncoder {
  public:
    virtual ~FrameEncoder() = default;

    // Encoders that must see the whole clip before writing any of it (one palette for a GIF) ask for a
    // first pass: every frame goes to look() once, then every frame again to add().
    virtual bool wantsFirstLook() const { return false; }
    virtual void look(const Bitmap& /*frame*/) {}

    // A frame at least Width x Height; only that top-left part is encoded.
    virtual void add(const Bitmap& frame) = 0;
    // Flushes the codec and completes the file; throws on any failure to write.
    virtual void finish() = 0;
};

// An encoder writing file (a path we made; nothing in it is read as a URL or a format hint).
// Throws lv::Error when the codec is missing or refuses the settings.
std::unique_ptr<FrameEncoder> makeFrameEncoder(VideoFormat format, const std::filesystem::path& file,
                                               const EncoderSettings& settings);

// Implementations, one file each.
std::unique_ptr<FrameEncoder> makeAvVideoEncoder(VideoFormat format, const std::filesystem::path& file,
                                                 const EncoderSettings& settings);
std::unique_ptr<FrameEncoder> makeGifEncoder(const std::filesystem::path& file,
                                             const EncoderSettings& settings);
std::unique_ptr<FrameEncoder> makeWebpEncoder(const std::filesystem::path& file,
                                              const EncoderSettings& settings);

} // namespace lv
