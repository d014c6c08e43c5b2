#pragma once

// One application object for every test of a binary, made on first use and never destroyed: Qt's own
// teardown at exit would run after the test runner's statics are gone. Without a display named in the
// environment the tests draw off screen and play no sound.

#include <QApplication>
#include <cstdlib>

namespace lv::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "lumivale-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        return new QApplication(argc, argv);
    }();
    return *application;
}

} // namespace lv::test
