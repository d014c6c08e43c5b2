/*
 * Answers dialogs with no user present: each message becomes one stderr line, and every input
 * request returns nothing.
 */
#include "studio/StderrDialogs.h"

#include <iostream>

namespace lv {

DialogAnswer StderrDialogs::messageBox(MessageKind, const std::string& text, MessageButtons buttons) {
    std::string line = text;
    // Line breaks become spaces, so a message stays on one line.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    std::cerr << program_ << ": " << line << '\n';
    // An Ok-only box is answered Ok; any other button set is answered No.
    return buttons == MessageButtons::Ok ? DialogAnswer::Ok : DialogAnswer::No;
}

std::optional<std::string> StderrDialogs::inputBox(const std::string&, const std::string&,
                                                   const std::string&) {
    return std::nullopt;
}

} // namespace lv
