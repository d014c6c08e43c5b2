#pragma once

// Reads back what an export wrote, through the decoders rather than our own code: the container's
// codec, size, frame count and duration, and the frames themselves where a test compares pixels.

#include "platform/core/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lv::test {

struct ProbedVideo {
    std::string Codec; // the decoder's name for it: "h264", "vp9", "gif", "webp"
    std::string PixelFormat;
    int32_t Width = 0;
    int32_t Height = 0;
    int64_t Frames = 0; // frames decoded
    double Seconds = 0; // from the start of the first frame to the end of the last
    int32_t Loops = -1; // WebP: 0 is forever
    bool Lossless = false;
    std::vector<Bitmap> Pictures; // with keepFrames: every frame, opaque 0xFFRRGGBB
};

// MP4, WebM and GIF through libavformat and libavcodec.
ProbedVideo probeWithAv(const std::filesystem::path& file, bool keepFrames = false);
// Animated WebP through libwebp's demuxer and animation decoder.
ProbedVideo probeWebp(const std::filesystem::path& file, bool keepFrames = false);

} // namespace lv::test
