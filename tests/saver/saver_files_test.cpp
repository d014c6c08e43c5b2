// The saver runtime's headless parts: command line, names and folders, unpacking its payload and
// cleaning up, including payloads that are damaged or hostile.

#include "formats/uCreatorProject.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "saver/CommandLine.h"
#include "saver/SaverFiles.h"
#include "support/PackageBytes.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace lv::test;

// Tests the saver's command-line parsing, its name and folder helpers, and the unpacking and
// removal of the payload appended to a saver program. The SaverPayload fixture builds a fake
// program: the text "program bytes" followed by a package of four entries. Those entries are the
// packed project (file list, settings, interface), a list of names, a media package whose entries
// pair with those names in order, and the skin. ExtractSaverFiles then unpacks into a work folder,
// and the checks cover both the files written and the project fields it fills. DeleteSaverFiles
// and SaverPayloadIntact are checked against the same fixture.
TEST(SaverCommandLine, ModeFromTheFirstTwoCharacters) {
    // Each case gives the arguments, the expected mode and the expected window argument; "0x1f"
    // comes back as "0X1F", so the window argument is upper-cased. "/Sfoo" is a slide show but
    // "Sx" is not, because the mode is read from the first two characters, where a lone letter
    // must stand alone.
    const struct {
        std::vector<std::string> args;
        SaverMode mode;
        std::string window;
    } cases[] = {
        {{"/s"}, SaverMode::SlideShow, ""},
        {{"-S"}, SaverMode::SlideShow, ""},
        {{"S"}, SaverMode::SlideShow, ""},
        {{"/Sfoo"}, SaverMode::SlideShow, ""},
        {{}, SaverMode::Config, ""},
        {{""}, SaverMode::Config, ""},
        {{"/c:123"}, SaverMode::Config, ""},
        {{"c"}, SaverMode::Config, ""},
        {{"/p", "4711"}, SaverMode::Preview, "4711"},
        {{"/a", "0x1f"}, SaverMode::ChangePassword, "0X1F"},
        {{"Sx"}, SaverMode::None, ""},
        {{"/x"}, SaverMode::None, ""},
        {{"--s"}, SaverMode::None, ""},
        {{"/"}, SaverMode::None, ""},
    };
    for (const auto& c : cases) {
        const SaverCommandLine line = parseSaverCommandLine(c.args);
        EXPECT_EQ(line.mode, c.mode) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(line.windowArgument, c.window);
    }
    // The mode argument keeps only the first two characters, upper-cased.
    EXPECT_EQ(parseSaverCommandLine(std::vector<std::string>{"/sxyz"}).modeArgument, "/S");
}

// Every rejected form throws Error rather than yielding zero: empty, trailing letters, a sign,
// leading space, hex, and a value too large for the result type.
TEST(SaverCommandLine, WindowArgumentIsAStrictDecimal) {
    EXPECT_EQ(windowArgumentValue("4711"), 4711u);
    for (const char* bad : {"", "12a", "-1", " 12", "0X1F", "99999999999999999999999"})
        EXPECT_THROW(windowArgumentValue(bad), Error) << bad;
}

TEST(SaverNames, SettingsFileBaseNameAndUnpackedNames) {
    // Only the last extension of the file name is replaced.
    EXPECT_EQ(saverSettingsFile("/w/Sea.Shore.scr"), "/w/Sea.Shore.ini");
    EXPECT_EQ(saverSettingsFile("/w/Sea"), "/w/Sea.ini");
    EXPECT_EQ(saverSettingsFile("/w.d/Sea"), "/w.d/Sea.ini") << "a dot in a folder name never counts";
    // The base name stops at the first dot of the file name, so "Sea.Shore.scr" gives "Sea".
    EXPECT_EQ(programBaseName("/w/Sea.Shore.scr"), "Sea");
    EXPECT_EQ(programBaseName(""), "");

    // unpackedName keeps what follows the last '/', '\\' or drive colon. Results that are empty,
    // "." or "..", or that match the project's own file names LVC.res and LVGUI.lui, give "",
    // meaning no file is written.
    const struct {
        const char* line;
        const char* name;
    } cases[] = {{"LVImage0.jpg", "LVImage0.jpg"},
                 {"C:\\Snd\\rain.wav", "rain.wav"},
                 {"/home/u/prev.jpg", "prev.jpg"},
                 {"C:rain.wav", "rain.wav"},
                 {"../../evil", "evil"},
                 {"..", ""},
                 {"a/..", ""},
                 {".", ""},
                 {"", ""},
                 {"dir/", ""},
                 {"LVC.res", ""},
                 {"x\\LVGUI.lui", ""}};
    for (const auto& c : cases) EXPECT_EQ(unpackedName(c.line), c.name) << c.line;
    // A name with an embedded NUL byte is refused as a whole.
    EXPECT_EQ(unpackedName(std::string_view("a\0b", 3)), "");
}

TEST(SaverNames, LongFileNameAndWorkFolder) {
    TempDir dir;
    ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    // The runtime-folder variable is set before any work-folder call, so privateTempFolder() below
    // is evaluated under the same setting as GetSaverTempDir.
    writeBytes(dir / "Sea.Shore.scr", {});
    fs::create_symlink(dir / "Sea.Shore.scr", dir / "link.scr");
    const std::string real = fs::canonical(dir / "Sea.Shore.scr").string();
    // A link and a path with "." both resolve to the canonical path of the real file.
    EXPECT_EQ(GetLongFileName((dir / "link.scr").string()), real);
    EXPECT_EQ(GetLongFileName((dir / "." / "Sea.Shore.scr").string()), real);
    // Missing files, wildcards, UNC-style paths and the empty path all give "".
    for (const std::string& path :
         {(dir / "none").string(), std::string("*"), (dir / "Sea?Shore.scr").string(),
          std::string("\\\\server\\x.scr"), std::string()})
        EXPECT_EQ(GetLongFileName(path), "") << path;

    // The work folder is the private temp folder plus the program's base name, with a trailing
    // separator, and it is created on the call.
    const fs::path work = GetSaverTempDir(real);
    EXPECT_EQ(work, privateTempFolder() / "Sea" / "");
    EXPECT_TRUE(fs::is_directory(work));
    // An empty program path still yields a folder: an empty name followed by the separator.
    EXPECT_EQ(GetSaverTempDir(""), privateTempFolder() / "" / "");
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Each test gets its own temporary folder holding the program file and the work folder beside it.
class SaverPayload : public ::testing::Test {
  public:
    // The work folder exists before any extraction, so tests can place stale or foreign files in
    // it first.
    SaverPayload() { fs::create_directories(work); }

    static Bytes lvc(const std::string& files, const std::string& settings = "", const std::string& ui = "") {
        // The project entry is itself a package of three entries: the "[FileList]" section text,
        // then the settings text, then the interface text.
        return packageBytes({bytesOf("[FileList]\r\n" + files), bytesOf(settings), bytesOf(ui)});
    }
    // When count is given, it replaces the entry count written into the package header, which is
    // how damaged headers are made.
    void writeSaver(std::initializer_list<Bytes> entries, std::optional<int32_t> count = {}) {
        Bytes file = bytesOf("program bytes");
        append(file, packageBytes(entries, count));
        writeBytes(program, file);
    }
    // The folder that holds the work folder keeps only it: nothing was written beside it.
    void expectNothingOutside() {
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_TRUE(entry.path() == work || entry.path() == program) << entry.path();
    }

    TempDir dir;
    fs::path work = dir / "work";
    fs::path program = dir / "Sea.scr";
};

// The six names trace as follows: "../../escape.jpg" becomes escape.jpg and "C:\\dir\\prev.jpg"
// becomes prev.jpg. ".." and "LVC.res" reduce to "", so media three and five are skipped, which
// gives mediaSkipped 2.
TEST_F(SaverPayload, NamesAreReducedToFileNamesInsideTheWorkFolder) {
    const Bytes media = packageBytes(
        {bytesOf("one"), bytesOf("two"), bytesOf("three"), bytesOf("four"), bytesOf("five"), bytesOf("six")});
    writeSaver(
        {lvc("LVImage0.jpg=1\r\n/etc/passwd=0\r\n../x.jpg=1\r\n",
             "[Advance]\r\nPreviewFile=C:\\p\\prev.jpg\r\n"),
         bytesOf("LVImage0.jpg\r\n../../escape.jpg\r\n..\r\nC:\\dir\\prev.jpg\r\nLVC.res\r\n/tmp/abs.wav"),
         media, bytesOf("skin")});
    TLVCProject project;
    const SaverExtraction result = ExtractSaverFiles(project, program, work);
    EXPECT_TRUE(result.payload);
    EXPECT_EQ(result.mediaSkipped, 2);
    EXPECT_EQ(readBytes(work / "LVImage0.jpg"), bytesOf("one"));
    EXPECT_EQ(readBytes(work / "escape.jpg"), bytesOf("two"));
    EXPECT_EQ(readBytes(work / "prev.jpg"), bytesOf("four"));
    EXPECT_EQ(readBytes(work / "abs.wav"), bytesOf("six"));
    EXPECT_EQ(readBytes(work / "LVGUI.lui"), bytesOf("skin"));
    expectNothingOutside();
    // File-list paths are reduced the same way and placed in the work folder, so "/etc/passwd"
    // becomes work/passwd.
    EXPECT_EQ(project.FileList.Files,
              (std::vector<std::string>{(work / "LVImage0.jpg").string(), (work / "passwd").string(),
                                        (work / "x.jpg").string()}));
    EXPECT_EQ(project.Setting.PreviewFile, (work / "prev.jpg").string());

    // DeleteSaverFiles removes only the files it unpacked; a foreign file keeps the folder alive
    // until a later call finds it empty.
    writeBytes(work / "foreign.txt", bytesOf("not ours"));
    DeleteSaverFiles(work);
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1)
        << "only the foreign file";
    fs::remove(work / "foreign.txt");
    DeleteSaverFiles(work);
    EXPECT_FALSE(fs::exists(work));
}

// "." and ".." in the picture list or as the preview picture are refused like such media names: they
// name no file instead of the work folder or the folder above it.
TEST_F(SaverPayload, DotEntriesOfThePackedProjectNameNoFile) {
    // A dot entry keeps its place in the list with an empty path, and its flag is kept: "=1" reads
    // as "TRUE" and "=0" as "FALSE".
    writeSaver({lvc("..=1\r\n.=0\r\nLVC.res=1\r\nLVImage0.jpg=1\r\n", "[Advance]\r\nPreviewFile=..\r\n"),
                bytesOf("LVImage0.jpg"), packageBytes({bytesOf("one")}), bytesOf("skin")});
    TLVCProject project;
    ASSERT_TRUE(ExtractSaverFiles(project, program, work).payload);
    EXPECT_EQ(project.FileList.Files,
              (std::vector<std::string>{"", "", "", (work / "LVImage0.jpg").string()}));
    EXPECT_EQ(project.FileList.Flags, (std::vector<std::string>{"TRUE", "FALSE", "TRUE", "TRUE"}));
    EXPECT_EQ(project.Setting.PreviewFile, "");
}

// Without a usable payload nothing is unpacked and nothing of an earlier run is loaded.
TEST_F(SaverPayload, DamagedPayloadsUnpackNothing) {
    // Each case below produces a program whose payload must be rejected outright.
    const Bytes goodLvc = lvc("LVImage0.jpg=1\r\n");
    const Bytes media = packageBytes({bytesOf("one")});
    const struct {
        const char* name;
        std::function<void(SaverPayload&)> make;
    } cases[] = {
        {"no marker", [](SaverPayload& t) { writeBytes(t.program, bytesOf("just a program")); }},
        {"missing program", [](SaverPayload& t) { fs::remove(t.program); }},
        {"negative count",
         [&](SaverPayload& t) {
             t.writeSaver({goodLvc, bytesOf("LVImage0.jpg"), media, {}}, -1);
         }},
        {"three entries",
         [&](SaverPayload& t) {
             t.writeSaver({goodLvc, bytesOf("LVImage0.jpg"), media});
         }},
        {"marker at the very end",
         [](SaverPayload& t) {
             Bytes b = bytesOf("program");
             append(b, packageMarkerBytes());
             writeBytes(t.program, b);
         }},
    };
    for (const auto& c : cases) {
        // A stale LVC.res from an earlier run sits in the work folder; a rejected payload must not
        // load it.
        writeBytes(work / "LVC.res", lvc("stale.jpg=1\r\n"));
        c.make(*this);
        TLVCProject project;
        // A preset duration shows that the settings are left untouched, not reset.
        project.Setting.Duration = 7;
        const SaverExtraction result = ExtractSaverFiles(project, program, work);
        EXPECT_FALSE(result.payload) << c.name;
        EXPECT_TRUE(project.FileList.Files.empty()) << c.name;
        EXPECT_EQ(project.UISetting.UIFile, "") << c.name;
        EXPECT_EQ(project.Setting.Duration, 7) << c.name;
        EXPECT_FALSE(fs::exists(work / "LVImage0.jpg")) << c.name;
    }
}

// The name list and media package pair by position, and the checks show when a mismatch refuses
// all media and when it only drops the extra entries.
TEST_F(SaverPayload, NameListAndMediaPackageOfDifferentLengths) {
    const Bytes media = packageBytes({bytesOf("one"), bytesOf("two")});
    const struct {
        const char* name;
        Bytes names;
        Bytes media;
        std::vector<std::string> unpacked;
        bool refused = false;
    } cases[] = {
        {"more lines than entries", bytesOf("a.jpg\r\nb.jpg\r\nc.jpg\r\n"), media, {}, true},
        {"fewer lines than entries", bytesOf("a.jpg"), media, {"a.jpg"}},
        {"lines ended by LF or CR", bytesOf("a.jpg\nb.jpg\r"), media, {"a.jpg", "b.jpg"}},
        {"media without a package", bytesOf("a.jpg\r\n"), bytesOf("no package"), {}, true},
        {"entry size past the end",
         bytesOf("a.jpg\r\nb.jpg\r\n"),
         [&] {
             // Cutting two bytes leaves the last entry's size pointing past the end; both names
             // are still unpacked rather than the media being refused.
             Bytes b = media;
             b.resize(b.size() - 2);
             return b;
         }(),
         {"a.jpg", "b.jpg"}},
        // The count is free to claim anything; an entry needs at least its 4-byte size behind it.
        {"count larger than the bytes can hold",
         bytesOf("a.jpg\r\nb.jpg\r\n"),
         packageBytes({bytesOf("one")}, 1000),
         {},
         true},
        {"empty name list", {}, media, {}},
    };
    for (const auto& c : cases) {
        // A fresh work folder per case keeps files from earlier cases out of the existence checks.
        fs::remove_all(work);
        fs::create_directories(work);
        writeSaver({lvc(""), c.names, c.media, bytesOf("skin")});
        TLVCProject project;
        const SaverExtraction result = ExtractSaverFiles(project, program, work);
        EXPECT_TRUE(result.payload) << c.name;
        EXPECT_EQ(result.mediaRefused, c.refused) << c.name;
        // Each of the three names must exist exactly when the case lists it as unpacked.
        for (const std::string name : {"a.jpg", "b.jpg", "c.jpg"}) {
            const bool expected = std::find(c.unpacked.begin(), c.unpacked.end(), name) != c.unpacked.end();
            EXPECT_EQ(fs::exists(work / name), expected) << c.name << ": " << name;
        }
        expectNothingOutside();
    }
}

// The program refuses a payload that is not whole before it unpacks anything.
TEST_F(SaverPayload, IntactOnlyWhenTheFourEntriesLieInsideTheFile) {
    const Bytes goodLvc = lvc("LVImage0.jpg=1\r\n");
    const Bytes media = packageBytes({bytesOf("one")});
    writeSaver({goodLvc, bytesOf("LVImage0.jpg"), media, bytesOf("skin")});
    EXPECT_TRUE(SaverPayloadIntact(program));
    // Dropping one byte leaves the skin entry's declared size past the end of the file.
    Bytes cut = readBytes(program);
    cut.pop_back();
    writeBytes(program, cut);
    EXPECT_FALSE(SaverPayloadIntact(program)) << "the skin runs past the end";
    writeSaver({goodLvc, bytesOf("LVImage0.jpg"), media});
    EXPECT_FALSE(SaverPayloadIntact(program)) << "three entries";
    EXPECT_FALSE(SaverPayloadIntact(dir / "missing.scr"));
    EXPECT_FALSE(SaverPayloadIntact(""));
}

} // namespace
} // namespace lv
