#pragma once

// One application object for every test of this binary, made on first use.

#include <QApplication>

namespace lv::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "tests_saver_ui";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

} // namespace lv::test
