#pragma once

// What the runtime and the creator call: the slide show of a creator project (the whole list or one
// file) and the skin windows (modal, or built once and captured for a thumbnail).

#include "formats/uCreatorProject.h"
#include "skin/uLVForms.h"

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QEventLoop;
class QWidget;

namespace lv {

class DialogService;

// Process-wide values the windows work with, set by the program at its start (defaults: the running
// program's file, no argument, the Qt message boxes).
struct TSaverEnvironment {
    std::filesystem::path ProgramPath;
    std::string FirstArgument;
    DialogService* Dialogs = nullptr;
    uint32_t ProcessStartTick = 0; // for the first-frame figure
};
TSaverEnvironment& SaverEnvironment();
DialogService& SaverDialogs();
// The saver settings file of the running program and whether it may be used.
std::filesystem::path SaverSettingsPath();
bool SaverSettingsMayBeUsed();

// Full screen until the user ends it. No pictures: an information box and no window.
void RunSlideShow(const TLVCProject& project);
// The same inside another program's X11 window (the screensaver daemons' hack protocol): input is
// the daemon's; the show ends when that window goes or the program is told to end.
void RunSlideShowInWindow(const TLVCProject& project, unsigned long window);
// Runs a local event loop until `done` quits it or a termination signal has been handled. Inside
// another program's window the application-wide quit never completes (the toolkit cannot close that
// window), so the modes that draw there end their loops themselves.
void runUntilTerminated(QEventLoop& loop);
// One file, with the project's stretch and speed, sound on and music off.
void RunSingleFile(const TLVCProject& project, const std::string& path);

struct TSkinCapture {
    QImage Image;
    int ClientWidth = 0;
    int ClientHeight = 0;
};

// capture false: shows the named skin window modally (nothing is returned). capture true: builds it
// inside host (may be null), captures its client area scaled to at most 240 x 160, and frees it.
// Throws lv::Error when the skin has no such window or its description cannot be built.
std::optional<TSkinCapture> ShowSkinWindow(const TLVForms& skin, const TLVCProject& project,
                                           std::string_view windowName, bool capture,
                                           QWidget* host = nullptr);

} // namespace lv
