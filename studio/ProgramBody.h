#pragma once

// How LVStudio's command line and its own name choose a role. The full-screen player and the player
// configuration exist so far; every other role reports what is available.

#include <string>
#include <string_view>

namespace lv {

enum class TStudioStart {
    Player,          // the saver dispatch's /S
    Configure,       // the saver dispatch's /C (or no switch under a ".scr" name): single instance
    ConfigureStudio, // /CONFIGURE of the studio dispatch: not guarded
    NotAvailable
};

// Under a ".scr" name the first two characters of the first argument in upper case choose ("/s",
// "/S:1", "S" play; "", "/c", "/c:1234" configure); under any other name the whole first argument must
// be /S, -S, S, /C, -C or C, or /CONFIGURE.
TStudioStart ChooseStudioStart(std::string_view programName, std::string_view firstArgument);

// What the program prints when it is started for a role that is not there yet.
std::string StudioUsage();

} // namespace lv
