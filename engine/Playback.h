#pragma once

// The one way a loaded project is shown. The player, the studio's previews, lvtool render and bench,
// the benchmarks and the video export all start and step a project through these two functions, so
// "frames as the player computes them" holds by construction.

#include "engine/ProjectData.h"
#include "engine/WaveGenerator.h"
#include "platform/core/Bitmap.h"

#include <cstdint>
#include <optional>

namespace lv {

// A target size the project is fitted to before it plays (see FitProject).
struct TPlayFit {
    int32_t Width = 0;
    int32_t Height = 0;
    bool Proportional = false;
};

// Fits the project when asked, makes its picture opaque (frames copy whole words from it, and a screen
// shows a fourth byte of 0 as transparent), gives it to the generator, prepares it and starts its
// weather. The project must outlive the generator's use of it.
void StartPlayback(TWaveGenerator& generator, ProjectData& project, const std::optional<TPlayFit>& fit);

// Computes the next frame and returns the frame on show, opaque like the picture.
const Bitmap& NextPlaybackFrame(TWaveGenerator& generator);

} // namespace lv
