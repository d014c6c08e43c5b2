#pragma once

// What the user asks of a video export, its limits, and the frame counts it comes to.

#include "engine/Playback.h"
#include "export/VideoFormat.h"
#include "platform/core/Errors.h"

#include <cstdint>
#include <optional>

namespace lv {

// Caps that keep a typing slip from asking for hours of frames or gigabytes a frame.
inline constexpr double kMaxVideoSeconds = 600;
inline constexpr int32_t kMaxVideoFps = 120;
inline constexpr int32_t kMaxVideoSide = 8192;
inline constexpr int32_t kMaxVideoSpeed = 1000;

struct VideoRequest {
    VideoFormat Format = VideoFormat::Mp4;
    double Seconds = 6;
    int32_t Fps = 30;
    std::optional<TPlayFit> Fit;  // nullopt: the project's own size
    std::optional<uint64_t> Seed; // nullopt: a fresh random seed, reported back
    int32_t SpeedPercent = 100;
    bool Crossfade = true; // false: the plain clip, which jumps where it loops
    double CrossfadeSeconds = 1;
    int32_t Quality = 80; // 0..100, mapped to each codec's own scale
};

// A request the user has to change; the message is one line fit to show as it stands.
class VideoRequestError : public Error {
  public:
    using Error::Error;
};

// Throws VideoRequestError for values out of range, a clip shorter than a frame or a crossfade longer
// than the clip.
void checkVideoRequest(const VideoRequest& request);

// Frames of the clip: Seconds x Fps, to the nearest frame.
int64_t clipFrameCount(const VideoRequest& request);
// Frames blended at the start of the clip; 0 without a crossfade.
int64_t fadeFrameCount(const VideoRequest& request);

} // namespace lv
