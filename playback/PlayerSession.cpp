#include "playback/PlayerSession.h"

#include "engine/Playback.h"
#include "engine/uGraphicUtil.h"
#include "formats/ProjectSpeeds.h"
#include "platform/core/Paths.h"
#include "playback/ErrorLog.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <unistd.h>

namespace lv {

TPlayerSession::TPlayerSession(TPlayerRole role, TPlayerSize screen, TPlayerServices services)
    : Tag(role), Screen(screen), Services(std::move(services)) {
    if (!Services.Sound) Services.Sound = std::make_unique<TSilentSound>();
}

TPlayerSession::~TPlayerSession() {
    Close();
}

void TPlayerSession::SetPreview(const std::string& path, int32_t speedPercent, bool soundOn,
                                bool proportional, bool stretch) {
    CurrentPath = path;
    Settings.SpeedPercent = speedPercent;
    Settings.SoundOn = soundOn;
    Settings.Proportional = proportional;
    Settings.Stretch = stretch;
}

void TPlayerSession::SetStudioProject(TProject& project, bool stretch) {
    Project = &project;
    Settings.Stretch = stretch;
}

bool TPlayerSession::Start(uint32_t now) {
    HelpVisible = false;
    SkipRequested = false;
    if (Services.Reseed) Services.Reseed();
    Mouse.LastX = Mouse.LastY = -1;

    if (!Config) Config = std::make_unique<TConfig>();
    Playlist = BuildPlaylist(Config->ReadCatalogEntries());
    Settings.FrameRate = Config->ReadFrameRate();

    if (Tag == TPlayerRole::ScreenSaver) {
        const auto refuse = [this] {
            Tag = TPlayerRole::Closed; // nothing to free yet
            return false;
        };
        if (Playlist.empty()) return refuse();
        Settings = ReadScreenSaverSettings(*Config);
        const auto first = FirstProject(Playlist, Settings.ChangeProjects, Config->ReadRun(),
                                        Services.FileExists, Services.Random);
        if (!first) return refuse();
        CurrentPath = *first;
    }
    if (Tag == TPlayerRole::StudioPreview) {
        Settings.SoundOn = Config->ReadSound();
        Settings.SpeedPercent = Config->ReadSpeed();
        Settings.ChangeProjects = false;
    }
    if (Tag != TPlayerRole::StudioPreview) {
        OwnedProject = std::make_unique<TProject>();
        Project = OwnedProject.get();
    }
    Generator = std::make_unique<TWaveGenerator>();

    LoadFirstPlayable();
    StartTick = now;
    FirstTick = now;
    return true;
}

bool TPlayerSession::TryLoad(std::string& failure) {
    try {
        LoadCurrentProject();
        return true;
    } catch (const std::exception& error) {
        LogError(error.what());
        failure = std::string(storedFileName(CurrentPath)) + ": " + error.what();
        return false;
    }
}

void TPlayerSession::LoadFirstPlayable() {
    std::string failure;
    if (TryLoad(failure)) return;
    const std::string firstFailure = failure;
    // A screen left black says nothing: the reason is shown, and the screensaver goes on to another
    // project (drawn with RANDOM on, the next in the catalog otherwise) when one will load.
    if (Tag == TPlayerRole::ScreenSaver) {
        const std::string failed = CurrentPath;
        const std::vector<std::string> following = CatalogOrderAfter(Playlist, failed);
        for (size_t attempt = 0; attempt < following.size(); ++attempt) {
            CurrentPath = Settings.ChangeProjects
                              ? DrawNextProject(Playlist, CurrentPath, Services.FileExists, Services.Random)
                              : following[attempt];
            if (!Services.FileExists(CurrentPath)) continue;
            if (TryLoad(failure)) {
                ShowNotice({firstFailure}, kLoadFailedMs);
                return;
            }
        }
        CurrentPath = failed;
    }
    ShowNotice({firstFailure}, 0); // nothing plays: the reason stays
}

void TPlayerSession::ShowNotice(std::vector<std::string> lines, uint32_t ms) {
    NoticeLines = std::move(lines);
    NoticeMs = ms;
    NoticeSince.reset(); // counted from the next pass, when it is first shown
}

void TPlayerSession::LoadCurrentProject() {
    Stage = '1';
    if (Tag != TPlayerRole::StudioPreview) Project->LoadFromFile(CurrentPath);
    Project->SetSpeed(Settings.SpeedPercent);
    Stage = '2';
    ShownWidth = Project->Picture.width();
    ShownHeight = Project->Picture.height();
    std::optional<TPlayFit> fit;
    if (Settings.Stretch) {
        const TPlayerSize target = StretchTarget({ShownWidth, ShownHeight}, Screen, Settings.Proportional);
        fit = TPlayFit{target.Width, target.Height, Settings.Proportional};
    }
    StartPlayback(*Generator, *Project, fit);
    ShownWidth = Project->Picture.width();
    ShownHeight = Project->Picture.height();
    Stage = '5';
    // A project that could not be played stays named until another one plays, then for a while.
    if (!NoticeLines.empty() && NoticeMs == 0) ShowNotice(NoticeLines, kLoadFailedMs);
    if (Settings.SoundOn) PlayProjectSound();
}

void TPlayerSession::PlayProjectSound() {
    if (!Project) return;
    const auto file = Sound.Choose(Project->Sound, StudioFolder());
    if (!file) return;
    try {
        Services.Sound->Play(*file);
    } catch (const std::exception& error) {
        LogError(error.what()); // a refused sound file; the project plays on in silence
    }
}

TStepResult TPlayerSession::Step(uint32_t now) {
    TStepResult result;
    if (Tag == TPlayerRole::Closed) {
        result.Continue = false;
        return result;
    }
    ++Stats.Passes;
    if (!NoticeLines.empty()) {
        if (!NoticeSince)
            NoticeSince = now;
        else if (NoticeMs > 0 && now - *NoticeSince >= NoticeMs)
            NoticeLines.clear();
    }
    try {
        // Three seconds in, the frame is wiped once (whatever was drawn on it at the start).
        if (!HelpWiped && now - FirstTick >= kHelpWipeMs) {
            HelpWiped = true;
            if (Generator) Generator->ResetOutput();
        }
        if (Fade.Active()) {
            StepFade(now, result);
            return result;
        }
        if (Settings.ChangeProjects) {
            const int64_t elapsed = ElapsedSeconds(StartTick, now);
            if (SwitchDue(Settings, elapsed, SkipRequested)) {
                SwitchProject(now);
                if (Fade.Active()) return result;
            } else if (!Zoom.Active() && ZoomDue(Settings, elapsed)) {
                StartZoom(now);
            }
        }
        if (!Zoom.Active() || Settings.LivingZoom) NextPlaybackFrame(*Generator);
        if (Zoom.Active())
            Zoom.Update(now, Screen, Settings.LivingZoom ? &Generator->FrameOnShow() : nullptr);
    } catch (const std::exception& error) {
        LogError(error.what());
    }
    return result;
}

void TPlayerSession::StartZoom(uint32_t now) {
    const int32_t hAlign = Services.Random(5);
    const int32_t vAlign = Services.Random(7);
    Zoom.Start(Generator->FrameOnShow(), hAlign, vAlign, now);
}

void TPlayerSession::SwitchProject(uint32_t now) {
    SkipRequested = false;
    // The old screen is taken as it is shown, zoomed or not, before the load rewrites its frame.
    if (Settings.Transition) ComposeScreen(Fade.Old);
    Zoom.Stop();
    CurrentPath = DrawNextProject(Playlist, CurrentPath, Services.FileExists, Services.Random);
    LoadCurrentProject(); // a failure leaves StartTick as it was: the next pass switches again
    if (Settings.Transition) {
        StartFade(now);
        return;
    }
    Fade.Stop();
    StartTick = now;
}

void TPlayerSession::StartFade(uint32_t now) {
    Fade.New.setSize(Screen.Width, Screen.Height);
    Fade.New.fill(kOpaqueBlack);
    const TPlayerPoint at =
        PicturePosition(Screen, {ShownWidth, ShownHeight}, Settings.Stretch, Settings.Proportional);
    Fade.New.draw(Project->Picture, at.X, at.Y);
    // The first step is measured with its showing, so that the step count fits the machine.
    const int64_t before = Services.Clock();
    Fade.Begin();
    if (Present) Present();
    const int64_t spent = Services.Clock() - before;
    ++Stats.FadeSteps;
    Stats.FadeStepMicros += spent;
    Fade.Plan(static_cast<uint32_t>(std::max<int64_t>(spent, 0) / 1000), Settings.FrameRate, now);
}

void TPlayerSession::StepFade(uint32_t now, TStepResult& result) {
    const int64_t before = Services.Clock();
    if (Fade.Advance(now)) {
        Stats.FadeBlendMicros += Services.Clock() - before;
        if (Present) Present(); // a step is measured with its showing
        ++Stats.FadeSteps;
        Stats.FadeStepMicros += Services.Clock() - before;
    }
    if (Fade.Finished()) {
        Fade.Stop();
        StartTick = now;
        return;
    }
    // The window sleeps until the next step is due instead of spinning through empty passes.
    result.WaitMs = Fade.WaitMs(now);
}

const Bitmap* TPlayerSession::ShownFrame() const {
    if (!Generator) return nullptr;
    if (Zoom.Active() && !Zoom.Frame().empty()) return &Zoom.Frame();
    return &Generator->FrameOnShow();
}

TPlayerPoint TPlayerSession::ShownPosition() const {
    if (Zoom.Active() && !Zoom.Frame().empty()) return Zoom.Position();
    return PicturePosition(Screen, {ShownWidth, ShownHeight}, Settings.Stretch, Settings.Proportional);
}

void TPlayerSession::ComposeScreen(Bitmap& into) const {
    if (into.width() != Screen.Width || into.height() != Screen.Height)
        into.setSize(Screen.Width, Screen.Height);
    into.fill(kOpaqueBlack);
    if (const Bitmap* frame = ShownFrame()) {
        const TPlayerPoint at = ShownPosition();
        into.draw(*frame, at.X, at.Y);
    }
    if (OverlayPainter && !OverlayLines().empty()) OverlayPainter(into);
}

std::vector<THelpLine> TPlayerSession::OverlayLines() const {
    std::vector<THelpLine> lines;
    if (HelpVisible && HelpDrawn(Tag)) lines = HelpLines(Tag);
    // A notice goes below the help, one blank line apart.
    int32_t y = lines.empty() ? 0 : lines.back().Y + 2 * kHelpLineHeight;
    for (const std::string& text : NoticeLines) {
        lines.push_back({y, text});
        y += kHelpLineHeight;
    }
    return lines;
}

TKeyResult TPlayerSession::CharKey(char32_t key) {
    TKeyResult result;
    if (!Project) return result;
    switch (CharKeyAction(key, Tag)) {
    case TKeyAction::None:
        break;
    case TKeyAction::SpeedUp:
        SpeedUp(*Project);
        break;
    case TKeyAction::SpeedDown:
        SpeedDown(*Project);
        break;
    case TKeyAction::Save:
        SaveSpeeds(result);
        break;
    case TKeyAction::Skip:
        SkipRequested = true;
        break;
    case TKeyAction::ToggleSound:
        Settings.SoundOn = !Settings.SoundOn;
        if (!Settings.SoundOn) {
            Services.Sound->Stop();
        } else {
            Sound.Forget();
            PlayProjectSound();
        }
        break;
    case TKeyAction::Close:
        result.Close = true;
        break;
    }
    return result;
}

void TPlayerSession::SaveSpeeds(TKeyResult& result) {
    // Only the speeds go back into the file as it was loaded: the picture and mask on show may be
    // fitted to this screen, and the user's photograph must not be replaced by them.
    if (!Project->Loaded || Project->FileName.empty()) return;
    std::array<int32_t, kAreaCount> speeds{};
    for (int i = 0; i < kAreaCount; ++i) speeds[static_cast<size_t>(i)] = Project->Area(i).Speed;
    try {
        SaveAreaSpeeds(Project->FileName, speeds);
        ShowNotice({kSpeedSaved}, kSpeedSavedMs);
    } catch (const std::exception& error) {
        result.Error = error.what();
    }
}

void TPlayerSession::ToggleHelp() {
    HelpVisible = !HelpVisible;
    if (!HelpVisible && Generator) Generator->ResetOutput();
}

bool TPlayerSession::CloseQuery() {
    Mouse.IgnoreNextMoves();
    // No password check on this platform: closing is allowed in every role.
    return true;
}

void TPlayerSession::Close() {
    if (Tag == TPlayerRole::Closed) return;
    // AUTOWALLPAPER is read now: the user may have changed it while the player ran.
    if (Tag == TPlayerRole::ScreenSaver && Project && Project->Loaded && Config &&
        Config->ReadAutoWallpaper()) {
        try {
            SetWallpaper(Project->Picture, OutputFolder() / kWallpaperName);
        } catch (const std::exception& error) {
            LogError(error.what());
        }
    }
    Zoom.Clear();
    OwnedProject.reset();
    Project = nullptr;
    Services.Sound->Stop();
    Tag = TPlayerRole::Closed;
    Fade.Stop();
    Generator.reset();
    Playlist.clear();
    Config.reset();
    Sound.Forget();
}

std::string TPlayerSession::StudioFolder() const {
    return Config ? Config->ReadPath() : TConfig().ReadPath();
}

std::filesystem::path TPlayerSession::OutputFolder() const {
    const std::string studio = StudioFolder();
    std::error_code error;
    if (!studio.empty() && std::filesystem::is_directory(studio, error) &&
        ::access(studio.c_str(), W_OK) == 0)
        return studio;
    return windowsDirectory();
}

void TPlayerSession::LogError(const std::string& message) const {
    try {
        writeErrorLog(OutputFolder().string(), Stage, CurrentPath, message);
    } catch (...) {
        // The log is a courtesy; the player goes on whatever happens here.
    }
}

} // namespace lv
