#pragma once

// The dialogs of a player nobody can answer (inside a screensaver daemon's window): each message is
// one line on stderr after the program's name, and every question is answered No.

#include "platform/system/DialogService.h"

#include <string>

namespace lv {

class StderrDialogs : public DialogService {
  public:
    explicit StderrDialogs(std::string program) : program_(std::move(program)) {}

    DialogAnswer messageBox(MessageKind kind, const std::string& text, MessageButtons buttons) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& value) override;

  private:
    std::string program_;
};

} // namespace lv
