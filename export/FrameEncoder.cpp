/*
 * Picks the encoder for a format: GIF and WebP have their own, MP4 and WebM share the FFmpeg one.
 */
#include "export/FrameEncoder.h"

namespace lv {

std::unique_ptr<FrameEncoder> makeFrameEncoder(VideoFormat format, const std::filesystem::path& file,
                                               const EncoderSettings& settings) {
    switch (format) {
    case VideoFormat::Gif:
        return makeGifEncoder(file, settings);
    case VideoFormat::WebP:
        return makeWebpEncoder(file, settings);
    case VideoFormat::Mp4:
    case VideoFormat::WebM:
        // Any value not matched above also falls through to the FFmpeg encoder.
        break;
    }
    return makeAvVideoEncoder(format, file, settings);
}

} // namespace lv
