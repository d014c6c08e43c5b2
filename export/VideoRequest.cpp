/*
 * Validates a VideoRequest field by field, throwing a one-line VideoRequestError that names the
 * option and the rejected value. It also turns seconds into frame counts for the clip and the
 * crossfade.
 */
#include "export/VideoRequest.h"

#include "platform/core/Numeric.h"

#include <cmath>
#include <sstream>
#include <string>

namespace lv {
namespace {

// Default stream formatting uses six significant digits, so 0.5 prints as "0.5" and 600 as "600".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

[[noreturn]] void refuse(const std::string& message) {
    throw VideoRequestError(message);
}

// For example, 6 s at 30 fps gives 180 frames, while 0.01 s at 30 fps is 0.3 and rounds to 0.
int64_t framesOf(double seconds, int32_t fps) {
    return static_cast<int64_t>(nearest(seconds * fps));
}

} // namespace

void checkVideoRequest(const VideoRequest& r) {
    // isfinite is needed because NaN fails every comparison and would slip past the range test on
    // its own.
    if (!std::isfinite(r.Seconds) || r.Seconds <= 0 || r.Seconds > kMaxVideoSeconds)
        refuse("--seconds must be more than 0 and at most " + number(kMaxVideoSeconds) + ", not " +
               number(r.Seconds));
    if (r.Fps <= 0 || r.Fps > kMaxVideoFps)
        refuse("--fps must be 1 to " + std::to_string(kMaxVideoFps) + ", not " + std::to_string(r.Fps));
    // Runs after the Seconds and Fps checks, so the product is of values in range; this is where a
    // 0.01 s clip at 30 fps is refused.
    if (clipFrameCount(r) < 1) refuse("a clip of " + number(r.Seconds) + " s holds no frame at this --fps");
    if (r.Fit && (r.Fit->Width <= 0 || r.Fit->Height <= 0 || r.Fit->Width > kMaxVideoSide ||
                  r.Fit->Height > kMaxVideoSide))
        refuse("--size must be 1 to " + std::to_string(kMaxVideoSide) + " pixels a side, not " +
               std::to_string(r.Fit->Width) + "x" + std::to_string(r.Fit->Height));
    if (r.SpeedPercent <= 0 || r.SpeedPercent > kMaxVideoSpeed)
        refuse("--speed must be 1 to " + std::to_string(kMaxVideoSpeed) + " percent, not " +
               std::to_string(r.SpeedPercent));
    if (r.Quality < 0 || r.Quality > 100)
        refuse("--quality must be 0 to 100, not " + std::to_string(r.Quality));
    if (r.Crossfade) {
        if (!std::isfinite(r.CrossfadeSeconds) || r.CrossfadeSeconds < 0)
            refuse("--crossfade must be 0 or more seconds, not " + number(r.CrossfadeSeconds));
        if (r.CrossfadeSeconds > r.Seconds || fadeFrameCount(r) > clipFrameCount(r))
            refuse("the crossfade (" + number(r.CrossfadeSeconds) + " s) is longer than the clip (" +
                   number(r.Seconds) + " s)");
    }
}

int64_t clipFrameCount(const VideoRequest& request) {
    return framesOf(request.Seconds, request.Fps);
}

int64_t fadeFrameCount(const VideoRequest& request) {
    // Zero whenever Crossfade is off, whatever CrossfadeSeconds holds.
    return request.Crossfade ? framesOf(request.CrossfadeSeconds, request.Fps) : 0;
}

} // namespace lv
