// The slide show's window offscreen: which input ends it.

#include "saver/ui/FLVScrSvr.h"
#include "support/QtTestApplication.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace lv {
namespace {

struct Window {
    Window() : window({320, 240}, dialogs, std::make_unique<TSilentSound>()) {
        QObject::connect(&window, &TLVfmScrSvr::closed, [this] { closed = true; });
        window.resize(320, 240);
    }
    void move(int x, int y) {
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    void key(Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&window, &event);
    }
    ScriptedDialogs dialogs;
    TLVfmScrSvr window;
    bool closed = false;
};

TEST(SlideShowWindow, InputThatEndsTheShow) {
    test::qtApplication();
    {
        Window w;
        for (int i = 0; i < 5; ++i) w.move(10 + 50 * i, 10 + 40 * i); // the first five moves never end it
        EXPECT_FALSE(w.closed);
        w.move(100, 100);
        w.move(102, 98); // 2 pixels: stays
        EXPECT_FALSE(w.closed);
        w.move(105, 98); // 3 pixels: ends
        EXPECT_TRUE(w.closed);
    }
    {
        Window w; // after a close query the next five moves are ignored again
        for (int i = 0; i < 5; ++i) w.move(300 - 40 * i, 10);
        EXPECT_FALSE(w.closed);
        w.key(Qt::Key_Left, {});
        w.key(Qt::Key_Shift, {});
        EXPECT_FALSE(w.closed) << "keys without a character";
        w.key(Qt::Key_X, QStringLiteral("x"));
        EXPECT_TRUE(w.closed);
    }
}

} // namespace
} // namespace lv
