#pragma once

// Turns a water project into a looping video file: the player's frames, streamed to the encoder of the
// requested format, written beside the target and renamed over it when complete. lvtool export-video
// and the studio's export dialog both call this.

#include "engine/ProjectData.h"
#include "export/VideoRequest.h"
#include "platform/core/Errors.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace lv {

// The export was stopped through the progress hook; nothing was written.
class ExportCancelled : public Error {
  public:
    ExportCancelled() : Error("interrupted: nothing was written") {}
};

struct VideoExportHooks {
    // A line worth telling the user before the work starts (a size rounded down, say).
    std::function<void(const std::string&)> Note;
    // Called after every frame computed; done counts up to total. Returning false cancels the export.
    std::function<bool(int64_t done, int64_t total)> Progress;
};

struct VideoExportReport {
    int64_t Frames = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    uint64_t Seed = 0; // the seed the frames were made with: pass it again for the same clip
    uintmax_t Bytes = 0;
};

// Fits and plays project (which it changes: fitted, speed set) and writes the clip to target.
// Throws VideoRequestError for a request the user must change, ExportCancelled, or lv::Error /
// IoError for a failure; in every case target is left as it was and nothing else remains.
// The random generator is process-wide: while this runs it is fixed to the seed, and nothing else may
// play a project (a preview must pause, or the export runs in its own process); afterwards it seeds
// from the clock again.
VideoExportReport exportVideo(ProjectData& project, const VideoRequest& request,
                              const std::filesystem::path& target, const VideoExportHooks& hooks = {});

} // namespace lv
