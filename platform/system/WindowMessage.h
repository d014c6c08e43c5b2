#pragma once

// Messages between our processes, standing in for finding a window by its title and posting it a
// message: the owner of a title listens on a per-user local socket named after it, and a message is
// the three 32-bit little-endian numbers (message, wParam, lParam).

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace lv {

struct TWindowMessage {
    uint32_t Message = 0;
    int32_t WParam = 0;
    int32_t LParam = 0;
};
inline constexpr size_t kWindowMessageBytes = 12;

// The socket of the window with that title, in the private temporary folder.
std::filesystem::path WindowMessageSocket(std::string_view title);

// Sends the message to the window with that title; false when no such window listens (not an error
// for the callers: the message simply has no receiver).
bool PostWindowMessage(std::string_view title, const TWindowMessage& message);

// The message the bytes hold (exactly kWindowMessageBytes of them).
TWindowMessage DecodeWindowMessage(const uint8_t* bytes);

} // namespace lv
