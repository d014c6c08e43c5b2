// A window of another program for the saver's /P and hack modes to draw into: a white 400 x 300
// window that prints its X11 window id and stays for the given milliseconds.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("PreviewHost"));
    window.setStyleSheet(QStringLiteral("background: white"));
    window.setGeometry(20, 20, 400, 300);
    window.show();
    std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    QTimer::singleShot(argc > 1 ? std::atoi(argv[1]) : 30000, &application, &QApplication::quit);
    return application.exec();
}
