#pragma once

// The user's XScreenSaver settings (~/.xscreensaver): one entry in its `programs:` list made the
// selected saver in "one saver" mode, every other line kept exactly.

#include <string>
#include <string_view>

namespace lv {

// The file's new text: an entry `"<label>"  <command>` replaces the entry that carries the same label
// in double quotes, or is added at the end of the list; "mode:" becomes "one" and "selected:" the
// entry's place in the list (counted from 0, disabled entries included, as the daemon counts). A file
// without a programs list gets one holding just this entry; an empty text makes a new file.
std::string selectInXScreenSaverFile(std::string_view file, std::string_view label, std::string_view command);

} // namespace lv
