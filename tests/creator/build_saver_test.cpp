// The saver builder: the layout of a built screensaver, its name list, packed project and warnings,
// its unpacking by the runtime, and the failures that must leave an earlier build whole.

#include "creator/BuildChecks.h"
#include "creator/BuildFixture.h"
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "saver/OwnIcon.h"
#include "saver/SaverFiles.h"

#include <algorithm>
#include <grp.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace lv {
namespace {

using namespace lv::test;

// Returns the file's bytes unchanged as a string, so expected "\r\n" line ends compare exactly.
std::string text(const fs::path& path) {
    const Bytes bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// The entries of the package in a file, extracted into numbered files of a folder.
std::vector<Bytes> entriesOf(const fs::path& file, const fs::path& into, size_t count) {
    // Each entry is written to "entryN" in the given folder. count must match the package's entry
    // count, and complete is expected to be true.
    std::vector<fs::path> names;
    for (size_t i = 0; i < count; ++i) names.push_back(into / ("entry" + std::to_string(i)));
    EXPECT_TRUE(ExtractPackage(file, names).complete);
    std::vector<Bytes> entries;
    for (const fs::path& name : names) entries.push_back(readBytes(name));
    return entries;
}

// Every build here uses the fixture's template, its Default.ico and its folders, and targets
// out/Sea.scr.
class BuildSaverTest : public BuildFixture {
  protected:
    // The progress callback records each (maximum, position) pair, but only when steps is given.
    BuildResult build(const TLVCProject& project, std::vector<std::pair<int, int>>* steps = nullptr) {
        return BuildFromProject(project, root / "out", "Sea.scr", creator / "images" / "Default.ico", folders,
                                [&](int maximum, int position) {
                                    if (steps) steps->emplace_back(maximum, position);
                                });
    }
    fs::path target() const { return root / "out" / "Sea.scr"; }
};

// Seven pictures are listed, one of them missing. w1 and w2 name the same sound, w3 has none and
// w4 takes the studio's default. The music list has a missing file between two real ones.
TEST_F(BuildSaverTest, BuildsTheDocumentedLayoutAndUnpacksItBack) {
    writeBytes(studio / "Sounds" / "rain.wav", bytesOf("RIFF rain"));
    TLVCProject project;
    project.FileList.Add((root / "media" / "missing.jpg").string(), "TRUE");
    project.FileList.Add(media("a.jpg", "jpeg a").string(), "TRUE");
    project.FileList.Add(waterProject("w1.lvp", "rain.wav").string(), "FALSE");
    project.FileList.Add(media("B.JPG", "jpeg B").string(), "TRUE");
    project.FileList.Add(waterProject("w2.LVP", "RAIN.WAV").string(), "TRUE"); // the same file, found by name
    project.FileList.Add(waterProject("w3.lvp", TProject::kNoSound).string(), "FALSE");
    project.FileList.Add(waterProject("w4.lvp", "").string(), "TRUE"); // the studio's default sound
    const std::string gone = (root / "media" / "gone.mp3").string();
    project.Setting.MusicFile =
        media("m1.mp3", "music 1").string() + ";" + gone + ";" + media("m2.wav", "music 2").string();
    project.Setting.PreviewFile = media("prev.jpg", "preview").string();
    project.Setting.BuildFileName = "/kept/Sea.scr";
    project.UISetting.UIFile = media("skin.lui", "object MainWindow: TLVForm end").string();

    std::vector<std::pair<int, int>> steps;
    const BuildResult result = build(project, &steps);
    ASSERT_TRUE(result.succeeded) << result.message;

    const std::string rain = (studio / "Sounds" / "rain.wav").string();
    const std::string fallback = (studio / "Sounds" / "Default.wav").string();
    EXPECT_EQ(result.message, "File Sea.scr succesfully created with 2 warnings.");
    EXPECT_EQ(text(creator / "Warnings.txt"), "Images : File '" + (root / "media" / "missing.jpg").string() +
                                                  "' not found.\r\nMusic : File '" + gone +
                                                  "' not found.\r\n");

    // The gauge runs from 0 by single steps to pictures + 12 of a maximum of pictures + 13.
    ASSERT_EQ(steps.size(), 20u);
    // With 7 listed pictures the maximum is 7 + 13 = 20, and positions run from 0 to 7 + 12 = 19.
    // The missing picture still counts.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(steps[static_cast<size_t>(i)], std::make_pair(20, i));

    // The template's bytes with the icon in its slot, then the package of four entries.
    const Bytes built = readBytes(target());
    // The template's head is 18 bytes ("\x7F" plus 17 characters), so the icon slot starts at
    // offset 18.
    const Bytes original = templateBytes();
    const size_t slotAt = 18;
    ASSERT_GT(built.size(), original.size());
    // The head and the first 16 bytes of the slot must match the template.
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + slotAt + 16, built.begin()));
    EXPECT_EQ(iconFromSlot(std::span(built).subspan(slotAt, kIconSlotSize)), iconBytes(7));
    // The template's last 13 bytes end at the same offset in the built file, so the slot kept its
    // size and the package follows the template.
    EXPECT_TRUE(std::equal(original.end() - 13, original.end(),
                           built.begin() + static_cast<long>(original.size()) - 13));
    const PackageLocation location = FindPackage(target());
    // The package is found 13 bytes past the end of the template bytes, and it holds four entries:
    // project, name list, media package and UI file.
    EXPECT_EQ(location.position, static_cast<int64_t>(original.size()) + 13);
    EXPECT_EQ(location.count, 4);

    fs::create_directories(root / "entries");
    const std::vector<Bytes> entries = entriesOf(target(), root / "entries", 4);
    const std::string media = (root / "media").string();
    // Pictures and music get LVImageN and LVMusicN names that keep their extension's case. Sounds
    // and the preview keep their full source path. w2's "RAIN.WAV" resolves to rain.wav, so that
    // file is listed once, and w3 adds no sound. That makes 11 media.
    EXPECT_EQ(
        std::string(entries[1].begin(), entries[1].end()),
        "LVImage0.jpg\r\nLVImage1.lvp\r\nLVImage2.JPG\r\nLVImage3.LVP\r\nLVImage4.lvp\r\nLVImage5.lvp\r\n" +
            rain + "\r\n" + fallback + "\r\nLVMusic0.mp3\r\nLVMusic1.wav\r\n" + media + "/prev.jpg\r\n");
    EXPECT_EQ(entries[3], readBytes(project.UISetting.UIFile));
    fs::create_directories(root / "media-entries");
    // Entry 2 is itself a package, holding the 11 media in the name list's order.
    const std::vector<Bytes> packedMedia = entriesOf(root / "entries" / "entry2", root / "media-entries", 11);
    const std::vector<fs::path> sources{media + "/a.jpg",
                                        media + "/w1.lvp",
                                        media + "/B.JPG",
                                        media + "/w2.LVP",
                                        media + "/w3.lvp",
                                        media + "/w4.lvp",
                                        rain,
                                        fallback,
                                        media + "/m1.mp3",
                                        media + "/m2.wav",
                                        media + "/prev.jpg"};
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(packedMedia[i], readBytes(sources[i])) << sources[i];

    // In the packed project, pictures and music carry their packed names and flags; the preview
    // and UI paths stay as the user gave them. The music list keeps a trailing ";".
    TLVCProject packed;
    packed.LoadFromFile(root / "entries" / "entry0");
    EXPECT_EQ(packed.FileList.Files,
              (std::vector<std::string>{"LVImage0.jpg", "LVImage1.lvp", "LVImage2.JPG", "LVImage3.LVP",
                                        "LVImage4.lvp", "LVImage5.lvp"}));
    EXPECT_EQ(packed.FileList.Flags,
              (std::vector<std::string>{"TRUE", "FALSE", "TRUE", "TRUE", "FALSE", "TRUE"}));
    EXPECT_EQ(packed.Setting.MusicFile, "LVMusic0.mp3;LVMusic1.wav;");
    EXPECT_EQ(packed.Setting.PreviewFile, project.Setting.PreviewFile);
    EXPECT_EQ(packed.Setting.BuildFileName, "/kept/Sea.scr");
    EXPECT_EQ(packed.UISetting.UIFile, project.UISetting.UIFile);

    // Nothing temporary stays behind.
    for (const char* name : {"LVCreator.tmp", "TempPrj.lvc"})
        EXPECT_FALSE(fs::exists(creator / name)) << name;
    // The work folder is left empty, and out holds only Sea.scr.
    EXPECT_TRUE(fs::is_empty(root / "work"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator()), 1);

    // The runtime gets every file back under its packed name.
    const fs::path unpack = root / "unpack";
    fs::create_directories(unpack);
    TLVCProject runtime;
    // On unpacking, pictures become full paths in the unpack folder, sounds and the preview go
    // under their file names, and music keeps its packed names. The UI file becomes LVGUI.lui.
    const SaverExtraction extraction = ExtractSaverFiles(runtime, target(), unpack);
    EXPECT_TRUE(extraction.payload);
    EXPECT_EQ(extraction.mediaWritten, 11);
    const std::vector<std::string> unpackedNames{
        "LVImage0.jpg", "LVImage1.lvp", "LVImage2.JPG", "LVImage3.LVP", "LVImage4.lvp", "LVImage5.lvp",
        "rain.wav",     "Default.wav",  "LVMusic0.mp3", "LVMusic1.wav", "prev.jpg"};
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(readBytes(unpack / unpackedNames[i]), readBytes(sources[i])) << unpackedNames[i];
    EXPECT_EQ(readBytes(unpack / "LVGUI.lui"), entries[3]);
    EXPECT_EQ(runtime.FileList.Files[2], (unpack / "LVImage2.JPG").string());
    EXPECT_EQ(runtime.Setting.PreviewFile, (unpack / "prev.jpg").string());
    EXPECT_EQ(runtime.Setting.MusicFile, "LVMusic0.mp3;LVMusic1.wav;");
    EXPECT_EQ(runtime.UISetting.UIFile, (unpack / "LVGUI.lui").string());

    // DeleteSaverFiles removes the unpack folder itself, not only its contents.
    DeleteSaverFiles(unpack);
    EXPECT_FALSE(fs::exists(unpack));
}

// Default.wav is removed, so the lost project's sound has no fallback either. The warning then
// names the creator folder's default sound path.
TEST_F(BuildSaverTest, MissingMediaBecomeWarningsAndTheBuildGoesOn) {
    fs::remove(studio / "Sounds" / "Default.wav"); // no sound anywhere
    fs::create_directories(root / "media" / "other");
    writeBytes(root / "media" / "other" / "x.wav", bytesOf("other x"));
    const std::string x1 = media("x.wav", "first x").string();
    TLVCProject project;
    project.FileList.Add((root / "media" / "gone.jpg").string());
    const std::string lost = waterProject("lost.lvp", "/nowhere/lost.wav").string();
    project.FileList.Add(lost);
    project.FileList.Add(waterProject("x1.lvp", x1).string());
    project.FileList.Add(waterProject("x2.lvp", (root / "media" / "other" / "x.wav").string()).string());
    // "a;;" gives two warnings, for 'a' and for the empty name between the semicolons. The part
    // after the last ";" is not counted. That makes five warnings in all.
    project.Setting.MusicFile = "a;;";
    project.Setting.PreviewFile = "/nowhere/prev.jpg";
    project.UISetting.UIFile = media("skin.lui", "skin").string();
    const BuildResult result = build(project);
    ASSERT_TRUE(result.succeeded) << result.message;
    EXPECT_EQ(text(creator / "Warnings.txt"),
              "Images : File '" + (root / "media" / "gone.jpg").string() + "' not found.\r\n" +
                  "Sound : File '" + (creator / "sounds" / "default.wav").string() + "' that is used by '" +
                  lost +
                  "' not found.\r\nMusic : File 'a' not found.\r\nMusic : File '' not found.\r\n"
                  "Settings-Preview : File '/nowhere/prev.jpg' not found.\r\n");
    EXPECT_EQ(result.warnings, 5);

    fs::create_directories(root / "entries");
    const std::vector<Bytes> entries = entriesOf(target(), root / "entries", 4);
    // Two sounds of one name from different folders are both packed; unpacking keeps the later.
    EXPECT_EQ(std::string(entries[1].begin(), entries[1].end()),
              "LVImage0.lvp\r\nLVImage1.lvp\r\nLVImage2.lvp\r\n" + x1 + "\r\n" +
                  (root / "media" / "other" / "x.wav").string() + "\r\n");
    TLVCProject packed;
    packed.LoadFromFile(root / "entries" / "entry0");
    // With no music found and the preview missing, both fields end up empty in the packed project.
    EXPECT_EQ(packed.Setting.PreviewFile, "") << "a missing preview picture is emptied";
    EXPECT_EQ(packed.Setting.MusicFile, "");
}

TEST_F(BuildSaverTest, NoWarningsRemovesAnOldWarningsFile) {
    writeBytes(creator / "Warnings.txt", bytesOf("old\r\nold\r\n"));
    // With no pictures the build succeeds with 0 warnings. The old Warnings.txt is deleted, and
    // entry 2 is an empty package.
    TLVCProject project; // every picture missing is the same as none: an empty media package
    project.UISetting.UIFile = media("skin.lui", "skin").string();
    const BuildResult result = build(project);
    EXPECT_EQ(result.message, "File Sea.scr succesfully created with 0 warnings.");
    EXPECT_FALSE(fs::exists(creator / "Warnings.txt"));
    fs::create_directories(root / "entries");
    EXPECT_EQ(entriesOf(target(), root / "entries", 4)[2], packageBytes({}));
}

// A failed build reports the reason after "Build … failed." and leaves the earlier screensaver, the
// earlier warnings and no temporary file behind.
TEST_F(BuildSaverTest, FailuresKeepTheEarlierScreensaver) {
    // Both builds below fail: the first because the UI file is missing, the second because the
    // template is missing. Each message begins with "Build Sea.scr failed.\n".
    writeBytes(target(), bytesOf("earlier build"));
    writeBytes(creator / "Warnings.txt", bytesOf("earlier warning\r\n"));
    TLVCProject project;
    project.FileList.Add(media("a.jpg", "jpeg").string());
    project.UISetting.UIFile = (root / "media" / "no-skin.lui").string();

    const BuildResult noSkin = build(project);
    EXPECT_FALSE(noSkin.succeeded);
    EXPECT_TRUE(noSkin.message.starts_with("Build Sea.scr failed.\n")) << noSkin.message;
    EXPECT_NE(noSkin.message.find("no-skin.lui"), std::string::npos) << noSkin.message;

    fs::remove(creator / "LVCreatorPro.dat");
    const BuildResult noTemplate = build(project);
    EXPECT_EQ(noTemplate.message, "Build Sea.scr failed.\nFile LVCreatorPro.dat not found.");
    // The second failure reports 0 warnings, since the template check stops it before any media
    // are read.
    EXPECT_EQ(noTemplate.warnings, 0) << "the first failure deleted the earlier warnings file";

    EXPECT_EQ(readBytes(target()), bytesOf("earlier build"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(root / "work"));
    for (const char* name : {"LVCreator.tmp", "TempPrj.lvc"})
        EXPECT_FALSE(fs::exists(creator / name)) << name;
}

// Links planted at the names of the build's own files, in the creator folder and in the work folder,
// are never written through: the build creates its files anew.
TEST_F(BuildSaverTest, PlantedLinksAreNeverWrittenThrough) {
    // There are eight links, one at each name the build uses in the creator and work folders, each
    // pointing to a file holding "victim".
    const fs::path names[] = {creator / "LVCreator.tmp",     creator / "TempPrj.lvc",
                              creator / "Warnings.txt",      root / "work" / "LVCreator.tmp",
                              root / "work" / "TempPrj.lvc", root / "work" / "LVC.res",
                              root / "work" / "LVFiles.res", root / "work" / "LVFilenames.res"};
    fs::create_directories(root / "victims");
    for (size_t i = 0; i < std::size(names); ++i) {
        const fs::path victim = root / "victims" / std::to_string(i);
        writeBytes(victim, bytesOf("victim"));
        fs::create_symlink(victim, names[i]);
    }
    TLVCProject project;
    project.FileList.Add((root / "media" / "gone.jpg").string()); // one warning
    project.UISetting.UIFile = media("skin.lui", "skin").string();
    const BuildResult result = build(project);
    ASSERT_TRUE(result.succeeded) << result.message;
    // No victim file is changed.
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(readBytes(root / "victims" / std::to_string(i)), bytesOf("victim")) << names[i];
    // The temporary files are not made in the creator folder, so those links stay. Warnings.txt is
    // replaced by a real file because there is one warning.
    EXPECT_TRUE(fs::is_symlink(creator / "LVCreator.tmp")) << "the creator folder is not the build's";
    EXPECT_TRUE(fs::is_symlink(creator / "TempPrj.lvc"));
    EXPECT_FALSE(fs::is_symlink(creator / "Warnings.txt"));
    EXPECT_EQ(result.warnings, 1);
    // The work folder ends empty, including the links planted there.
    EXPECT_TRUE(fs::is_empty(root / "work"));
}

// An installed creator: its folder belongs to root and is not writable by the user who builds. The
// build still works, and Warnings.txt goes to the user's settings folder.
TEST_F(BuildSaverTest, BuildsFromACreatorFolderTheUserCannotWrite) {
    fs::create_directories(root / "settings");
    const ScopedEnv settings("LUMIVALE_WINDIR", (root / "settings").string());
    TLVCProject project;
    project.FileList.Add((root / "media" / "gone.jpg").string());
    project.FileList.Add(media("a.jpg", "jpeg").string());
    project.UISetting.UIFile = media("skin.lui", "skin").string();
    const auto before = readBytes(creator / "LVCreatorPro.dat");
    auto buildAsUser = [&] {
        const BuildResult result = build(project);
        return result.succeeded && result.warnings == 1;
    };
    if (::geteuid() != 0) {
        // Owner write is taken away only for the build and given back after, since a non-root user
        // needs write permission on a folder to delete its entries when the fixture cleans up.
        fs::permissions(creator, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_TRUE(buildAsUser());
        fs::permissions(creator, fs::perms::owner_write, fs::perm_options::add);
    } else {
        // Root may write anywhere: build in a child that has become an ordinary user.
        constexpr uid_t kNobody = 65534;
        // The child user needs read and execute on the fixture root to reach the folders. It owns
        // every folder it writes: run for XDG_RUNTIME_DIR, work, out, settings and media.
        fs::permissions(root.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        for (const char* owned : {"run", "work", "out", "settings", "media"})
            ASSERT_EQ(::chown((root / owned).c_str(), kNobody, kNobody), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Groups, then gid, then uid are dropped in that order, because once the uid is
            // dropped the process can no longer change its groups or gid.
            const bool dropped =
                ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
            ::_exit(dropped && buildAsUser() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child reports success through its exit status. _exit skips atexit handlers and the
        // test framework's teardown in the child.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(text(root / "settings" / "Warnings.txt"),
              "Images : File '" + (root / "media" / "gone.jpg").string() + "' not found.\r\n");
    EXPECT_TRUE(fs::exists(target()));
    EXPECT_EQ(readBytes(creator / "LVCreatorPro.dat"), before);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(creator))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // The creator folder ends with only the template and the images folder. No warnings or
    // temporary files land there.
    EXPECT_EQ(left, (std::vector<std::string>{"LVCreatorPro.dat", "images"}));
}

TEST_F(BuildSaverTest, IconIsWrittenIntoTheSlotOnlyWhenUsable) {
    const Bytes original = templateBytes();
    const size_t slotAt = 18;
    Bytes tooLarge = iconBytes(1);
    tooLarge.resize(kIconSlotCapacity + 1);
    Bytes withMarker = iconBytes(2);
    append(withMarker, packageMarkerBytes());
    // Only a readable icon that fits the slot capacity and does not contain the package marker is
    // written. The other four cases must leave the program untouched.
    const struct {
        const char* name;
        std::optional<Bytes> icon;
        bool set;
    } cases[] = {{"good icon", iconBytes(9), true},
                 {"missing file", std::nullopt, false},
                 {"not an icon", bytesOf("GIF89a..."), false},
                 {"too large", tooLarge, false},
                 {"holds the package marker", withMarker, false}};
    for (const auto& c : cases) {
        // The program is rewritten from the template and the icon file is removed before each
        // case, so every case starts the same.
        const fs::path program = root / "program", icon = root / "icon.ico";
        writeBytes(program, original);
        fs::remove(icon);
        if (c.icon) writeBytes(icon, *c.icon);
        EXPECT_EQ(SetProgramIcon(program, icon), c.set) << c.name;
        const Bytes after = readBytes(program);
        // The file size never changes, because the icon only ever replaces bytes inside the slot.
        ASSERT_EQ(after.size(), original.size()) << c.name;
        if (!c.set) {
            EXPECT_EQ(after, original) << c.name;
            continue;
        }
        EXPECT_EQ(iconFromSlot(std::span(after).subspan(slotAt, kIconSlotSize)), *c.icon);
        // Copying the template's slot bytes back must give the template again, which shows that
        // only the slot was changed.
        Bytes outside = after;
        std::copy(original.begin() + slotAt, original.begin() + slotAt + kIconSlotSize,
                  outside.begin() + slotAt);
        EXPECT_EQ(outside, original) << "bytes outside the slot";
    }
    const fs::path noSlot = root / "noslot";
    // Only the first 1000 bytes are kept, so no complete slot is left, and the icon is refused.
    writeBytes(noSlot, Bytes(original.begin(), original.begin() + 1000)); // cut slot
    writeBytes(root / "icon.ico", iconBytes(3));
    EXPECT_FALSE(SetProgramIcon(noSlot, root / "icon.ico"));
}

// The slot marker is built at run time, so the one copy of it in a program is its slot.
TEST(IconSlot, ProgramCarriesItsSlotMarkerOnce) {
    // The test program's own slot is empty.
    EXPECT_TRUE(ownProgramIcon().empty());
    const Bytes self = readBytes("/proc/self/exe");
    const auto marker = iconSlotMarker();
    size_t count = 0;
    // memmem is searched again from one byte past each hit, so overlapping copies also count. The
    // loop stops when memmem finds nothing.
    for (const uint8_t* at = self.data();
         const void* hit =
             ::memmem(at, static_cast<size_t>(self.data() + self.size() - at), marker.data(), marker.size());
         at = static_cast<const uint8_t*>(hit) + 1)
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST(BuildButton, ChecksInOrderWithTheDocumentedMessages) {
    TempDir dir;
    writeBytes(dir / "skin.lui", bytesOf("skin"));
    const std::string folder = dir.path().string(), skin = (dir / "skin.lui").string();
    const struct {
        std::string directory, fileName, uiFile;
        std::optional<std::string> message;
    } cases[] = {
        {"", "a.scr", skin, "Directory doesn't exist."},
        {folder + "/none", "a.scr", skin, "Directory doesn't exist."},
        {folder, "", "", "You have not specified the file name"},
        {folder, "a.scr", "",
         "You have not selected a GUI file.\nYou can select a GUI file in User Interface page!"},
        {folder, "a", folder + "/x.lui",
         "GUI file '" + folder + "/x.lui' not found.\nPlease configure it in User Interface page!"},
        {folder, "a", skin, std::nullopt},
    };
    // Checks stop at the first failing check: directory, then file name, then whether a UI file is
    // chosen, then whether it exists. The case with an empty file name and an empty UI file gets
    // the file-name message. A name without ".scr", such as "a", passes.
    for (const auto& c : cases) {
        const BuildCheck check = checkBuildButton(c.directory, c.fileName, c.uiFile);
        EXPECT_EQ(check.message, c.message) << c.directory << " " << c.fileName;
    }
    // The directory is returned with exactly one trailing "/", whether or not one was given.
    EXPECT_EQ(checkBuildButton(folder, "a", skin).directory, folder + "/");
    EXPECT_EQ(checkBuildButton(folder + "/", "a", skin).directory, folder + "/");
}

} // namespace
} // namespace lv
