#pragma once

// The saver builder: a copy of the saver template (LVCreatorPro.dat) with the chosen icon, followed by
// one payload package of four entries: the packed project (.lvc), the name list, the media package
// (pictures, sounds of water projects, music, preview picture) and the skin. Missing media are not
// errors but lines of Warnings.txt (warningsFile). The build writes nothing else outside the work
// folder and the target: the template copy and the project copy are made there too, each created
// anew (never through a name that exists).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class TLVCProject;

// The saver runtime shipped beside the creator, which every built screensaver is a copy of.
inline constexpr std::string_view kSaverTemplateName = "LVCreatorPro.dat";
inline constexpr std::string_view kTemplateCopyName = "LVCreator.tmp";
inline constexpr std::string_view kProjectCopyName = "TempPrj.lvc";
inline constexpr std::string_view kWarningsName = "Warnings.txt";

struct BuildFolders {
    std::filesystem::path creatorFolder; // template, default icon; read only
    std::filesystem::path workFolder;    // the package files and the template and project copies
    std::filesystem::path studioFolder;  // its "sounds" folder holds the sounds of water projects
};

// The folders of a build run by the program at programPath with the given creator folder: the work
// folder by the runtime's rule (temporary folder + program base name), the studio folder as the
// caller read it from the player settings (CONFIG PATH).
BuildFolders buildFoldersFor(const std::filesystem::path& creatorFolder,
                             const std::filesystem::path& programPath,
                             const std::filesystem::path& studioFolder);

// The icon of a build: the chosen one, or the creator folder's images/Default.ico (names looked up
// without regard to letter case) when none is chosen.
std::filesystem::path buildIconFor(std::string_view chosen, const std::filesystem::path& creatorFolder);

// The gauge of the progress window: called with (maximum, position) whenever either changes.
using BuildProgress = std::function<void(int maximum, int position)>;

// The build operation on a project the caller may change (the packed project's missing preview
// picture is emptied in it). The target is written to a temporary file beside it and renamed over it
// at the end, so a failed build leaves an earlier screensaver whole. Returns the warnings (also saved
// to Warnings.txt). Throws lv::Error with the message for the result window.
std::vector<std::string> BuildSaver(TLVCProject& project, const std::filesystem::path& target,
                                    const std::filesystem::path& iconFile, const BuildFolders& folders,
                                    const BuildProgress& progress = {});

struct BuildResult {
    bool succeeded = false;
    int warnings = 0;    // lines of Warnings.txt after the build (0 when there is none)
    std::string message; // the result window's text
};

// What the build button does after its checks: the project is saved to TempPrj.lvc and loaded into a
// copy, so nothing the build changes reaches the edited project; the copy is built; TempPrj.lvc is
// deleted. fileName is the file name as the user typed it (it appears in the messages).
BuildResult BuildFromProject(const TLVCProject& project, const std::filesystem::path& directory,
                             std::string_view fileName, const std::filesystem::path& iconFile,
                             const BuildFolders& folders, const BuildProgress& progress = {});

// Warnings.txt of the last build: in the creator folder, or in the user's settings folder
// (windowsDirectory) when the creator folder is not writable.
std::filesystem::path warningsFile(const std::filesystem::path& creatorFolder);

// The number of lines of a text file; 0 when it does not exist.
int countFileLines(const std::filesystem::path& path);

} // namespace lv
