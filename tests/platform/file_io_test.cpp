// Atomic saves: what a save keeps of the file it replaces (links, permissions, owner) and what it
// refuses to replace.

#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Views the text's bytes as uint8_t; the default policy follows links and writes into their
// target.
void save(const fs::path& path, std::string_view text, LinkPolicy links = LinkPolicy::WriteTarget) {
    writeFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), links);
}

// lstat looks at a link itself, not at what it names; if it fails, the test is marked failed and a
// zeroed struct comes back.
struct stat statOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Nothing but the files a test made may remain: no temporary file survives a save or a refusal.
void expectOnly(const fs::path& folder, std::initializer_list<std::string> names) {
    // directory_iterator lists entries in no set order, so both lists are sorted before comparing;
    // a leftover temporary shows as an extra name.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected(names);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST(AtomicFileWriterTest, SavesThroughLinksIntoTheirTargetAndKeepsTheLinks) {
    TempDir dir;
    fs::create_directories(dir / "dotfiles");
    writeBytes(dir / "dotfiles/real.ini", {'o', 'l', 'd'});
    // The relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("dotfiles/real.ini", dir / "hop.ini"); // relative, resolved from its own folder
    fs::create_symlink(dir / "hop.ini", dir / "link.ini");    // a chain of two
    // A dangling link whose target does not exist yet; the save creates that target inside
    // dotfiles.
    fs::create_symlink("dotfiles/new.ini", dir / "dangling.ini");

    save(dir / "link.ini", "new");
    save(dir / "dangling.ini", "made");

    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "hop.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.ini"));
    EXPECT_EQ(readText(dir / "dotfiles/real.ini"), "new");
    EXPECT_EQ(readText(dir / "dotfiles/new.ini"), "made");
    expectOnly(dir.path(), {"dotfiles", "hop.ini", "link.ini", "dangling.ini"});
    expectOnly(dir / "dotfiles", {"real.ini", "new.ini"});
}

TEST(AtomicFileWriterTest, UnpackedFilesReplaceALinkInsteadOfWritingThroughIt) {
    TempDir dir;
    writeBytes(dir / "victim", {'v'});
    // With ReplaceLink the link itself becomes a regular file, and the file it pointed at keeps
    // "v".
    fs::create_symlink(dir / "victim", dir / "LVC.res");
    save(dir / "LVC.res", "unpacked", LinkPolicy::ReplaceLink);
    EXPECT_FALSE(fs::is_symlink(dir / "LVC.res"));
    EXPECT_EQ(readText(dir / "LVC.res"), "unpacked");
    EXPECT_EQ(readText(dir / "victim"), "v");
}

TEST(AtomicFileWriterTest, KeepsPermissionBitsWithoutSetIdBits) {
    TempDir dir;
    const fs::path file = dir / "show.lvp";
    writeBytes(file, {'x'});
    // 06751 adds set-user-id and set-group-id to rwxr-x--x; after a save through the link the mode
    // is 0751, with the permission bits kept and both set-id bits gone.
    ASSERT_EQ(::chmod(file.c_str(), 06751), 0);
    fs::create_symlink(file, dir / "link.lvp");
    save(dir / "link.lvp", "y");
    EXPECT_EQ(statOf(file).st_mode & 07777, 0751u);
}

TEST(AtomicFileWriterTest, RefusesToSaveOverAFolderOrADevice) {
    TempDir dir;
    fs::create_directories(dir / "folder");
    fs::create_symlink(dir / "folder", dir / "to-folder.ini");
    // /dev/null is a character device. The loop saves to a folder directly, and to a folder and to
    // that device through links.
    fs::create_symlink("/dev/null", dir / "to-device.ini");
    for (const char* name : {"folder", "to-folder.ini", "to-device.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(save(dir / name, "data"), IoError);
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-folder.ini"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Besides throwing, each refusal replaced nothing and left no temporary.
    expectOnly(dir.path(), {"folder", "to-folder.ini", "to-device.ini"});
}

TEST(AtomicFileWriterTest, KeepsOwnerAndGroupWhereTheProcessMay) {
    // Only root may hand a file to other user and group ids.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    const fs::path file = dir / "Lumivale.ini";
    writeBytes(file, {'x'});
    ASSERT_EQ(::chown(file.c_str(), 1234, 1235), 0);
    save(file, "y");
    EXPECT_EQ(statOf(file).st_uid, 1234u);
    EXPECT_EQ(statOf(file).st_gid, 1235u);
}

TEST(AtomicFileWriterTest, SavesAFileWhoseNameTakesTheWholeAllowedLength) {
    TempDir dir;
    // 255 bytes is a common name limit, so a temporary named by adding to this name would not fit;
    // both saves must still succeed.
    const fs::path file = dir / std::string(255, 'n');
    save(file, "first");
    save(file, "second");
    EXPECT_EQ(readText(file), "second");
    expectOnly(dir.path(), {std::string(255, 'n')});
}

TEST(AtomicFileWriterTest, WithoutCommitTheOldFileStaysWhole) {
    TempDir dir;
    writeBytes(dir / "a", {'o', 'l', 'd'});
    {
        // The writer is destroyed without commit, so the bytes written through it are discarded.
        AtomicFileWriter writer(dir / "a");
        writer.write(std::string_view("new"));
    }
    EXPECT_EQ(readText(dir / "a"), "old");
    expectOnly(dir.path(), {"a"});
}

} // namespace
} // namespace lv::test
