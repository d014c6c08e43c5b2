#include "studio/ProgramBody.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(ProgramBody, SaverSwitchesUnderEachName) {
    struct Case {
        const char* name;
        const char* argument;
        TStudioStart start;
    };
    const Case cases[] = {
        {"LVStudio", "/S", TStudioStart::Player},
        {"LVStudio", "-s", TStudioStart::Player},
        {"LVStudio", "S", TStudioStart::Player},
        {"LVStudio", "/s:1", TStudioStart::NotAvailable},
        {"LVStudio", "/C", TStudioStart::Configure},
        {"LVStudio", "-c", TStudioStart::Configure},
        {"LVStudio", "/c:1234", TStudioStart::NotAvailable}, // the studio's dispatch: not built yet
        {"LVStudio", "/CONFIGURE", TStudioStart::ConfigureStudio},
        {"LVStudio", "/configure", TStudioStart::ConfigureStudio},
        {"LVStudio", "", TStudioStart::NotAvailable},
        {"LVStudio", "/P", TStudioStart::NotAvailable},
        {"Lumivale.scr", "/s:1", TStudioStart::Player},
        {"Lumivale.SCR", "s", TStudioStart::Player},
        {"Lumivale.scr", "", TStudioStart::Configure},
        {"Lumivale.scr", "/c:2345", TStudioStart::Configure},
        {"Lumivale.scr", "/CONFIGURE", TStudioStart::Configure}, // the first two characters decide
        {"Lumivale.scr", "/x", TStudioStart::NotAvailable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStudioStart(c.name, c.argument), c.start) << c.name << " " << c.argument;
}

} // namespace
} // namespace lv
