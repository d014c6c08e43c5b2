/*
 * Exercises the file-backed registry, with the fixture pointing LUMIVALE_WINDIR at a fresh
 * temporary folder for each test. The tests check where the store's file lives. They check that
 * key paths and value names match in any letter case and with or without leading or trailing
 * backslashes. They check that values written by one object are read back by another, and which
 * keys exist before anything is written.
 */
#include "platform/system/Registry.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace lv {
namespace {

class RegistryTest : public testing::Test {
  protected:
    // SetUp runs before each test body, so every Registry built in a test finds its file in this
    // test's own folder. TearDown removes the variable so later tests do not inherit it.
    void SetUp() override { ::setenv("LUMIVALE_WINDIR", dir.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("LUMIVALE_WINDIR"); }

    test::TempDir dir;
};

TEST_F(RegistryTest, LivesInTheSettingsFolder) {
    EXPECT_EQ(Registry().path(), dir / "registry.ini");
}

TEST_F(RegistryTest, ValuesComeBackExactlyUnderAnySpellingOfTheKey) {
    Registry writer;
    writer.writeString(RegistryRoot::CurrentUser, "\\Control Panel\\desktop", "TileWallpaper", "0");
    writer.writeString(RegistryRoot::CurrentUser, Registry::kDesktopKey, "Wallpaper", " \"/p/a b.bmp\" ");
    writer.writeString(RegistryRoot::ClassesRoot, "\\.lvi\\shell\\open\\command", "", "/opt/LVStudio \"%1\"");

    const Registry reader; // a separate object sees what reached the file
    // The key is written with a leading backslash and mixed case but read with a trailing
    // backslash and other case. The value name is also read in lower case.
    EXPECT_EQ(reader.readString(RegistryRoot::CurrentUser, "control panel\\DESKTOP\\", "tilewallpaper"), "0");
    EXPECT_EQ(reader.readString(RegistryRoot::CurrentUser, Registry::kDesktopKey, "Wallpaper"),
              " \"/p/a b.bmp\" ");
    EXPECT_EQ(reader.readString(RegistryRoot::ClassesRoot, ".lvi\\shell\\open\\command", ""),
              "/opt/LVStudio \"%1\"");
    // The same key under another root is not found.
    EXPECT_EQ(reader.readString(RegistryRoot::CurrentUser, ".lvi\\shell\\open\\command", ""), std::nullopt);
    // The stored text "0" reads as the integer 0, so the fallback 7 is not used.
    EXPECT_EQ(reader.readInteger(RegistryRoot::CurrentUser, Registry::kDesktopKey, "TileWallpaper", 7), 0);
}

TEST_F(RegistryTest, OnlyTheDesktopKeyExistsBeforeAnyWrite) {
    Registry registry;
    EXPECT_TRUE(registry.keyExists(RegistryRoot::CurrentUser, "\\Control Panel\\Desktop"));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, "Control Panel\\Desktop"));
    EXPECT_FALSE(registry.keyExists(RegistryRoot::ClassesRoot, ".lvi"));
    EXPECT_EQ(
        registry.readInteger(RegistryRoot::CurrentUser, Registry::kDesktopKey, "ScreenSaveUsePassword", 0),
        0);
    // Queries alone leave no file on disk.
    EXPECT_FALSE(std::filesystem::exists(registry.path()));
    registry.writeString(RegistryRoot::ClassesRoot, ".lvi", "", "x");
    EXPECT_TRUE(registry.keyExists(RegistryRoot::ClassesRoot, ".LVI"));
}

} // namespace
} // namespace lv
