#pragma once

// One application object for every test of this binary, made on first use and never destroyed, as Qt
// prefers at exit.

#include <QApplication>

namespace lv::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "tests_saver_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

} // namespace lv::test
