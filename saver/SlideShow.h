#pragma once

// TSlideShow: the slide show of a built screensaver without its window. Start with the project, then
// Pass with the time, pass after pass; the window forwards input and paints what it is told. Items
// are plain pictures (resampled once when loaded) and water projects (fitted once, animated every
// pass); a change fades over about two seconds when Transition is on. Time arrives with the calls.

#include "engine/WaveGenerator.h"
#include "formats/uCreatorProject.h"
#include "formats/uLVProject.h"
#include "platform/core/Bitmap.h"
#include "playback/Fade.h"
#include "playback/PlayerServices.h"
#include "playback/ScrSvrLogic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv {

inline const std::string kNoImageFound = "No image found in Images List.";
inline const std::string kUnableToRun = "Unable to run screensaver.\r\nPlease configure!";

// ".JPG", ".BMP" or ".GIF" by extension, without regard to case; anything else is a water project.
bool isPlainPicture(std::string_view path);

// The index after current: sequential for modes 1 and 3 (wrapping), otherwise a random one that
// differs from current (0 with fewer than two entries).
int32_t nextSlideIndex(int32_t current, int32_t count, int32_t showImageMode, const TRandomDraw& random);
// The music index after current: sequential for mode 1, otherwise random as above.
int32_t nextMusicIndex(int32_t current, int32_t count, int32_t musicMode, const TRandomDraw& random);
// The music files of a MusicFile value; bare names are files of the work folder.
std::vector<std::string> musicList(std::string_view musicFile, const std::string& workFolder);

// Where the slide show finds its files.
struct TSlideShowFolders {
    std::string Work;    // the unpacked files (bare music names)
    std::string Studio;  // CONFIG PATH of the player settings: sounds/ of water projects
    std::string Program; // the program's folder: its sounds/ when the studio has none
};

class TSlideShow {
  public:
    TSlideShow(TPlayerSize screen, TPlayerServices services, TSlideShowFolders folders);
    ~TSlideShow();
    TSlideShow(const TSlideShow&) = delete;
    TSlideShow& operator=(const TSlideShow&) = delete;

    // Takes the settings and the enabled entries, picks and loads the first item. False when nothing
    // is enabled (the window stays black until the user ends it).
    bool Start(const TLVCProject& project, uint32_t now);
    // One idle pass: the change when the item's time is up, the fade, the next water frame. Errors are
    // swallowed; a change that failed is tried again on the next pass.
    void Pass(uint32_t now);
    // The first music file and the one after the current one ends; nothing when music is off.
    std::optional<std::string> NextMusic();
    // Stops the sound and frees the pictures.
    void Close();

    // What to paint: the fade canvas while fading; otherwise the frame (null for none) at its place.
    bool Fading() const { return Fade.Active(); }
    const Bitmap& FadeCanvas() const { return Fade.Canvas(); }
    const Bitmap* ShownFrame() const;
    TPlayerPoint ShownPosition() const;

    // Loads CurrentFile when it differs from LastFile (tests call it directly).
    void LoadCurrentItem();

    // Settings, copied from the project at Start.
    bool Stretch = false;
    bool Proportional = false;
    bool AutoAdvance = true;
    int32_t Duration = 30;
    int32_t Speed = 100;
    int32_t ShowImageMode = 0;
    bool Transition = true;
    bool SoundOn = true;
    bool MusicOn = false;
    int32_t MusicMode = 0;
    int32_t FrameRate = 30; // bounds the fade's steps

    // State.
    TPlayerSize Screen;
    std::vector<std::string> Playlist;
    int32_t CurrentIndex = -1;
    std::string CurrentFile;
    std::string LastFile;
    bool IsPicture = false;
    Bitmap Display;
    int32_t DisplayWidth = 0;
    int32_t DisplayHeight = 0;
    std::unique_ptr<TProject> WaterProject;
    std::unique_ptr<TWaveGenerator> Generator;
    bool WaterLoaded = false; // the generator holds a project
    int32_t ItemDuration = 0;
    uint32_t LastChangeTick = 0;
    std::vector<std::string> MusicList;
    int32_t MusicIndex = -1;
    TSoundChooser Sound;
    TPlayerServices Services;
    TSlideShowFolders Folders;
    // Figures: completed item changes, water frames, fade steps blended and their cost.
    int64_t Changes = 0;
    int64_t Frames = 0;
    int64_t FadeSteps = 0;
    int64_t FadeMicros = 0;

  private:
    void Change(uint32_t now);
    void LoadPicture();
    void LoadWater();
    void PlaySound(const std::string& name);
    void ComposeScreen(Bitmap& into, bool still) const;
    void StartFade(uint32_t now);

    TFade Fade;
};

} // namespace lv
