#include "studio/PlayerFixture.h"

#include <QApplication>
#include <cstdlib>

namespace lv::test {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "tests_studio";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own teardown at exit runs after the test runner's statics are gone.
    static QApplication* application = nullptr;
    if (!application) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        application = new QApplication(argc, argv);
    }
}

} // namespace lv::test
