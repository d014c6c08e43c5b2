#pragma once

// The single-project screensaver export, in two steps: a plan that says what would be asked and
// what would be written, and its execution with the answers. A window asks the plan's questions
// through its dialogs; lvtool answers them from flags; tests name the template and the studio folder.

#include "formats/uLVProject.h"
#include "platform/system/DialogService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lv {

// The screensaver program shipped beside the studio that an export is a copy of.
inline constexpr std::string_view kStudioSaverTemplateName = "LVStudio.dat";

// The program folder's template (its name looked up without regard to letter case).
std::filesystem::path studioSaverTemplate();

struct SaverExportQuestion {
    MessageKind kind;
    std::string text; // asked with Yes and No
};

enum class SaverExportChoice { WithSound, WithoutSound, WriteNothing };

struct ScreenSaverExportPlan {
    std::filesystem::path target;
    std::filesystem::path templatePath;
    std::string soundAfter;                     // the project's Sound once exported ("Default.wav" for "")
    std::optional<std::filesystem::path> sound; // the resolved sound file; nothing for "<No Sound>"
    bool soundFound = false;                    // whether that file exists
    std::optional<SaverExportQuestion> includeSound;    // asked first, whenever there is a sound
    std::optional<SaverExportQuestion> continueWithout; // asked after a Yes when the file is missing

    // What the answers lead to; an answer to a question the plan does not ask is not read.
    SaverExportChoice choose(bool includeAnswer, bool continueAnswer) const;
};

// The sound is resolved against studioFolder (CONFIG PATH, as the caller read it) unless the name has
// a folder part: its "Sounds" folder and the file are looked up without regard to letter case.
ScreenSaverExportPlan planScreenSaverExport(const TProject& project, const std::filesystem::path& target,
                                            const std::filesystem::path& studioFolder,
                                            const std::filesystem::path& templatePath);

// Asks the plan's questions in order and gives the choice.
SaverExportChoice askScreenSaverExport(const ScreenSaverExportPlan& plan, DialogService& dialogs);

// Sets the project's Sound to plan.soundAfter and, unless the choice writes nothing, saves the project
// to the temporary folder's "LVTEMP.LVP" and writes target as a copy of the template followed by a
// package of that project and, with sound, the sound file. A template that cannot be read throws
// IoError before target is touched; the temporary project is always removed.
void executeScreenSaverExport(TProject& project, const ScreenSaverExportPlan& plan, SaverExportChoice choice);

// Plan, ask and execute in one, as the studio's Save As does.
void exportScreenSaver(TProject& project, const std::filesystem::path& target, DialogService& dialogs,
                       const std::filesystem::path& studioFolder, const std::filesystem::path& templatePath);

} // namespace lv
