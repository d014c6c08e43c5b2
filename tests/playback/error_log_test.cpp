// The player's error log.

#include "playback/ErrorLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// The second write replaces the first, leaving one CRLF-terminated line of code, path and message
// separated by spaces. A folder that does not exist makes the write do nothing without throwing.
TEST(ErrorLog, OneLineOverwrittenAndFailuresIgnored) {
    TempDir folder;
    const std::string studio = folder.path().string() + "/";
    writeErrorLog(studio, '2', "/p/a.lvp", "first");
    writeErrorLog(studio, '1', "/p/b.lvp", "Incorrect Project File!");
    const auto bytes = readBytes(folder / "error.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1 /p/b.lvp Incorrect Project File!\r\n");
    EXPECT_NO_THROW(writeErrorLog((folder / "no" / "such").string(), '1', "x", "y"));
}

} // namespace
} // namespace lv::test
