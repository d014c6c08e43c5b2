/*
 * Chooses how LVStudio starts from its program name and first argument. The screensaver daemons'
 * hack arguments win under any name. A ".SCR" name or one of six saver switches goes to a dispatch
 * on the first two upper-cased characters. Any other extension ends the program, and ".EXE" or no
 * extension goes to the studio switches. It also reads the window id for /P and /A and supplies
 * the --help text.
 */
#include "studio/ProgramBody.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Errors.h"
#include "ui/HostWindow.h"

#include <filesystem>

namespace lv {

namespace {

// The caller upper-cases the argument first, so "/s" and "c" match too; the whole argument must
// equal one of these six forms.
bool isSaverSwitch(std::string_view text) {
    return text == "/S" || text == "-S" || text == "S" || text == "/C" || text == "-C" || text == "C";
}

// Accepts "/X", "-X" or the bare letter "X" for the given letter.
bool isShort(std::string_view shortSwitch, char letter) {
    const char slash[] = {'/', letter, '\0'}, dash[] = {'-', letter, '\0'}, bare[] = {letter, '\0'};
    return shortSwitch == slash || shortSwitch == dash || shortSwitch == bare;
}

TStudioStart saverDispatch(const std::string& argument) {
    // Only two characters decide: "/C:1234" becomes "/C" (configure), and "/P" with a following id
    // gives Preview.
    const std::string shortSwitch = argument.substr(0, 2);
    if (isShort(shortSwitch, 'S')) return TStudioStart::Player;
    // An empty argument means the ".scr" was run with no switch, which opens the configuration.
    if (shortSwitch.empty() || isShort(shortSwitch, 'C')) return TStudioStart::Configure;
    if (isShort(shortSwitch, 'P')) return TStudioStart::Preview;
    if (isShort(shortSwitch, 'A')) return TStudioStart::Password;
    return TStudioStart::SaverNothing;
}

bool isHackProtocol(std::span<const std::string> arguments) {
    try {
        // Only whether the arguments parse as the daemon form matters; the parse result itself is
        // discarded.
        return ui::parseHackArguments(arguments, nullptr).has_value();
    } catch (const Error&) {
        return true; // a --window-id without a number is the protocol misused: say so there
    }
}

} // namespace

TStudioStart ChooseStudioStart(std::string_view programName, std::span<const std::string> arguments) {
    // The daemons start us under whatever name they were given, with their own arguments.
    if (isHackProtocol(arguments)) return TStudioStart::Hack;
    // "lvstudio.scr" gives ".SCR"; a name without an extension gives "", which is treated like
    // ".EXE" below.
    const std::string extension = asciiUpperCase(std::filesystem::path(programName).extension().string());
    const std::string argument = asciiUpperCase(arguments.empty() ? std::string_view() : arguments.front());
    // Under a ".SCR" name every argument, even "/INSTALL", goes to the saver dispatch.
    if (extension == ".SCR" || isSaverSwitch(argument)) return saverDispatch(argument);
    // Any other extension, such as ".COM", ends the program.
    if (extension != ".EXE" && !extension.empty()) return TStudioStart::Nothing;
    if (argument == "/SETSCREENSAVER") return TStudioStart::SetScreenSaver;
    if (argument == "/INSTALL") return TStudioStart::Install;
    if (argument == "/CONFIGURE") return TStudioStart::ConfigureStudio;
    // Upper-casing first makes "pack.lvi" and "PACK.LVI" both install a package.
    if (argument.ends_with(".LVI")) return TStudioStart::InstallPackage;
    if (argument == "--HELP" || argument == "-H") return TStudioStart::Usage;
    // Anything else, including no argument or a project path, opens the studio.
    return TStudioStart::Studio;
}

unsigned long SaverWindowArgument(std::span<const std::string> arguments) {
    // The id is the second argument: {"/P", "12345"} reads "12345".
    const std::string_view value = arguments.size() > 1 ? std::string_view(arguments[1]) : std::string_view();
    if (const auto id = ui::parseWindowId(value)) return *id;
    const std::string switchName = arguments.empty() ? std::string() : arguments.front();
    // The message names the switch as typed: {"/p", "abc"} gives "/p needs a window id in decimal
    // or 0x hexadecimal, not "abc"".
    throw Error(switchName + " needs a window id in decimal or 0x hexadecimal" +
                (value.empty() ? std::string() : ", not \"" + std::string(value) + "\""));
}

std::string StudioUsage() {
    return "LVStudio: the studio, the full-screen catalog player, its configuration and the set-up "
           "commands.\n"
           "  LVStudio [FILE.lvp]       the studio: paint a photograph's water and set its waves\n"
           "  LVStudio /S               play the enabled projects of the catalog full screen\n"
           "  LVStudio /C               the player configuration (also /CONFIGURE)\n"
           "  LVStudio FILE.lvi         install a project package\n"
           "  LVStudio /INSTALL         register the file types with the desktop, seed the catalog\n"
           "  LVStudio /SETSCREENSAVER  make Lumivale the screensaver of the daemons this desktop has\n"
           "  LVStudio --root | --window-id ID   play inside a screensaver daemon's window\n"
           "Settings folder: $LUMIVALE_WINDIR, else $XDG_CONFIG_HOME/lumivale, else ~/.config/lumivale.\n"
           "lvtool inspects projects and changes the catalog and the settings from a terminal.\n";
}

} // namespace lv
