#include "formats/ScreenSaverExport.h"

#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"

#include <system_error>
#include <unistd.h>
#include <vector>

namespace lv {
namespace fs = std::filesystem;
namespace {

const std::string kDefaultSound = "Default.wav";
const std::string kTemporaryProjectName = "LVTEMP.LVP";

// Removes the temporary project however the export ends.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A sound name with a folder part is used as it stands; a bare name lives in the studio folder's
// sounds folder, whose name and file are looked up without regard to letter case.
fs::path resolveSound(const std::string& sound, const fs::path& studioFolder) {
    if (storedPathHasFolder(sound)) return fs::path(sound);
    std::string studio = studioFolder.string();
    // The folder without its trailing separators ("/" stays the root; an empty PATH stays relative).
    while (studio.size() > 1 && (studio.back() == '\\' || studio.back() == '/')) studio.pop_back();
    return findCaseInsensitive(findCaseInsensitive(fs::path(studio), "Sounds"), sound);
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

fs::path studioSaverTemplate() {
    return findCaseInsensitive(programFolder(), kStudioSaverTemplateName);
}

SaverExportChoice ScreenSaverExportPlan::choose(bool includeAnswer, bool continueAnswer) const {
    if (!sound || !includeAnswer) return SaverExportChoice::WithoutSound;
    if (soundFound) return SaverExportChoice::WithSound;
    return continueAnswer ? SaverExportChoice::WithoutSound : SaverExportChoice::WriteNothing;
}

ScreenSaverExportPlan planScreenSaverExport(const TProject& project, const fs::path& target,
                                            const fs::path& studioFolder, const fs::path& templatePath) {
    ScreenSaverExportPlan plan;
    plan.target = target;
    plan.templatePath = templatePath;
    plan.soundAfter = project.Sound.empty() ? kDefaultSound : project.Sound;
    if (plan.soundAfter == TProject::kNoSound) return plan;
    plan.sound = resolveSound(plan.soundAfter, studioFolder);
    plan.soundFound = isFile(*plan.sound);
    plan.includeSound = {MessageKind::Confirmation,
                         "Do you want to include sound effect in this screen saver ?"};
    if (!plan.soundFound)
        plan.continueWithout = {MessageKind::Error,
                                "Sound file \"" + plan.sound->string() +
                                    "\" not found.\r\nDo you want to continue without sound ?"};
    return plan;
}

SaverExportChoice askScreenSaverExport(const ScreenSaverExportPlan& plan, DialogService& dialogs) {
    if (!plan.includeSound) return plan.choose(false, false);
    const bool include = dialogs.askYesNo(plan.includeSound->kind, plan.includeSound->text);
    const bool goOn = include && plan.continueWithout &&
                      dialogs.askYesNo(plan.continueWithout->kind, plan.continueWithout->text);
    return plan.choose(include, goOn);
}

void executeScreenSaverExport(TProject& project, const ScreenSaverExportPlan& plan,
                              SaverExportChoice choice) {
    if (choice == SaverExportChoice::WriteNothing) {
        project.Sound = plan.soundAfter;
        return;
    }
    // The packed project is saved before its empty sound becomes "Default.wav".
    const TemporaryFile temporary(privateTempFolder() / kTemporaryProjectName);
    project.SaveToFile(temporary.path());
    project.Sound = plan.soundAfter;

    std::vector<fs::path> files{temporary.path()};
    if (choice == SaverExportChoice::WithSound && plan.sound) files.push_back(*plan.sound);
    // Without its template the result would be no program at all: refuse before touching target.
    if (::access(plan.templatePath.c_str(), R_OK) != 0)
        throw IoError(plan.templatePath.string(), "Cannot open file");
    AppendPackage(plan.templatePath, plan.target, files);
}

void exportScreenSaver(TProject& project, const fs::path& target, DialogService& dialogs,
                       const fs::path& studioFolder, const fs::path& templatePath) {
    const ScreenSaverExportPlan plan = planScreenSaverExport(project, target, studioFolder, templatePath);
    executeScreenSaverExport(project, plan, askScreenSaverExport(plan, dialogs));
}

} // namespace lv
