/*
 * Carries out the two desktop set-up commands. SetScreenSaver links Lumivale.scr to the program
 * and registers that link with whichever of XScreenSaver, MATE and XFCE is present; InstallDesktop
 * writes the MIME, menu and icon files below DataHome, refreshes the desktop databases and seeds
 * the catalog. Both take their paths from TDesktopPlaces and run outside programs only through
 * TDesktopTools, so CurrentDesktopPlaces and SystemDesktopTools can be swapped for other values. A
 * tool that is missing or fails becomes a report line, while a file-system failure escapes as an
 * exception.
 */
#include "studio/desktop/DesktopSetup.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/system/RunProgram.h"
#include "studio/desktop/DesktopFiles.h"
#include "studio/desktop/XScreenSaverFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

// 4 << 20 is 4194304 bytes, the limit when reading ~/.xscreensaver.
constexpr uint64_t kMaxSettingsFile = 4u << 20; // a user's ~/.xscreensaver is a few kilobytes
constexpr std::string_view kScreenSaverName = "Lumivale.scr";
constexpr std::string_view kThemeId = "screensavers-lumivale";

// The parent folders are made first; the text counts only after commit, which follows the single
// write.
void writeText(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    AtomicFileWriter writer(path, LinkPolicy::ReplaceLink);
    writer.write(text);
    writer.commit();
}

// The name becomes a link to target, replacing whatever link or file had the name, in one rename.
void replaceWithLink(const fs::path& name, const fs::path& target) {
    // The temporary name lives in the same folder, so that rename stays on one file system, and it
    // carries the process id, so that two runs do not share it. A leftover from an earlier run is
    // removed because create_symlink fails on an existing name.
    const fs::path temporary = name.parent_path() / (".lvlink-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fs::create_symlink(target, temporary);
    // POSIX rename replaces the existing name in one step. errno is saved before remove can change
    // it.
    if (::rename(temporary.c_str(), name.c_str()) != 0) {
        const int error = errno;
        fs::remove(temporary, ignored);
        throw IoError(name.string(), std::string("Cannot replace file (") + std::strerror(error) + ")");
    }
}

// Builds a report line. Status 0 gives "  ran gsettings set …", another status gives "… failed
// (status 3)", and no status gives "… could not run". The arguments are joined by spaces for
// display only.
std::string ran(const TDesktopTools& tools, const std::vector<std::string>& args) {
    const std::optional<int> status = tools.Run(args);
    std::string shown;
    for (const std::string& arg : args) shown += (shown.empty() ? "" : " ") + arg;
    if (status == 0) return "  ran " + shown;
    return "  " + shown + (status ? " failed (status " + std::to_string(*status) + ")" : " could not run");
}

// A missing file starts as an empty text. selectInXScreenSaverFile then adds or replaces the entry
// labelled Lumivale and selects it in "one" mode.
void registerWithXScreenSaver(const TDesktopPlaces& places, const fs::path& link,
                              std::vector<std::string>& report) {
    const fs::path file = places.Home / ".xscreensaver";
    std::string text;
    if (fs::exists(file)) {
        const std::vector<uint8_t> bytes = readFile(file, kMaxSettingsFile);
        text.assign(bytes.begin(), bytes.end());
    }
    // The daemons are given the link in WindowsFolder, not Program itself.
    const std::string command = desktopCommand(link.string(), "--root");
    // Written through a link: a user who keeps the file elsewhere keeps it there.
    AtomicFileWriter writer(file, LinkPolicy::WriteTarget);
    writer.write(selectInXScreenSaverFile(text, "Lumivale", command));
    writer.commit();
    report.push_back("XScreenSaver: \"Lumivale\" " + command + " is the one saver in " + file.string());
}

void registerTheme(const TDesktopPlaces& places, const fs::path& link, const TDesktopTools& tools,
                   std::vector<std::string>& report) {
    // The theme file is written even when neither gsettings nor xfconf-query can be found.
    const fs::path theme = places.DataHome / "applications" / "screensavers" / std::string(kThemeDesktopFile);
    writeText(theme, screensaverThemeEntry(link.string()));
    // The list of theme ids is written in GVariant array syntax, because gsettings reads its
    // values in that form.
    const std::string themes = "['" + std::string(kThemeId) + "']";
    if (tools.Has("mate-screensaver")) {
        report.push_back("MATE: screensaver theme " + theme.string());
        if (tools.Has("gsettings")) {
            report.push_back(ran(tools, {"gsettings", "set", "org.mate.screensaver", "mode", "single"}));
            report.push_back(ran(tools, {"gsettings", "set", "org.mate.screensaver", "themes", themes}));
        }
    }
    if (tools.Has("xfce4-screensaver")) {
        report.push_back("XFCE: screensaver theme " + theme.string());
        if (tools.Has("xfconf-query")) {
            // -n creates the property when it is missing, and -a keeps the theme list an array
            // even with one element.
            report.push_back(ran(tools, {"xfconf-query", "-c", "xfce4-screensaver", "-p", "/saver/mode", "-n",
                                         "-t", "int", "-s", "2"}));
            report.push_back(
                ran(tools, {"xfconf-query", "-c", "xfce4-screensaver", "-p", "/saver/themes/list", "-n", "-a",
                            "-t", "string", "-s", std::string(kThemeId)}));
        }
    }
}

// Collects the regular .lvp files of files/, with the extension in any case, in sorted order.
// Through the error_code overload, a missing folder yields no entries instead of throwing.
std::vector<fs::path> samples(const fs::path& programFolder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(programFolder / "files", error)) {
        if (equalsIgnoringAsciiCase(entry.path().extension().string(), ".lvp") && entry.is_regular_file())
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The PNG icons made for a system install, when this program runs from one (or from the build's
// staged folder): <prefix>/share/icons/hicolor beside <prefix>/lib/lumivale.
void copyInstalledIcons(const TDesktopPlaces& places, const fs::path& iconRoot) {
    // For example, a ProgramFolder of /usr/lib/lumivale gives /usr/share/icons/hicolor.
    const fs::path installed = places.ProgramFolder.parent_path().parent_path() / "share/icons/hicolor";
    // For each size, such as 48x48, this looks for apps/lumivale.png and one mimetypes PNG per
    // type; absent ones are skipped, and each found file is read with a limit of 16 MiB.
    for (const int size : kIconSizes) {
        const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
        std::vector<std::pair<std::string, std::string>> icons{{"apps", std::string(kIconName)}};
        for (const std::string_view type : ourMimeTypes())
            icons.emplace_back("mimetypes", mimeIconName(type));
        for (const auto& [context, name] : icons) {
            const fs::path from = installed / sizeFolder / context / (name + ".png");
            if (!fs::is_regular_file(from)) continue;
            const std::vector<uint8_t> bytes = readFile(from, 16u << 20);
            const fs::path to = iconRoot / sizeFolder / context / (name + ".png");
            fs::create_directories(to.parent_path());
            AtomicFileWriter writer(to, LinkPolicy::ReplaceLink);
            writer.write(bytes);
            writer.commit();
        }
    }
}

} // namespace

// An unset or empty HOME falls back to "/". XDG_DATA_HOME is used only when it starts with '/',
// otherwise ~/.local/share is used.
TDesktopPlaces CurrentDesktopPlaces() {
    TDesktopPlaces places;
    const char* home = std::getenv("HOME");
    places.Home = home && *home ? fs::path(home) : fs::path("/");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    places.DataHome = dataHome && *dataHome == '/' ? fs::path(dataHome) : places.Home / ".local/share";
    places.WindowsFolder = windowsDirectory();
    places.Program = programFile();
    places.ProgramFolder = programFolder();
    return places;
}

TDesktopTools SystemDesktopTools() {
    return {[](const std::string& name) { return programInPath(name); },
            [](const std::vector<std::string>& args) { return runProgram(args); }};
}

// The link comes first so that every registration can name it. XScreenSaver is registered when the
// tool is in PATH or the user already has ~/.xscreensaver.
std::vector<std::string> SetScreenSaver(const TDesktopPlaces& places, const TDesktopTools& tools) {
    std::vector<std::string> report;
    const fs::path link = places.WindowsFolder / std::string(kScreenSaverName);
    // The folder must exist before replaceWithLink puts its temporary link there.
    fs::create_directories(places.WindowsFolder);
    replaceWithLink(link, places.Program);
    report.push_back(link.string() + " -> " + places.Program.string());
    bool any = false;
    if (tools.Has("xscreensaver") || fs::exists(places.Home / ".xscreensaver")) {
        registerWithXScreenSaver(places, link, report);
        any = true;
    }
    if (tools.Has("mate-screensaver") || tools.Has("xfce4-screensaver")) {
        registerTheme(places, link, tools, report);
        any = true;
    }
    if (!any)
        report.push_back("No screensaver daemon found (XScreenSaver, MATE, XFCE): nothing else registered");
    return report;
}

// The files are written before the databases are updated, and the updates run before xdg-mime sets
// defaults, so that each tool sees the new entries. The creator's entry points at LVCreator inside
// ProgramFolder.
std::vector<std::string> InstallDesktop(const TDesktopPlaces& places, const TDesktopTools& tools,
                                        TConfig& config) {
    std::vector<std::string> report;
    const fs::path mime = places.DataHome / "mime";
    const fs::path applications = places.DataHome / "applications";
    const fs::path icons = places.DataHome / "icons" / "hicolor";
    writeText(mime / "packages" / "lumivale.xml", mimeInfoXml());
    writeText(applications / std::string(kStudioDesktopFile), studioDesktopEntry(places.Program.string()));
    writeText(applications / std::string(kCreatorDesktopFile),
              creatorDesktopEntry((places.ProgramFolder / "LVCreator").string()));
    writeText(icons / "scalable" / "apps" / (std::string(kIconName) + ".svg"), programIconSvg());
    for (const std::string_view type : ourMimeTypes())
        writeText(icons / "scalable" / "mimetypes" / (mimeIconName(type) + ".svg"), mimeIconSvg(type));
    // The PNGs join the same hicolor tree, next to the scalable SVGs written just above.
    copyInstalledIcons(places, icons);
    report.push_back("File types " + std::string(kProjectMimeType) + ", " + std::string(kPackageMimeType) +
                     ", " + std::string(kCreatorMimeType) + ": " +
                     (mime / "packages" / "lumivale.xml").string());
    report.push_back("Menu entries: " + (applications / std::string(kStudioDesktopFile)).string() + ", " +
                     (applications / std::string(kCreatorDesktopFile)).string());
    report.push_back("Icons: " + icons.string());
    if (tools.Has("update-mime-database"))
        report.push_back(ran(tools, {"update-mime-database", mime.string()}));
    if (tools.Has("update-desktop-database"))
        report.push_back(ran(tools, {"update-desktop-database", applications.string()}));
    if (tools.Has("xdg-mime")) {
        report.push_back(ran(tools, {"xdg-mime", "default", std::string(kStudioDesktopFile),
                                     std::string(kProjectMimeType), std::string(kPackageMimeType)}));
        report.push_back(ran(
            tools, {"xdg-mime", "default", std::string(kCreatorDesktopFile), std::string(kCreatorMimeType)}));
    }
    const std::vector<fs::path> projects = samples(places.ProgramFolder);
    for (const fs::path& project : projects) config.AddToCatalog(project.string());
    // The path is given a trailing slash, as in the report line below.
    config.WritePath(places.ProgramFolder.string() + "/");
    report.push_back("Catalog: " + std::to_string(projects.size()) + " sample projects from " +
                     (places.ProgramFolder / "files").string() + "; CONFIG PATH " +
                     places.ProgramFolder.string() + "/");
    return report;
}

} // namespace lv
