#pragma once

// One offscreen application object for every test of a binary, made on first use. Never destroyed:
// Qt's own teardown at exit runs after the test runner's statics are gone.

#include <QApplication>
#include <cstdlib>

namespace lv::test {

// `name` is the binary's; only the first call's counts.
inline QApplication& offscreenApplication(const char* name) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        return new QApplication(argc, argv);
    }();
    return *application;
}

} // namespace lv::test
