// Saving the area speeds alone into a project file, and refusing files that are not projects.

#include "formats/ProjectSpeeds.h"
#include "support/TestSupport.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace lv::test {
namespace {

void putInt(std::vector<uint8_t>& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// The signature, a title "T", an empty description and thumbnail, then `areas` records whose every
// int32 field holds 7, and a tail that stands for the rest of the file.
std::vector<uint8_t> header(int32_t areas, int32_t titleCount = 1) {
    std::vector<uint8_t> bytes{'L', 'V', '0', '6', '0', '6', '9', '7'};
    putInt(bytes, titleCount);
    bytes.push_back('T');
    putInt(bytes, 0);
    putInt(bytes, 0);
    putInt(bytes, areas);
    for (int32_t a = 0; a < std::max(areas, 0); ++a)
        for (int field = 0; field < 8; ++field) putInt(bytes, 7);
    bytes.insert(bytes.end(), {0xAA, 0xBB});
    return bytes;
}

TEST(ProjectSpeeds, OnlyTheSpeedFieldsOfTheStoredRecordsChange) {
    TempDir dir;
    const auto file = dir / "two.lvp";
    writeBytes(file, header(2));
    const std::array<int32_t, 4> speeds{-1, 300, 9, 9};
    SaveAreaSpeeds(file, speeds);
    std::vector<uint8_t> expected = header(2);
    const size_t records = 8 + 4 + 1 + 4 + 4 + 4;
    for (size_t i = 0; i < 4; ++i) expected[records + 8 + i] = 0xFF;                // -1
    expected[records + 32 + 8] = 300 & 0xFF, expected[records + 32 + 9] = 300 >> 8; // 300
    EXPECT_EQ(readBytes(file), expected);
}

TEST(ProjectSpeeds, FilesThatAreNotProjectsAreRefusedAndLeftAlone) {
    std::vector<uint8_t> truncated = header(4);
    truncated.resize(truncated.size() - 40);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"wrong signature", {'L', 'V', '0', '6', '0', '6', '9', '8', 0, 0, 0, 0}},
        {"negative title count", header(4, -1)},
        {"title count past the end", header(4, 1 << 30)},
        {"five areas", header(5)},
        {"negative area count", header(-1)},
        {"records cut short", truncated},
    };
    const std::array<int32_t, 4> speeds{1, 2, 3, 4};
    TempDir dir;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto file = dir / "x.lvp";
        writeBytes(file, bytes);
        EXPECT_ANY_THROW(SaveAreaSpeeds(file, speeds));
        EXPECT_EQ(readBytes(file), bytes);
    }
    EXPECT_ANY_THROW(SaveAreaSpeeds(dir / "missing.lvp", speeds));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.lvp"));
}

} // namespace
} // namespace lv::test
