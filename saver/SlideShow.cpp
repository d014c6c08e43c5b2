/*
 * Runs a screensaver slide show as plain state that moves only when a time is passed in. Start
 * builds the playlist from the enabled entries, copies the settings and loads the first item. Each
 * Pass then either advances a running fade, or changes the item once its time is up and steps the
 * water animation. Items are pictures, decoded and resized once, or water projects handed to the
 * wave generator. LastFile keeps an unchanged file from being reloaded. Change captures the old
 * screen before loading and StartFade captures the new one, so the fade blends the two.
 */
#include "saver/SlideShow.h"

#include "engine/Playback.h"
#include "engine/uGraphicUtil.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Paths.h"
#include "platform/picture/Picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lv {
namespace {

// The extension runs from the last dot of the stored file name, dot included, and is upper-cased;
// with no dot it is empty. For example "photo.jpg" gives ".JPG" and "README" gives "".
std::string upperExtension(std::string_view path) {
    const std::string_view name = storedFileName(path);
    const size_t dot = name.rfind('.');
    return asciiUpperCase(dot == std::string_view::npos ? std::string_view() : name.substr(dot));
}

// With fewer than two entries there is no other index, so 0 is returned. The loop draws again
// until the draw differs from current: with current 2 and count 3, draws 2, 2, 0 return 0. The
// clamp maps a draw above the range to count-1 (count 4, draw 9 gives 3) and one below it to 0.
// With current -1, as on the first pick, the first draw is always accepted.
int32_t randomOtherIndex(int32_t current, int32_t count, const TRandomDraw& random) {
    if (count < 2) return 0;
    // A draw outside the range (a scripted one) counts as 0; the loop ends once it differs.
    for (;;) {
        const int32_t drawn = std::clamp(random(count), 0, count - 1);
        if (drawn != current) return drawn;
    }
}

} // namespace

// The comparison uses the upper-cased extension, so ".jpg" and ".Gif" match. ".jpeg", ".png" and
// names without an extension fall through to water projects.
bool isPlainPicture(std::string_view path) {
    const std::string extension = upperExtension(path);
    return extension == ".JPG" || extension == ".BMP" || extension == ".GIF";
}

// Modes 1 and 3 step and wrap: with count 3, current 2 gives 0 and current -1 gives 0, so a
// sequential show starts at the first entry. Every other mode picks a different entry at random.
int32_t nextSlideIndex(int32_t current, int32_t count, int32_t showImageMode, const TRandomDraw& random) {
    if (count <= 0) return 0;
    if (showImageMode == 1 || showImageMode == 3) return current + 1 >= count ? 0 : current + 1;
    return randomOtherIndex(current, count, random);
}

// Only mode 1 is sequential here; every other music mode picks at random.
int32_t nextMusicIndex(int32_t current, int32_t count, int32_t musicMode, const TRandomDraw& random) {
    if (count <= 0) return 0;
    if (musicMode == 1) return current + 1 >= count ? 0 : current + 1;
    return randomOtherIndex(current, count, random);
}

// Empty entries from the split are dropped. An entry that names a folder is kept as it is; a bare
// name is joined to workFolder, so "song.mp3" with work "/w" becomes "/w/song.mp3".
std::vector<std::string> musicList(std::string_view musicFile, const std::string& workFolder) {
    std::vector<std::string> list;
    for (const std::string& entry : splitMusicFiles(musicFile)) {
        if (entry.empty()) continue;
        list.push_back(storedPathHasFolder(entry) ? entry
                                                  : (std::filesystem::path(workFolder) / entry).string());
    }
    return list;
}

TSlideShow::TSlideShow(TPlayerSize screen, TPlayerServices services, TSlideShowFolders folders)
    : Screen(screen), Services(std::move(services)), Folders(std::move(folders)) {
    // A silent output stands in when no sound service is given, so LoadPicture and PlaySound call
    // Services.Sound without a null check.
    if (!Services.Sound) Services.Sound = std::make_unique<TSilentSound>();
}

TSlideShow::~TSlideShow() {
    Close();
}

bool TSlideShow::Start(const TLVCProject& project, uint32_t now) {
    // Reseeding comes before the first random pick below, so each start draws a fresh sequence.
    if (Services.Reseed) Services.Reseed();
    const TLVCSetting& s = project.Setting;
    Playlist.clear();
    const auto& files = project.FileList.Files;
    const auto& flags = project.FileList.Flags;
    // Only entries whose flag equals kFlagTrue are kept. The shorter of Files and Flags bounds the
    // loop, so a file with no flag is left out.
    for (size_t i = 0; i < files.size() && i < flags.size(); ++i)
        if (flags[i] == kFlagTrue) Playlist.push_back(files[i]);
    if (Playlist.empty()) return false;

    Stretch = s.Stretch;
    Proportional = s.Proportional;
    AutoAdvance = s.Random;
    Duration = s.Duration;
    Speed = s.Speed;
    ShowImageMode = s.ShowImageMode;
    Transition = s.Transition;
    SoundOn = s.Sound;
    // Music needs both the setting and a non-empty MusicFile value.
    MusicOn = s.Music && !s.MusicFile.empty();
    MusicMode = s.MusicMode;
    CurrentIndex = nextSlideIndex(-1, static_cast<int32_t>(Playlist.size()), ShowImageMode, Services.Random);
    CurrentFile = Playlist[static_cast<size_t>(CurrentIndex)];
    if (MusicOn) MusicList = musicList(s.MusicFile, Folders.Work);
    // With -1, the first NextMusic call yields entry 0 in sequential mode.
    MusicIndex = -1;

    WaterProject = std::make_unique<TProject>();
    Generator = std::make_unique<TWaveGenerator>();
    ItemDuration = Duration;
    LastChangeTick = now;
    // A load failure still lets Start return true, so the window keeps running and the next pass
    // retries through a change.
    try {
        LoadCurrentItem();
    } catch (const std::exception&) {
        // Unreadable: the next pass moves on at once, as a failed change does.
        LastChangeTick = now - static_cast<uint32_t>(std::max(ItemDuration, 0)) * 1000u;
    }
    return true;
}

std::optional<std::string> TSlideShow::NextMusic() {
    if (!MusicOn || MusicList.empty()) return std::nullopt;
    MusicIndex =
        nextMusicIndex(MusicIndex, static_cast<int32_t>(MusicList.size()), MusicMode, Services.Random);
    return MusicList[static_cast<size_t>(MusicIndex)];
}

// While a fade runs, nothing else happens in the pass. Each step that Advance reports is counted
// and timed with the Clock service; without that service the time adds 0.
void TSlideShow::Pass(uint32_t now) {
    if (Playlist.empty()) return;
    try {
        if (Fade.Active()) {
            const int64_t before = Services.Clock ? Services.Clock() : 0;
            if (Fade.Advance(now)) {
                ++FadeSteps;
                FadeMicros += (Services.Clock ? Services.Clock() : 0) - before;
            }
            if (Fade.Finished()) {
                Fade.Stop();
                LastChangeTick = now; // the item's time starts once it is on screen
            }
            return;
        }
        // Items change only with AutoAdvance on, once ItemDuration seconds have passed since
        // LastChangeTick.
        if (AutoAdvance && ElapsedSeconds(LastChangeTick, now) >= ItemDuration) Change(now);
        // A change that has just begun a fade skips the water frame on this pass.
        if (Fade.Active()) return;
        // A water frame is produced only when the current item is a water project and the
        // generator holds a loaded project.
        if (!IsPicture && WaterLoaded) {
            NextPlaybackFrame(*Generator);
            ++Frames;
        }
    } catch (const std::exception& e) {
        // As documented: the pass ends, the next one starts afresh.
        // $LV_SAVER_DEBUG names what was skipped.
        if (std::getenv("LV_SAVER_DEBUG")) std::fprintf(stderr, "saver: %s\n", e.what());
    }
}

// When the next pick is the file already shown, as with a one-entry playlist, nothing reloads and
// no fade starts; only the timer restarts.
void TSlideShow::Change(uint32_t now) {
    ItemDuration = Duration;
    CurrentIndex =
        nextSlideIndex(CurrentIndex, static_cast<int32_t>(Playlist.size()), ShowImageMode, Services.Random);
    CurrentFile = Playlist[static_cast<size_t>(CurrentIndex)];
    if (CurrentFile != LastFile) {
        // The old screen must be composed before LoadCurrentItem replaces Display or the
        // generator's project.
        if (Transition) ComposeScreen(Fade.Old, false);
        LoadCurrentItem(); // a failure leaves LastChangeTick: the next pass changes again
        ++Changes;
        // With a transition, StartFade sets LastChangeTick, and Pass sets it again when the fade
        // ends.
        if (Transition) {
            StartFade(now);
            return;
        }
    }
    LastChangeTick = now;
}

void TSlideShow::StartFade(uint32_t now) {
    // The new screen uses the project's still picture (still = true), not a generator frame.
    ComposeScreen(Fade.New, true);
    const int64_t before = Services.Clock ? Services.Clock() : 0;
    Fade.Begin();
    const int64_t after = Services.Clock ? Services.Clock() : 0;
    ++FadeSteps;
    FadeMicros += after - before;
    // The time Begin took, converted to milliseconds (4000 µs gives 4 ms) and never negative, is
    // passed to Plan together with FrameRate.
    Fade.Plan(static_cast<uint32_t>(std::max<int64_t>((after - before) / 1000, 0)), FrameRate, now);
    LastChangeTick = now;
}

// Builds a screen-sized black canvas. It stays all black when there is no item or the image is
// empty; otherwise the image is drawn where ShownPosition places it.
void TSlideShow::ComposeScreen(Bitmap& into, bool still) const {
    into.setSize(Screen.Width, Screen.Height);
    into.fill(kOpaqueBlack);
    const Bitmap* image = nullptr;
    if (IsPicture)
        image = &Display;
    else if (WaterLoaded)
        image = still ? &WaterProject->Picture : &Generator->FrameOnShow();
    if (!image || image->empty()) return;
    const TPlayerPoint at = ShownPosition();
    into.draw(*image, at.X, at.Y);
}

void TSlideShow::LoadCurrentItem() {
    // LastFile is set only after a load returns, so a failed load or a missing water file is tried
    // again on a later call while the previous item stays shown.
    if (CurrentFile == LastFile) return;
    if (isPlainPicture(CurrentFile)) {
        LoadPicture();
    } else {
        if (!Services.FileExists(CurrentFile)) return; // the last project stays on screen
        LoadWater();
    }
    LastFile = CurrentFile;
}

void TSlideShow::LoadPicture() {
    Bitmap picture = loadPicture(CurrentFile);
    int32_t width = picture.width();
    int32_t height = picture.height();
    // With Stretch the picture is resampled once to the StretchTarget size; otherwise it keeps its
    // natural size. DisplayWidth and DisplayHeight record the size that ShownPosition places.
    if (Stretch) {
        const TPlayerSize target = StretchTarget({width, height}, Screen, Proportional);
        width = target.Width;
        height = target.Height;
        Bitmap resized;
        resized.setSize(width, height);
        SmoothResizeInto(picture, resized);
        picture = std::move(resized);
    }
    makeOpaque(picture);
    Display = std::move(picture);
    DisplayWidth = width;
    DisplayHeight = height;
    IsPicture = true;
    // Pictures have no sound. Forgetting the last sound lets the next water project restart its
    // sound even when it has the same name.
    Services.Sound->Stop();
    Sound.Forget();
}

void TSlideShow::LoadWater() {
    // If LoadFromFile or StartPlayback throws, the flag stays false, so Pass and ComposeScreen
    // leave the generator alone.
    WaterLoaded = false; // the generator's project is being replaced
    WaterProject->LoadFromFile(CurrentFile);
    WaterProject->SetSpeed(Speed);
    std::optional<TPlayFit> fit;
    if (Stretch) {
        const TPlayerSize target = StretchTarget(
            {WaterProject->Picture.width(), WaterProject->Picture.height()}, Screen, Proportional);
        // A fit is passed only with Stretch; without it the playback uses the project's own size.
        fit = TPlayFit{target.Width, target.Height, Proportional};
    }
    StartPlayback(*Generator, *WaterProject, fit);
    WaterLoaded = true;
    IsPicture = false;
    DisplayWidth = WaterProject->Picture.width();
    DisplayHeight = WaterProject->Picture.height();
    if (SoundOn) PlaySound(WaterProject->Sound);
}

void TSlideShow::PlaySound(const std::string& sound) {
    // An empty name means "Default.wav". A bare name, or a path that does not exist, is looked up
    // case-insensitively in the "sounds" folder of Studio and then of Program. For example
    // "Rain.wav" becomes Studio/sounds/Rain.wav if it exists, otherwise the Program path, whether
    // that exists or not.
    if (sound == TProject::kNoSound) return; // a sound already looping keeps playing
    std::string name = sound.empty() ? std::string("Default.wav") : sound;
    if (!storedPathHasFolder(name) || !Services.FileExists(name)) {
        const std::string file(storedFileName(name));
        name = findCaseInsensitive(findCaseInsensitive(Folders.Studio, "sounds"), file).string();
        if (!Services.FileExists(name))
            name = findCaseInsensitive(findCaseInsensitive(Folders.Program, "sounds"), file).string();
    }
    // LastSound is recorded before Play, so a refused file is not tried again for following items
    // that use the same sound.
    if (name == Sound.LastSound) return;
    Sound.LastSound = name;
    try {
        Services.Sound->Play(name);
    } catch (const std::exception&) {
        // A refused sound file: the show goes on in silence.
    }
}

const Bitmap* TSlideShow::ShownFrame() const {
    // An empty picture counts as no frame.
    if (IsPicture) return Display.empty() ? nullptr : &Display;
    if (WaterLoaded) return &Generator->FrameOnShow();
    return nullptr;
}

TPlayerPoint TSlideShow::ShownPosition() const {
    return PicturePosition(Screen, {DisplayWidth, DisplayHeight}, Stretch, Proportional);
}

void TSlideShow::Close() {
    // Close can run twice, from the window and from the destructor, and every reset here can
    // repeat. After it, Start must run again to recreate the project and generator.
    if (Services.Sound) Services.Sound->Stop();
    Sound.Forget();
    Fade.Stop();
    Generator.reset();
    WaterProject.reset();
    WaterLoaded = false;
    Display = Bitmap();
}

} // namespace lv
