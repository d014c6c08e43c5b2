// Window ids and the daemons' hack protocol as they arrive on the command line.

#include "platform/core/Errors.h"
#include "ui/HostWindow.h"

#include <gtest/gtest.h>
#include <vector>

namespace lv::ui {
namespace {

TEST(HostWindow, ParsesWindowIds) {
    struct Case {
        const char* text;
        std::optional<unsigned long> id;
    };
    const Case cases[] = {
        {"4194311", 4194311ul},
        {"0x400007", 0x400007ul},
        {"0X1f", 0x1Ful},
        {"0", 0ul},
        {"4294967295", 0xFFFFFFFFul},
        {"4294967296", std::nullopt}, // wider than an X11 id: would name another window when cut down
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12ab", std::nullopt},
        {"0x0x5", std::nullopt},
        {"0x-5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseWindowId(c.text), c.id) << '"' << c.text << '"';
}

TEST(HostWindow, HackArguments) {
    struct Case {
        std::vector<std::string> arguments;
        const char* environment;
        std::optional<THackTarget> target;
    };
    const Case cases[] = {
        {{"--root"}, nullptr, THackTarget{0, true}},
        {{"-root"}, "0x2a", THackTarget{42, false}}, // the daemon's window for this screen
        {{"-root"}, "junk", THackTarget{0, true}},
        {{"--window-id", "0x2a"}, nullptr, THackTarget{42, false}},
        {{"-window-id", "42", "-root"}, "7", THackTarget{42, false}},
        {{"--window-id=42"}, nullptr, THackTarget{42, false}},
        {{"-duration", "30", "--root"}, nullptr, THackTarget{0, true}}, // options from the settings dialog
        {{}, "42", std::nullopt},
        {{"/S"}, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto target = parseHackArguments(c.arguments, c.environment);
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.arguments.size();
        if (!target) continue;
        EXPECT_EQ(target->Window, c.target->Window);
        EXPECT_EQ(target->Root, c.target->Root);
    }
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--window-id"}, {"-window-id", "abc"}, {"--window-id="}})
        EXPECT_THROW(parseHackArguments(bad, nullptr), Error) << bad.back();
}

TEST(HostWindow, NoWindowWithoutADisplay) {
    // Not a window (0 is None; beyond 32 bits there is none), whatever display the tests run with.
    EXPECT_EQ(foreignWindowSize(0), std::nullopt);
    EXPECT_EQ(foreignWindowSize(0x1FFFFFFFFul), std::nullopt);
}

} // namespace
} // namespace lv::ui
