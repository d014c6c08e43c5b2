/*
 * Checks three parts of the program's start: how the role is chosen from the program's own name
 * and its arguments, how the window id after a saver switch is parsed, and how the stderr variant
 * of the dialogs reports messages and answers questions. The role table is a series of
 * name-and-arguments cases run through ChooseStudioStart, and any mismatch prints the full command
 * line.
 */
#include "platform/core/Errors.h"
#include "studio/ProgramBody.h"
#include "studio/StderrDialogs.h"

#include <gtest/gtest.h>
#include <vector>

namespace lv {
namespace {

using Args = std::vector<std::string>;

// Switch × own name: ".scr" takes the saver dispatch whatever the switch, the saver switches take it
// under any name, and the program's own name (".EXE" or no extension) takes the studio dispatch.
TEST(ProgramBody, ChoosesTheRoleFromSwitchAndOwnName) {
    struct Case {
        const char* name;
        Args arguments;
        TStudioStart start;
    };
    // The same switch can lead to different roles under different names: "/s:1" opens the studio
    // under LVStudio but the player under .scr; a name ending in ".lvi" installs a package while a
    // bare "lvi" does not; and under the ".bin" name only the saver switches do anything.
    const Case cases[] = {
        {"LVStudio", {"/S"}, TStudioStart::Player},
        {"LVStudio", {"-s"}, TStudioStart::Player},
        {"LVStudio.exe", {"S"}, TStudioStart::Player},
        {"LVStudio", {"/C"}, TStudioStart::Configure},
        {"LVStudio", {"-c"}, TStudioStart::Configure},
        {"LVStudio", {"/s:1"}, TStudioStart::Studio}, // only the exact switch under the program's name
        {"LVStudio", {"/c:1234"}, TStudioStart::Studio},
        {"LVStudio", {"/P", "100"}, TStudioStart::Studio}, // the preview is honoured under ".scr" only
        {"LVStudio", {"/A", "100"}, TStudioStart::Studio},
        {"LVStudio", {}, TStudioStart::Studio},
        {"LVStudio", {"--help"}, TStudioStart::Usage},
        {"LVStudio", {"-h"}, TStudioStart::Usage},
        {"Lumivale.scr", {"--help"}, TStudioStart::SaverNothing},
        {"LVStudio.EXE", {"picture.lvp"}, TStudioStart::Studio},
        {"LVStudio", {"/CONFIGURE"}, TStudioStart::ConfigureStudio},
        {"LVStudio", {"/configure"}, TStudioStart::ConfigureStudio},
        {"LVStudio", {"/SetScreenSaver"}, TStudioStart::SetScreenSaver},
        {"LVStudio", {"/INSTALL"}, TStudioStart::Install},
        {"LVStudio", {"/home/a/Lake.lvi"}, TStudioStart::InstallPackage},
        {"LVStudio.exe", {"LAKE.LVI"}, TStudioStart::InstallPackage},
        {"LVStudio", {".lvi"}, TStudioStart::InstallPackage},
        {"LVStudio", {"lvi"}, TStudioStart::Studio},
        {"LVStudio.bin", {}, TStudioStart::Nothing},
        {"LVStudio.bin", {"/INSTALL"}, TStudioStart::Nothing},
        {"LVStudio.bin", {"/S"}, TStudioStart::Player},
        {"Lumivale.scr", {"/s:1"}, TStudioStart::Player},
        {"Lumivale.SCR", {"s"}, TStudioStart::Player},
        {"Lumivale.scr", {}, TStudioStart::Configure},
        {"Lumivale.scr", {"/c:2345"}, TStudioStart::Configure},
        {"Lumivale.scr", {"/CONFIGURE"}, TStudioStart::Configure}, // the first two characters decide
        {"Lumivale.scr", {"/p", "2345"}, TStudioStart::Preview},
        {"Lumivale.scr", {"-P"}, TStudioStart::Preview},
        {"Lumivale.scr", {"/a", "2345"}, TStudioStart::Password},
        {"Lumivale.scr", {"/x"}, TStudioStart::SaverNothing},
        {"Lumivale.scr", {"Lake.lvi"}, TStudioStart::SaverNothing},
        {"Lumivale.scr", {"--root"}, TStudioStart::Hack},
        {"lumivale", {"-root"}, TStudioStart::Hack},
        {"LVStudio", {"-window-id", "0x2a"}, TStudioStart::Hack},
        {"LVStudio", {"--window-id", "junk"}, TStudioStart::Hack}, // reported there, not taken as a path
    };
    for (const Case& c : cases) {
        std::string shown = c.name;
        for (const std::string& argument : c.arguments) shown += " " + argument;
        // The message joins the name and the arguments, so a failing case identifies itself in the
        // output.
        EXPECT_EQ(ChooseStudioStart(c.name, c.arguments), c.start) << shown;
    }
}

TEST(ProgramBody, WindowArgument) {
    // The window id is read as decimal, or as hex when it starts with 0x.
    EXPECT_EQ(SaverWindowArgument(Args{"/p", "2345"}), 2345u);
    EXPECT_EQ(SaverWindowArgument(Args{"/p", "0x400007"}), 0x400007u);
    // A missing, empty or non-numeric id, including trailing junk such as "12x", throws an Error
    // whose message mentions the window id and stays on one line.
    for (const Args& bad : {Args{"/p"}, Args{"/p", "abc"}, Args{"/a", "12x"}, Args{"/p", ""}}) {
        try {
            SaverWindowArgument(bad);
            ADD_FAILURE() << bad.size();
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("window id"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

// Inside a daemon's window a message is one line on stderr and a question is never answered Yes.
TEST(ProgramBody, StderrDialogsWriteOneLineAndAnswerNo) {
    StderrDialogs dialogs("River.scr");
    testing::internal::CaptureStderr();
    // Each message becomes one line on stderr with the program's name as its prefix, and the CRLF
    // inside the text turns into two spaces.
    EXPECT_EQ(dialogs.messageBox(MessageKind::Error, "Cannot read\r\nthe project", MessageButtons::Ok),
              DialogAnswer::Ok);
    EXPECT_FALSE(dialogs.askYesNo(MessageKind::Confirmation, "Overwrite?"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "River.scr: Cannot read  the project\nRiver.scr: Overwrite?\n");
    // The input box gives no value, just as the question gets No.
    EXPECT_FALSE(dialogs.inputBox("Title", "Name", "x"));
}

} // namespace
} // namespace lv
