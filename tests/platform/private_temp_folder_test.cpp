// The private temporary folder when another user took its predictable name in /tmp first.

#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// Three things another user could leave at the predictable name.
enum class Plant { LinkToOtherFolder, ForeignFolder, PlainFile };

class PlantedTempFolder : public ::testing::TestWithParam<Plant> {};

TEST_P(PlantedTempFolder, IsLeftAloneAndAFreshPrivateFolderServesInstead) {
    TempDir tmp;
    // With XDG_RUNTIME_DIR unset, the folder is made under TMPDIR, which points at the test's own
    // folder; ScopedEnv restores both variables when it goes out of scope.
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnv tmpdir("TMPDIR", tmp.path().string());
    // The predictable name is a fixed prefix followed by the real user id.
    const std::string usual = "lumivale-" + std::to_string(::getuid());
    const fs::path planted = tmp / usual;
    switch (GetParam()) {
    case Plant::LinkToOtherFolder:
        fs::create_directories(tmp / "elsewhere");
        fs::create_directory_symlink(tmp / "elsewhere", planted);
        break;
    case Plant::ForeignFolder:
        if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder that belongs to another user";
        fs::create_directories(planted);
        ASSERT_EQ(::chown(planted.c_str(), 4321, 4321), 0);
        break;
    case Plant::PlainFile:
        writeBytes(planted, {'x'});
        break;
    }
    // symlink_status records what was planted without following a link, so the end of the test can
    // check it was left as it was.
    const auto before = fs::symlink_status(planted).type();

    const fs::path folder = privateTempFolder();
    EXPECT_EQ(folder.parent_path(), tmp.path());
    // rfind at position 0 tests for a prefix: the fallback is the usual name followed by "-" and
    // more.
    EXPECT_EQ(folder.filename().string().rfind(usual + "-", 0), 0u) << folder;
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    // The fallback folder belongs to the user and is open to no one else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A second call must return the same fallback path.
    EXPECT_EQ(privateTempFolder(), folder) << "the process keeps its fallback";
    EXPECT_EQ(fs::symlink_status(planted).type(), before);
    if (GetParam() == Plant::LinkToOtherFolder) {
        // Nothing was written through the planted link.
        EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));
    }
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedTempFolder,
                         ::testing::Values(Plant::LinkToOtherFolder, Plant::ForeignFolder, Plant::PlainFile));

TEST(PrivateTempFolderTest, ThrowsWhenNoPrivateFolderCanBeMade) {
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    // The parent folder named in TMPDIR does not exist, so no private folder can be made.
    const ScopedEnv tmpdir("TMPDIR", "/nonexistent-lumivale-parent/tmp");
    EXPECT_THROW(privateTempFolder(), IoError);
}

} // namespace
} // namespace lv::test
