#pragma once

// A still picture shown in a window another program owns (the preview box of a screensaver settings
// dialog), drawn by the X server itself so that it stays after we end.

#include <QImage>
#include <functional>

namespace lv::ui {

// Waits until the window is viewable, then stretches the picture over it and makes that its
// background: the server keeps a window's background after its client has gone. The wait ends
// quietly (false) when the id is not, or no longer, a window; `keepWaiting` may end it too.
// Talks to the X server over a connection of its own: no application object is needed.
bool showPictureInForeignWindow(unsigned long window, const QImage& picture,
                                const std::function<bool()>& keepWaiting = {});

} // namespace lv::ui
