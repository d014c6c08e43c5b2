#pragma once

// The creator's own pictures, drawn rather than shipped, so they stay sharp at any scale.

#include <QIcon>
#include <QPixmap>

namespace lv {

// A drop over waves: the program's mark.
QPixmap creatorLogo(int size);
// The page buttons' symbols, by page index (0 General … 5 Build).
QIcon pageIcon(int page);
// The look of the whole creator: strips, page buttons, tab buttons, pages.
QString creatorStyleSheet();

} // namespace lv
