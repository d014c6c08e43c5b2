#pragma once

// TPlayerSession: the full-screen player without its window, in the manner of a screensaver effect:
// Start, then Step with the time, pass after pass; Resize, the input calls and Close. It holds every
// decision of the player (which project plays, when it switches, zooms and fades, which sound starts,
// what a key does) and the frames to show; the window forwards events and paints what it is told.
// It never reads the clock to decide anything: time arrives with Start and Step.

#include "engine/WaveGenerator.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "platform/core/Bitmap.h"
#include "playback/Fade.h"
#include "playback/PlayerServices.h"
#include "playback/ScrSvrLogic.h"
#include "playback/Zoom.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv {

// What a pass asks of the window.
struct TStepResult {
    bool Continue = true; // false once the session is closed
    int32_t WaitMs = 0;   // nothing is due before this many milliseconds
};

// What a character key asks of the window.
struct TKeyResult {
    bool Close = false;
    std::string Error; // a failure to report (the save)
};

class TPlayerSession {
  public:
    inline static const std::string kNotConfigured = "Unable to start Lumivale Player.\r\nPlease configure!";
    inline static const std::string kWallpaperName = "LVWallpaper.bmp";
    inline static const std::string kSpeedSaved = "Speed saved";
    static constexpr uint32_t kHelpWipeMs = 3000;
    static constexpr uint32_t kSpeedSavedMs = 1000;
    // A project that could not be played is named this long once another one plays.
    static constexpr uint32_t kLoadFailedMs = 5000;

    TPlayerSession(TPlayerRole role, TPlayerSize screen, TPlayerServices services);
    ~TPlayerSession();
    TPlayerSession(const TPlayerSession&) = delete;
    TPlayerSession& operator=(const TPlayerSession&) = delete;

    // Role 1: the project file and the settings the caller gives. Call before Start.
    void SetPreview(const std::string& path, int32_t speedPercent, bool soundOn, bool proportional,
                    bool stretch);
    // Role 2: the caller's project (not freed here) and its stretch setting. Call before Start.
    void SetStudioProject(TProject& project, bool stretch);
    // The settings file read at Start (default: Lumivale.ini of the settings folder).
    void SetConfig(std::unique_ptr<TConfig> config) { Config = std::move(config); }
    // Called when a fade step must be shown at once (its showing is part of its measured cost).
    void SetPresenter(std::function<void()> present) { Present = std::move(present); }
    // Draws OverlayLines over a composed screen (the window's text drawing).
    void SetOverlayPainter(std::function<void(Bitmap&)> paint) { OverlayPainter = std::move(paint); }

    // Settings, playlist, first project and its load. False when the player cannot start: the window
    // shows kNotConfigured and closes (the session is closed already).
    bool Start(uint32_t now);
    // One pass: switch, zoom, fade, the next frame.
    TStepResult Step(uint32_t now);
    // The screen's new size; a stretched project is fitted to it from its next load.
    void Resize(TPlayerSize screen) { Screen = screen; }

    TKeyResult CharKey(char32_t key);
    void ToggleHelp();
    // True when this move closes the player.
    bool MouseMoved(int32_t x, int32_t y) { return Mouse.Move(x, y); }
    // Any mouse button closes the player.
    bool MouseDown() const { return true; }
    // The close query (true: closing is allowed) and the close itself.
    bool CloseQuery();
    void Close();

    // What to paint: the fade canvas while fading, otherwise the shown frame at its position on black.
    bool Fading() const { return Fade.Active(); }
    const Bitmap& FadeCanvas() const { return Fade.Canvas(); }
    const Bitmap* ShownFrame() const;
    TPlayerPoint ShownPosition() const;
    bool Zooming() const { return Zoom.Active(); }
    // The lines drawn over the screen, zoomed or not, above the weather: the help (when shown) and a
    // notice (a confirmation, or a project that could not be played). Empty when there is nothing.
    std::vector<THelpLine> OverlayLines() const;
    // The notice shown now (empty when none).
    const std::vector<std::string>& Notice() const { return NoticeLines; }
    // The whole screen as painted now: black around the picture, the overlay on top.
    void ComposeScreen(Bitmap& into) const;

    // The switch and load as a pass does them (tests call them directly).
    void SwitchProject(uint32_t now);
    void LoadCurrentProject();
    void PlayProjectSound();

    // The studio folder (CONFIG PATH), where sounds are found.
    std::string StudioFolder() const;
    // Where the error log and the wallpaper go: the studio folder, or the user's settings folder when
    // the studio folder cannot be written (an installed program folder).
    std::filesystem::path OutputFolder() const;

    // State (the documented fields).
    TPlayerRole Tag;
    TPlayerSize Screen;
    TPlayerSettings Settings;
    std::unique_ptr<TWaveGenerator> Generator;
    TProject* Project = nullptr;
    std::unique_ptr<TConfig> Config;
    std::vector<std::string> Playlist;
    std::string CurrentPath;
    int32_t ShownWidth = 0;
    int32_t ShownHeight = 0;
    uint32_t StartTick = 0;
    bool SkipRequested = false;
    bool HelpVisible = false;
    TSoundChooser Sound;
    char Stage = '0';
    TMouseGate Mouse;
    TPlayerZoom Zoom;
    TPlayerServices Services;

    // Figures for measuring: passes, fade steps and their cost.
    struct TStats {
        int64_t Passes = 0;
        int64_t FadeSteps = 0;
        int64_t FadeStepMicros = 0;
        int64_t FadeBlendMicros = 0;
    } Stats;

  private:
    void StartZoom(uint32_t now);
    void StartFade(uint32_t now);
    void StepFade(uint32_t now, TStepResult& result);
    void LogError(const std::string& message) const;
    void SaveSpeeds(TKeyResult& result);
    void ShowNotice(std::vector<std::string> lines, uint32_t ms);
    void LoadFirstPlayable();
    bool TryLoad(std::string& failure);

    std::unique_ptr<TProject> OwnedProject;
    std::function<void()> Present;
    std::function<void(Bitmap&)> OverlayPainter;
    std::vector<std::string> NoticeLines;
    uint32_t NoticeMs = 0; // 0: until another notice
    std::optional<uint32_t> NoticeSince;
    TFade Fade;
    bool HelpWiped = false;
    uint32_t FirstTick = 0;
};

} // namespace lv
