/*
 * Holds the screensaver player's decisions as free functions over plain values, plus two small
 * stateful helpers: a mouse gate and a sound chooser. The session reads the settings and builds
 * the playlist once at start. It then picks the first project with FirstProject and each later one
 * with DrawNextProject. On each pass it asks SwitchDue and ZoomDue with ElapsedSeconds. The fade
 * functions work together: FadeSteps fixes the count once from the first step's cost, then
 * FadeStepDue and FadeAlpha turn elapsed time into a step and its weight.
 */
#include "playback/ScrSvrLogic.h"

#include "engine/ProjectData.h"
#include "formats/uLVProject.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Numeric.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace lv {

// Example: 2 gives 5 seconds, while 5 falls through and stays 5 seconds.
int32_t ZoomSecondsFor(int32_t zoomDuration) {
    switch (zoomDuration) {
    case 1:
        return 3;
    case 2:
        return 5;
    case 3:
        return 7;
    case 4:
        return 10;
    default:
        return zoomDuration;
    }
}

// Replaces the whole settings value, so anything SetPreview stored earlier is overwritten for this
// role.
TPlayerSettings ReadScreenSaverSettings(const TConfig& config) {
    TPlayerSettings settings;
    settings.Stretch = config.ReadStretch();
    settings.ChangeProjects = config.ReadRandom();
    settings.Duration = config.ReadDuration();
    settings.SpeedPercent = config.ReadSpeed();
    settings.Zoom = config.ReadZoom();
    settings.LivingZoom = config.ReadLivingZoom();
    settings.ZoomSeconds = ZoomSecondsFor(config.ReadZoomDuration());
    settings.Transition = config.ReadTransitionEffect();
    settings.SoundOn = config.ReadSound();
    settings.Proportional = config.ReadProportional();
    settings.FrameRate = config.ReadFrameRate();
    return settings;
}

// Disabled entries are dropped; a path listed twice stays twice and so is drawn twice as often.
std::vector<std::string> BuildPlaylist(const std::vector<CatalogEntry>& catalog) {
    std::vector<std::string> playlist;
    for (const CatalogEntry& entry : catalog)
        if (entry.enabled()) playlist.push_back(entry.path);
    return playlist;
}

namespace {

// Callers return early on an empty playlist, so count is at least 1 here; the clamp keeps an
// out-of-range draw on the first or last entry.
const std::string& drawEntry(const std::vector<std::string>& playlist, const TRandomDraw& random) {
    const int32_t count = static_cast<int32_t>(playlist.size());
    const int32_t index = std::clamp(random(count), 0, count - 1);
    return playlist[static_cast<size_t>(index)];
}

bool hasLvpExtension(std::string_view path) {
    const std::string_view name = storedFileName(path);
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && equalsIgnoringAsciiCase(name.substr(dot), ".LVP");
}

} // namespace

std::optional<std::string> FirstProject(const std::vector<std::string>& playlist, bool changeProjects,
                                        const std::string& run, const TFileExists& exists,
                                        const TRandomDraw& random) {
    if (playlist.empty()) return std::nullopt;
    // With RANDOM off the RUN path is tried even if it is not in the playlist; only the fallback
    // scan is limited to playlist entries.
    const std::string first = changeProjects ? drawEntry(playlist, random) : run;
    if (exists(first)) return first;
    for (const std::string& entry : playlist)
        if (exists(entry)) return entry;
    return std::nullopt;
}

std::string DrawNextProject(const std::vector<std::string>& playlist, const std::string& current,
                            const TFileExists& exists, const TRandomDraw& random) {
    if (playlist.empty()) return current;
    const bool currentIsProject = hasLvpExtension(current);
    std::string next;
    int32_t draws = 0;
    // A current path without the ".LVP" extension never breaks this loop, so exactly kSwitchDraws
    // draws are made and the last one stands.
    while (draws < kSwitchDraws) {
        next = drawEntry(playlist, random);
        ++draws;
        if (next != current && currentIsProject) break;
    }
    // The draws already made count against kMaxSwitchDraws, so a missing file may still be
    // returned when the budget runs out.
    while (!exists(next) && draws < kMaxSwitchDraws) {
        next = drawEntry(playlist, random);
        ++draws;
    }
    return next;
}

std::vector<std::string> CatalogOrderAfter(const std::vector<std::string>& playlist,
                                           const std::string& current) {
    const auto found = std::find(playlist.begin(), playlist.end(), current);
    std::vector<std::string> order;
    // The erase below also removes any duplicate copies of current, so the caller never retries
    // the same path.
    if (found == playlist.end()) return playlist;
    order.insert(order.end(), std::next(found), playlist.end());
    order.insert(order.end(), playlist.begin(), found);
    std::erase(order, current);
    return order;
}

int64_t ElapsedSeconds(uint32_t startTick, uint32_t now) {
    // The subtraction is done in uint32_t, so a wrapped tick still gives the true gap: start
    // 4294967000 and now 704 give 1000 ms, which is 1 second.
    return static_cast<int64_t>(static_cast<uint32_t>(now - startTick)) / 1000;
}

bool SwitchDue(const TPlayerSettings& settings, int64_t elapsed, bool skipRequested) {
    return settings.ChangeProjects && (elapsed >= settings.Duration || skipRequested);
}

bool ZoomDue(const TPlayerSettings& settings, int64_t elapsed) {
    // Example: Duration 30 and ZoomSeconds 7 make the zoom due from 23 s until the switch at 30 s.
    return settings.ChangeProjects && settings.Zoom &&
           elapsed >= static_cast<int64_t>(settings.Duration) - settings.ZoomSeconds;
}

TPlayerSize StretchTarget(TPlayerSize picture, TPlayerSize screen, bool proportional) {
    TPlayerSize target = screen;
    if (!proportional || picture.Width <= 0 || picture.Height <= 0 || screen.Height <= 0) return target;
    const double ratio = static_cast<double>(picture.Width) / picture.Height;
    // Compares the picture's width with its height scaled to the screen's proportions. Example:
    // picture 800x400 on 1024x768 gives 533 < 800, so the picture is wider and the target is
    // 1024x512.
    const int64_t scaledHeight = static_cast<int64_t>(picture.Height) * screen.Width / screen.Height;
    if (scaledHeight < picture.Width)
        target.Height = static_cast<int32_t>(nearest(screen.Width / ratio));
    else
        target.Width = static_cast<int32_t>(nearest(ratio * screen.Height));
    return target;
}

TPlayerPoint PicturePosition(TPlayerSize screen, TPlayerSize shown, bool stretch, bool proportional) {
    if (stretch && !proportional) return {};
    // A shown size larger than the screen gives negative offsets, so the picture is cropped evenly
    // on both sides.
    return {(screen.Width - shown.Width) / 2, (screen.Height - shown.Height) / 2};
}

TPlayerSize ZoomFrameSize(TPlayerSize frame, double zoomAmount) {
    // Example: an 800-wide frame with zoomAmount 3.5 becomes nearest(807), which is 807.
    return {static_cast<int32_t>(nearest(frame.Width + 2 * zoomAmount)),
            static_cast<int32_t>(nearest(frame.Height + 2 * zoomAmount))};
}

int32_t ZoomPlace(int32_t& align, int32_t frameExtent, int32_t screenExtent) {
    // align is written back, so once set to 3 it stays centred on later calls even after the frame
    // outgrows the screen. Example: frame 900 on 1024 with align 1 becomes 3 and gives 62.
    if (align < 3 && frameExtent < screenExtent) align = 3;
    switch (align) {
    case 0:
        return 0;
    case 1:
        return screenExtent - frameExtent;
    default:
        return (screenExtent - frameExtent) / 2;
    }
}

std::vector<THelpLine> HelpLines(TPlayerRole role) {
    static const char* const kCommon[] = {
        "Available commands",
        "---------------------------------------------",
        "'+'       : Increase speed of current picture",
        "'-'       : Decrease speed of current picture",
        "'S'       : Save speed setting permanently",
        "'M'       : Mute/Unmute sound",
    };
    std::vector<THelpLine> lines;
    auto add = [&lines](int32_t y, std::string text) {
        // resize pads short lines with spaces and cuts longer ones, so every help line is exactly
        // kHelpLineChars wide.
        text.resize(kHelpLineChars, ' ');
        lines.push_back({y, std::move(text)});
    };
    int32_t y = 0;
    for (const char* text : kCommon) {
        add(y, text);
        y += kHelpLineHeight;
    }
    if (role == TPlayerRole::ScreenSaver) {
        add(y, "Space Bar : Skip to the next picture");
        y += kHelpLineHeight;
    }
    add(y, "F1        : Close this help");
    return lines;
}

TKeyAction CharKeyAction(char32_t key, TPlayerRole role) {
    if (role != TPlayerRole::ScreenSaver && role != TPlayerRole::ProjectPreview) return TKeyAction::None;
    switch (key) {
    case U'+':
    case U'=':
        return TKeyAction::SpeedUp;
    case U'-':
        return TKeyAction::SpeedDown;
    case U'S':
    case U's':
        return TKeyAction::Save;
    case U' ':
        // The skip needs the playlist switching of the screensaver role, so in the project preview
        // the space bar does nothing rather than closing.
        return role == TPlayerRole::ScreenSaver ? TKeyAction::Skip : TKeyAction::None;
    case U'M':
    case U'm':
        return TKeyAction::ToggleSound;
    default:
        // Any key not listed closes the player, as a screensaver does.
        return TKeyAction::Close;
    }
}

void SpeedUp(ProjectData& project) {
    for (int i = 0; i < kAreaCount; ++i)
        if (project.LoadedSpeeds[static_cast<size_t>(i)] > 0) ++project.Area(i).Speed;
}

void SpeedDown(ProjectData& project) {
    for (int i = 0; i < kAreaCount; ++i)
        if (project.Area(i).Speed > 0) --project.Area(i).Speed;
}

bool TMouseGate::Move(int32_t x, int32_t y) {
    if (IgnoreMoves > 0) {
        --IgnoreMoves;
        return false;
    }
    // (-1, -1) means no position yet: the first move only records where the pointer is.
    const bool seen = LastX != -1 || LastY != -1;
    const bool moved = seen && (std::abs(x - LastX) > 2 || std::abs(y - LastY) > 2);
    LastX = x;
    LastY = y;
    return moved;
}

std::string ResolveSoundPath(std::string_view sound, std::string_view studioFolder) {
    const std::string name = sound.empty() ? std::string("Default.wav") : std::string(sound);
    if (storedPathHasFolder(name) && std::filesystem::exists(name)) return name;
    const std::filesystem::path sounds = findCaseInsensitive(std::string(studioFolder), "sounds");
    return findCaseInsensitive(sounds, storedFileName(name)).string();
}

std::optional<std::string> TSoundChooser::Choose(std::string_view sound, std::string_view studioFolder) {
    if (sound == TProject::kNoSound) {
        // Remembering the no-sound name makes the next real sound differ from LastSound, so it
        // starts even if it matches the sound played before.
        LastSound = sound;
        return std::nullopt;
    }
    const std::string file = ResolveSoundPath(sound, studioFolder);
    // The same file as last time returns nothing, because the looping sound already playing goes
    // on.
    const bool start = file != LastSound;
    LastSound = file;
    if (!start) return std::nullopt;
    return file;
}

int32_t FadeSteps(uint32_t firstStepMs, int32_t frameRate) {
    const uint32_t cost = std::max<uint32_t>(firstStepMs, 1);
    int64_t steps = kFadeMilliseconds / cost;
    // Example: a 40 ms first step gives 50 steps; at 30 frames per second the cap is 60, so 50
    // stands. A 0 ms measure counts as 1 ms, giving at most 2000 steps.
    if (frameRate > 0) steps = std::min<int64_t>(steps, int64_t{kFadeMilliseconds} * frameRate / 1000);
    return static_cast<int32_t>(std::max<int64_t>(steps, 1));
}

int32_t FadeAlpha(int32_t step, int32_t steps) {
    // Step 0 weighs 10 and the last step weighs 255. Example: step 10 of 50 gives 49 + 10 = 59.
    return static_cast<int32_t>(nearest(245.0 * step / steps)) + kFadeFirstAlpha;
}

int32_t FadeStepDue(uint32_t elapsedMs, int32_t steps) {
    const int64_t due = static_cast<int64_t>(elapsedMs) * steps / kFadeMilliseconds;
    // Example: 1000 ms into a 50-step fade gives step 25; any time past 2000 ms stays at steps.
    return static_cast<int32_t>(std::min<int64_t>(due, steps));
}

} // namespace lv
