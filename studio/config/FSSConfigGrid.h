#pragma once

// The catalog grid's shape, shared by the dialog's construction, its input filter and its drawing.

namespace lv::ssconfig {

inline constexpr int kCheckColumn = 0;   // the enabled flag
inline constexpr int kProjectColumn = 1; // thumbnail, title, description and number
inline constexpr int kRowHeight = 70;

} // namespace lv::ssconfig
