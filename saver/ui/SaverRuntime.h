#pragma once

// The runtime program's body: the mode its command line asks for, on the payload unpacked from its
// own file, and the clean-up at the end.

namespace lv {

inline constexpr const char* kDamagedSaver = "This screensaver file is damaged or incomplete.";

// main() of the built screensaver. Returns the exit status.
int RunSaverProgram(int argc, char** argv);

} // namespace lv
