#pragma once

#include "platform/core/Errors.h"

#include <string>

namespace lv {

// A skin file or action block that cannot be read; the message names the line (counted from 1).
class SkinError : public Error {
  public:
    SkinError(int line, const std::string& message)
        : Error("line " + std::to_string(line) + ": " + message), line_(line), message_(message) {}
    int line() const { return line_; }
    const std::string& message() const { return message_; }

  private:
    int line_;
    std::string message_;
};

} // namespace lv
