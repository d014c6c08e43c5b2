#pragma once

// What the creator's windows reach outside themselves: the saver runtime's windows for the previews,
// the file choosers, the "Save changes" question and the desktop opener. The program wires the real
// ones (CreatorWiring.cpp); tests pass fakes.

#include "platform/system/DialogService.h"
#include "saver/ui/SaverShows.h"

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace lv {

class TLVCProject;
class TLVForms;

struct TCreatorServices {
    // The slide show full screen on the edited project, until the user ends it.
    std::function<void(const TLVCProject& project)> RunSlideShow;
    // One entry of the list full screen, as the slide show would show it.
    std::function<void(const TLVCProject& project, const std::string& path)> RunSingleFile;
    // A skin window with the project's data: shown modally, or (capture) built inside host, captured
    // and freed. Nothing when the window cannot be built.
    std::function<std::optional<TSkinCapture>(const TLVForms& skin, const TLVCProject& project,
                                              std::string_view windowName, bool capture, QWidget* host)>
        ShowSkinWindow;
};

struct TCreatorChoosers {
    // caption, Qt filter ("Name (*.a *.b);;Other (*)"); nothing or empty when cancelled.
    std::function<std::optional<std::string>(const std::string& caption, const std::string& filter)> OpenFile;
    std::function<std::vector<std::string>(const std::string& caption, const std::string& filter)> OpenFiles;
    std::function<std::optional<std::string>(const std::string& caption, const std::string& filter,
                                             const std::string& suggested)>
        SaveFile;
    // "Save changes to …?": Yes saves, No discards, Cancel keeps the window as it is.
    std::function<DialogAnswer(const std::string& question)> AskSaveChanges;
};

struct TCreatorContext {
    std::filesystem::path ProgramFolder;  // template, GUI/, images/Default.ico, help/, the designer
    std::filesystem::path SettingsFolder; // LVCreator.ini, the user's own GUI/
    std::filesystem::path StudioFolder;   // CONFIG PATH: the sounds of water projects
    std::filesystem::path WorkFolder;     // the designer's project copy, the build's package files
    DialogService* Dialogs = nullptr;
    TCreatorChoosers Choosers;
    TCreatorServices Services;
    // Opens a file or address with the desktop's opener.
    std::function<void(const std::string& target)> OpenDocument;
};

} // namespace lv
