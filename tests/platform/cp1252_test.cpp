// Texts typed by the user are stored as Windows-1252 bytes.

#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(Cp1252, ConvertsBothWays) {
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Caf\u00e9", "Caf\xE9"},
        {"\u20ac 5", "\x80 5"}, // the euro sign lives in the 0x80..0x9F block
        {"\u201cq\u201d \u2026", "\x93q\x94 \x85"},
        {"\u00ff\u00a0", "\xFF\xA0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, TellsValidUtf8) {
    for (const char* text : {"", "plain", "caf\u00e9", "\u20ac", "\U0010FFFF"})
        EXPECT_TRUE(isUtf8(text)) << text;
    // Cut short, a stray continuation, overlong, a surrogate, past U+10FFFF, leads that start nothing.
    for (const char* text : {"\xC3", "\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\xF5\x80\x80\x80", "\xF8\x80\x80", "\xFF\x80\x80"})
        EXPECT_FALSE(isUtf8(text)) << text;
}

TEST(Cp1252, RefusesWhatItCannotStore) {
    for (const char* text : {"\u65e5", "a\u0100", "\xC3", "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF"})
        EXPECT_THROW(utf8ToCp1252(text), Error) << text;
}

} // namespace
} // namespace lv
