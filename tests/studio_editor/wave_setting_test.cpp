// Named wave settings in WaveSetting.ini: the file's texts, letter case and conversion errors.

#include "platform/core/Errors.h"
#include "platform/system/ProfileFile.h"
#include "studio/editor/WaveSettingManager.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(WaveSettingManager, WritesNineKeysAndReadsThemBack) {
    TempDir dir;
    TWaveSettingManager manager(dir / "WaveSetting.ini");
    TWaveParam wave = kDefaultWaveParam; // Vertical on, Horizontal off
    wave.Distortion = 7;
    manager.SaveSetting("Lake", wave);
    const ProfileFile file(dir / "WaveSetting.ini");
    EXPECT_EQ(file.readString("Lake", "Param1", ""), "TRUE");
    EXPECT_EQ(file.readString("Lake", "Param3", ""), "FALSE");
    EXPECT_EQ(file.readString("Lake", "Param4", ""), "360");
    EXPECT_EQ(file.keys("Lake").size(), 9u);
    TWaveParam back{};
    back.Reserved = 5;
    manager.LoadSetting("LAKE", back); // names compare without regard to case
    wave.Reserved = 5;                 // never read nor written
    EXPECT_EQ(back, wave);
}

TEST(WaveSettingManager, BooleansAreTrueOnlyForTrueInAnyCaseAndBadNumbersFail) {
    TempDir dir;
    std::ofstream(dir / "WaveSetting.ini") << "[Hand]\r\nParam1=yes\r\nParam2=true\r\nParam3=TrUe\r\n"
                                              "Param4=300\r\nParam5=abc\r\nParam6=9\r\n";
    TWaveSettingManager manager(dir / "WaveSetting.ini");
    TWaveParam wave = kDefaultWaveParam;
    try {
        manager.LoadSetting("hand", wave);
        FAIL() << "a non-number loaded";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
    // The fields before the bad key took their new values; those after it kept theirs.
    EXPECT_EQ(wave.Vertical, 0);
    EXPECT_EQ(wave.Perspective, 1);
    EXPECT_EQ(wave.Horizontal, 1);
    EXPECT_EQ(wave.Ripple, 300);
    EXPECT_EQ(wave.Frequency, kDefaultWaveParam.Frequency);
}

TEST(WaveSettingManager, ListAddDeleteAndTheSeededUserFile) {
    TempDir dir;
    std::filesystem::create_directories(dir / "program");
    std::ofstream(dir / "program" / "WaveSetting.ini") << "[Calm Lake]\r\nParam1=TRUE\r\n";
    const auto file = TWaveSettingManager::UserFile(dir / "settings", dir / "program");
    EXPECT_EQ(file, dir / "settings" / "WaveSetting.ini");
    TWaveSettingManager manager(file);
    manager.SaveSetting("Storm", kDefaultWaveParam);
    manager.SaveSetting("storm", kDefaultWaveParam); // the same setting
    EXPECT_EQ(manager.ListSettings(), (std::vector<std::string>{"Calm Lake", "Storm"}));
    manager.DeleteSetting("CALM LAKE");
    EXPECT_EQ(manager.ListSettings(), (std::vector<std::string>{"Storm"}));
    // The user's file is the one written; the shipped copy is not touched and not copied again.
    EXPECT_TRUE(ProfileFile(dir / "program" / "WaveSetting.ini").read().hasSection("Calm Lake"));
    TWaveSettingManager::UserFile(dir / "settings", dir / "program");
    EXPECT_FALSE(manager.Exists("Calm Lake"));
}

} // namespace
} // namespace lv::test
