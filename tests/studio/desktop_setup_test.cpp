// The set-up commands on Linux: XScreenSaver's user file, the daemons told what to run, and the file
// types, menu entries and catalog of /INSTALL.

#include "formats/uConfig.h"
#include "studio/desktop/DesktopFiles.h"
#include "studio/desktop/DesktopSetup.h"
#include "studio/desktop/XScreenSaverFile.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace lv {
namespace {
namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on line feeds only. A final line feed adds no empty entry, but a blank line inside does,
// so kUserFile gives 11 entries.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// As the daemon writes it: aligned with tabs, a disabled entry, a GL entry, comments around.
const std::string kUserFile = "# XScreenSaver Preferences File\n"
                              "timeout:\t0:10:00\n"
                              "mode:\t\trandom\n"
                              "selected:\t1\n"
                              "textMode:\turl\n"
                              "programs:\t\t\t\t\t\t\t\t      \\\n"
                              "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                              "-\t\t\t\tattraction --root\t\t\t    \\n\\\n"
                              "  GL: \t\t\t\tsuperquadrics --root\t\t    \\n\n"
                              "\n"
                              "pointerHysteresis:\t10\n";

TEST(XScreenSaverFile, OursBecomesTheOneSaverAndEveryOtherLineStays) {
    const std::string once = selectInXScreenSaverFile(kUserFile, "Lumivale", "/w/Lumivale.scr --root");
    const std::vector<std::string> before = lines(kUserFile), after = lines(once);
    ASSERT_EQ(after.size(), before.size() + 1);
    std::set<size_t> changed; // our entry's new line 9 aside
    // Lines before 9 are compared in place, and the rest one line further down.
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i < 9 ? i : i + 1]) changed.insert(i);
    // mode, selected, and the list's last line (which now continues).
    EXPECT_EQ(changed, (std::set<size_t>{2, 3, 8}));
    EXPECT_EQ(after[2], "mode:\t\tone");
    EXPECT_EQ(after[3], "selected:\t3"); // the disabled entry counts
    // The former last entry gains a backslash so the list continues onto our new line.
    EXPECT_EQ(after[8], before[8] + "\\");
    EXPECT_EQ(after[9], "  \"Lumivale\"  /w/Lumivale.scr --root\t\\n");
    // The blank line that followed the list is kept after our entry.
    EXPECT_EQ(after[10], "");
    // Again: our entry is replaced where it is, nothing grows.
    const std::string twice = selectInXScreenSaverFile(once, "Lumivale", "/x/Lumivale.scr --root");
    EXPECT_EQ(lines(twice).size(), after.size());
    EXPECT_NE(twice.find("\"Lumivale\"  /x/Lumivale.scr --root\t\\n\n"), std::string::npos);
    EXPECT_EQ(twice.find("/w/Lumivale.scr"), std::string::npos);
}

// Our entry is second in the list, so selected becomes 1. Its line is rewritten with the new
// command and keeps its continuation, and a mode line is appended because the file had none.
TEST(XScreenSaverFile, OursInTheMiddleKeepsItsPlace) {
    const std::string file = "programs:\t\\\n"
                             "  maze -root \\n\\\n"
                             "  \"Lumivale\" /old/LVStudio --root \\n\\\n"
                             "  \"Other\" other -root \\n\n"
                             "selected: 0\n";
    const std::string result = selectInXScreenSaverFile(file, "Lumivale", "/new/Lumivale.scr --root");
    EXPECT_EQ(result, "programs:\t\\\n"
                      "  maze -root \\n\\\n"
                      "  \"Lumivale\"  /new/Lumivale.scr --root\t\\n\\\n"
                      "  \"Other\" other -root \\n\n"
                      "selected: 1\n"
                      "mode:\t\tone\n");
}

TEST(XScreenSaverFile, NewFileHoldsJustWhatIsNeeded) {
    // From empty input: a list holding only our entry, then mode one and selected 0.
    EXPECT_EQ(selectInXScreenSaverFile("", "Lumivale", "LVStudio --root"),
              "programs:\t\t\t\t\t\t\t\t      \\\n"
              "  \"Lumivale\"  LVStudio --root\t\\n\n"
              "mode:\t\tone\n"
              "selected:\t\t0\n");
    // A file without a list (and without a final line feed) keeps its lines and gets one.
    const std::string result = selectInXScreenSaverFile("timeout: 0:05:00", "Lumivale", "x --root");
    EXPECT_TRUE(result.starts_with("timeout: 0:05:00\nprograms:")) << result;
    EXPECT_FALSE(result.ends_with("\n"));
}

// Stands in for the machine: tools lists which commands exist, and the runner records every
// command line and reports exit code 0.
struct FakeDesktop {
    test::TempDir dir;
    std::set<std::string> tools;
    std::vector<std::vector<std::string>> ran;
    // Every place lies under the temporary folder, so nothing outside it is touched.
    TDesktopPlaces places() const {
        TDesktopPlaces places;
        places.Home = dir / "home";
        places.DataHome = dir / "home/.local/share";
        places.WindowsFolder = dir / "home/.config/lumivale";
        places.Program = dir / "prefix/lib/lumivale/LVStudio";
        places.ProgramFolder = dir / "prefix/lib/lumivale";
        return places;
    }
    TDesktopTools desktopTools() {
        return {[this](const std::string& name) { return tools.count(name) > 0; },
                [this](const std::vector<std::string>& args) {
                    ran.push_back(args);
                    return std::optional<int>(0);
                }};
    }
};

TEST(SetScreenSaver, RegistersWithTheDaemonsThisMachineHas) {
    FakeDesktop desktop;
    // Three tools are present, but the expected run list below holds only gsettings commands.
    desktop.tools = {"xscreensaver", "mate-screensaver", "gsettings"};
    fs::create_directories(desktop.dir / "home");
    std::ofstream(desktop.dir / "home/.xscreensaver") << kUserFile;
    const TDesktopPlaces places = desktop.places();
    const std::vector<std::string> report = SetScreenSaver(places, desktop.desktopTools());

    // The link in the settings folder points at the program, and both the daemon's user file and
    // the theme entry name the link with --root.
    const fs::path link = places.WindowsFolder / "Lumivale.scr";
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), places.Program);
    EXPECT_EQ(readText(places.Home / ".xscreensaver"),
              selectInXScreenSaverFile(kUserFile, "Lumivale", link.string() + " --root"));
    const std::string theme = readText(places.DataHome / "applications/screensavers/lumivale.desktop");
    EXPECT_NE(theme.find("Exec=" + link.string() + " --root\n"), std::string::npos);
    const std::vector<std::vector<std::string>> expected{
        {"gsettings", "set", "org.mate.screensaver", "mode", "single"},
        {"gsettings", "set", "org.mate.screensaver", "themes", "['screensavers-lumivale']"}};
    EXPECT_EQ(desktop.ran, expected);
    EXPECT_GE(report.size(), 3u);

    // Run again over a file link of our own: replaced, not written through.
    EXPECT_NO_THROW(SetScreenSaver(places, desktop.desktopTools()));
    EXPECT_EQ(fs::read_symlink(link), places.Program);
}

TEST(SetScreenSaver, NoDaemonIsNotAnError) {
    FakeDesktop desktop;
    const TDesktopPlaces places = desktop.places();
    // With no tools the link is still made and no user file is created, and the two-line report
    // says no daemon was found.
    const std::vector<std::string> report = SetScreenSaver(places, desktop.desktopTools());
    EXPECT_TRUE(fs::is_symlink(places.WindowsFolder / "Lumivale.scr"));
    EXPECT_FALSE(fs::exists(places.Home / ".xscreensaver"));
    ASSERT_EQ(report.size(), 2u);
    EXPECT_NE(report[1].find("No screensaver daemon"), std::string::npos);
}

TEST(InstallDesktop, FileTypesMenuEntriesAndTheCatalog) {
    FakeDesktop desktop;
    desktop.tools = {"update-mime-database", "update-desktop-database", "xdg-mime"};
    const TDesktopPlaces places = desktop.places();
    fs::create_directories(places.ProgramFolder / "files");
    // Only .lvp files are listed, matched without regard to case, so Lake.LVP and Sea Coast.lvp
    // are listed and notes.txt is not.
    for (const char* name : {"Sea Coast.lvp", "Lake.LVP", "notes.txt"})
        std::ofstream(places.ProgramFolder / "files" / name) << "x";
    TConfig config(desktop.dir / "Lumivale.ini");
    InstallDesktop(places, desktop.desktopTools(), config);

    const std::string mime = readText(places.DataHome / "mime/packages/lumivale.xml");
    for (const char* glob : {"*.lvp", "*.lvi", "*.lvc"})
        EXPECT_NE(mime.find(glob), std::string::npos) << glob;
    const std::string studio = readText(places.DataHome / "applications/lumivale-studio.desktop");
    EXPECT_NE(studio.find("Exec=" + places.Program.string() + " %f\n"), std::string::npos);
    EXPECT_NE(studio.find("MimeType=application/x-lumivale-project;application/x-lumivale-package;\n"),
              std::string::npos);
    const std::string creator = readText(places.DataHome / "applications/lumivale-creator.desktop");
    EXPECT_NE(creator.find("MimeType=application/x-lumivale-creator;\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(places.DataHome / "icons/hicolor/scalable/apps/lumivale.svg"));
    EXPECT_TRUE(
        fs::exists(places.DataHome / "icons/hicolor/scalable/mimetypes/application-x-lumivale-package.svg"));
    // Commands run in this order: both databases are refreshed, then each desktop entry is made
    // the default for its types.
    const std::vector<std::vector<std::string>> expected{
        {"update-mime-database", (places.DataHome / "mime").string()},
        {"update-desktop-database", (places.DataHome / "applications").string()},
        {"xdg-mime", "default", "lumivale-studio.desktop", "application/x-lumivale-project",
         "application/x-lumivale-package"},
        {"xdg-mime", "default", "lumivale-creator.desktop", "application/x-lumivale-creator"}};
    EXPECT_EQ(desktop.ran, expected);
    const std::string files = (places.ProgramFolder / "files").string();
    // The catalog lists Lake before Sea Coast, each with an empty flag after the equals sign, and
    // the stored path is the program folder with a trailing slash.
    EXPECT_EQ(config.ReadCatalog(),
              (std::vector<std::string>{files + "/Lake.LVP=", files + "/Sea Coast.lvp="}));
    EXPECT_EQ(config.ReadPath(), places.ProgramFolder.string() + "/");
}

// The desktop's own checker, where it is installed, on what we write.
TEST(DesktopFiles, PassTheDesktopsValidator) {
    // Skipped when the validator is missing, which makes the shell's command -v exit non-zero.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    test::TempDir dir;
    const std::pair<const char*, std::string> files[] = {
        {"lumivale-studio.desktop", studioDesktopEntry("/opt/Lumivale Dir/LVStudio")},
        {"lumivale-creator.desktop", creatorDesktopEntry("LVCreator")},
        {"lumivale.desktop", screensaverThemeEntry("/usr/libexec/xscreensaver/lumivale")}};
    for (const auto& [name, text] : files) {
        std::ofstream(dir / name) << text;
        // The path is single-quoted for the shell, and the validator's output goes to stderr.
        const std::string command = "desktop-file-validate '" + (dir / name).string() + "' >&2";
        EXPECT_EQ(std::system(command.c_str()), 0) << text;
    }
    // A program path containing a space is wrapped in double quotes, with the %f field code left
    // after it.
    EXPECT_EQ(desktopCommand("/opt/Lumivale Dir/LVStudio", "%f"), "\"/opt/Lumivale Dir/LVStudio\" %f");
}

} // namespace
} // namespace lv
