#pragma once

// How LVStudio's command line and its own name choose a role: the screensaver daemons' hack arguments
// under any name, the saver dispatch under a ".scr" name or for the saver switches, and the studio
// dispatch under the program's own name (a native name without an extension counts as ".EXE").

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lv {

enum class TStudioStart {
    Hack,            // --root, -root, --window-id ID: the catalog player inside the daemon's window
    Player,          // the saver dispatch's /S
    Configure,       // the saver dispatch's /C (or no switch under a ".scr" name): single instance
    Preview,         // /P ID: the still preview picture into that window
    Password,        // /A ID: there is no password library here, so nothing
    SaverNothing,    // any other switch of the saver dispatch: the program ends
    SetScreenSaver,  // /SETSCREENSAVER
    Install,         // /INSTALL
    ConfigureStudio, // /CONFIGURE: not guarded
    InstallPackage,  // a path ending in ".lvi" (any case): the package installer
    Usage,           // --help or -h under the program's own name: print what the program does
    Studio,          // anything else under the program's own name, also no argument
    Nothing          // any other own extension: the program ends
};

// `arguments` are those after the program name. Under a ".scr" name the first two characters of the
// first argument in upper case choose ("/s", "/S:1", "S" play; "", "/c", "/c:1234" configure; "/p",
// "/a"); under any other name the whole first argument must be /S, -S, S, /C, -C or C for the saver
// dispatch, else the studio dispatch runs when the name's extension is ".EXE" or none.
TStudioStart ChooseStudioStart(std::string_view programName, std::span<const std::string> arguments);

// The window argument of /P and /A: the second argument, decimal or 0x hexadecimal. Throws lv::Error
// with a one-line message when it is missing or not such a number.
unsigned long SaverWindowArgument(std::span<const std::string> arguments);

// What --help prints: the roles and the settings folder.
std::string StudioUsage();

} // namespace lv
