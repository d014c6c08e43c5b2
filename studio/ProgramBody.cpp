#include "studio/ProgramBody.h"

#include <algorithm>
#include <cctype>

namespace lv {

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

bool isPlayerSwitch(std::string_view text) {
    return text == "/S" || text == "-S" || text == "S";
}

bool isSaverSwitch(std::string_view text) {
    return isPlayerSwitch(text) || text == "/C" || text == "-C" || text == "C";
}

} // namespace

TStudioStart ChooseStudioStart(std::string_view programName, std::string_view firstArgument) {
    const std::string name = upper(programName);
    const bool screenSaverName = name.size() >= 4 && name.ends_with(".SCR");
    const std::string argument = upper(firstArgument);
    // The saver dispatch runs under a ".scr" name whatever the switch, and for the saver switches.
    if (screenSaverName || isSaverSwitch(argument)) {
        const std::string shortSwitch = argument.substr(0, 2);
        if (isPlayerSwitch(shortSwitch)) return TStudioStart::Player;
        if (shortSwitch.empty() || shortSwitch == "/C" || shortSwitch == "-C" || shortSwitch == "C")
            return TStudioStart::Configure;
        return TStudioStart::NotAvailable;
    }
    if (argument == "/CONFIGURE") return TStudioStart::ConfigureStudio;
    return TStudioStart::NotAvailable;
}

std::string StudioUsage() {
    return "LVStudio: the full-screen catalog player and its configuration are available.\n"
           "  LVStudio /S    play the enabled projects of the catalog in Lumivale.ini full screen\n"
           "  LVStudio /C    the player configuration: the catalog and every player setting\n"
           "                 (also /CONFIGURE)\n"
           "Settings folder: $LUMIVALE_WINDIR, else $XDG_CONFIG_HOME/lumivale, else ~/.config/lumivale.\n"
           "The player writes error.txt and LVWallpaper.bmp to CONFIG PATH of Lumivale.ini, or to the\n"
           "settings folder when that folder cannot be written (an installed program folder).\n"
           "The studio and the package installer are not built yet; use lvtool to inspect projects\n"
           "and to change the catalog and the settings.\n";
}

} // namespace lv
