/*
 * Paints an imitation of a display-properties dialog: tab strip, monitor, screensaver box and
 * buttons. The given preview picture sits in a label on the monitor's screen. The OK and Cancel
 * buttons are only painted; two cursor-changing child widgets lie over them. The dialog filters
 * their events and accepts itself when either gets a mouse release. Apply is drawn greyed and has
 * no click area.
 */
#include "creator/ui/FPreviewDisplay.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace lv {

TfmDPPreview::TfmDPPreview(QWidget* parent)
    : QDialog(parent), ImgPreview(new QLabel(this)), ClickOk(new QWidget(this)),
      ClickCancel(new QWidget(this)) {
    setObjectName(QStringLiteral("TfmDPPreview"));
    setWindowTitle(tr("Display Properties Preview"));
    setFixedSize(400, 422);
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    // The 152 x 112 label at 123,61 sits just inside the dark screen painted at 121,59 with size
    // 155 x 115, so the picture covers that screen.
    ImgPreview->setGeometry(123, 61, 152, 112);
    // These areas match the first two painted buttons, at x = 159 + 80 * i and y = 393, each 66 x
    // 19.
    ClickOk->setGeometry(159, 393, 66, 19);
    ClickCancel->setGeometry(239, 393, 66, 19);
    for (QWidget* area : {ClickOk, ClickCancel}) {
        area->setCursor(Qt::PointingHandCursor);
        area->installEventFilter(this);
    }
}

void TfmDPPreview::SetPicture(const QImage& picture) {
    ImgPreview->setPixmap(QPixmap::fromImage(picture));
}

// The pictured dialog: a tab strip, a monitor around the preview, the screensaver box and the buttons.
void TfmDPPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xec, 0xe9, 0xd8));
    p.setPen(QColor(0x91, 0x9b, 0x9c));
    p.setBrush(QColor(0xfc, 0xfc, 0xfe));
    p.drawRect(8, 30, 383, 350);
    const char* tabs[] = {"Themes", "Desktop", "Screen Saver", "Appearance", "Settings"};
    int x = 10;
    for (int i = 0; i < 5; ++i) {
        // Each tab is as wide as its caption plus 14 pixels and starts where the previous one
        // ended. The third, "Screen Saver", is drawn taller and lighter as the chosen tab.
        const int w = p.fontMetrics().horizontalAdvance(QString::fromUtf8(tabs[i])) + 14;
        p.setBrush(i == 2 ? QColor(0xfc, 0xfc, 0xfe) : QColor(0xf4, 0xf3, 0xee));
        p.drawRect(x, i == 2 ? 10 : 13, w, i == 2 ? 20 : 17);
        p.drawText(QRect(x, i == 2 ? 10 : 13, w, 18), Qt::AlignCenter, QString::fromUtf8(tabs[i]));
        x += w;
    }
    // The monitor.
    p.setBrush(QColor(0xd4, 0xd0, 0xc8));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRoundedRect(108, 48, 182, 140, 6, 6);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(121, 59, 155, 115);
    p.setBrush(QColor(0xd4, 0xd0, 0xc8));
    p.drawRect(178, 188, 42, 10);
    p.drawRoundedRect(150, 197, 98, 9, 3, 3);
    // The screensaver box.
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(0xd0, 0xd0, 0xbf));
    p.drawRect(18, 220, 362, 80);
    p.setPen(Qt::black);
    p.drawText(26, 226, tr("Screen saver"));
    p.setBrush(Qt::white);
    p.setPen(QColor(0x7f, 0x9d, 0xb9));
    p.drawRect(28, 240, 200, 20);
    p.setPen(Qt::black);
    p.drawText(QRect(32, 240, 190, 20), Qt::AlignVCenter, tr("Lumivale Screensaver"));
    // OK, Cancel, Apply.
    const char* buttons[] = {"OK", "Cancel", "Apply"};
    for (int i = 0; i < 3; ++i) {
        const QRect r(159 + 80 * i, 393, 66, 19);
        p.setBrush(QColor(0xf4, 0xf3, 0xee));
        p.setPen(QColor(0x00, 0x3c, 0x74));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(i == 2 ? QColor(0xa0, 0xa0, 0xa0) : QColor(Qt::black));
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(buttons[i]));
    }
}

bool TfmDPPreview::eventFilter(QObject* watched, QEvent* event) {
    // Both areas end the dialog the same way, with accept, and the release is consumed. Every
    // other event goes on to QDialog's own filter.
    if ((watched == ClickOk || watched == ClickCancel) && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lv
