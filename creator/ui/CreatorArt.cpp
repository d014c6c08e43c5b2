/*
 * Draws the creator's pictures with QPainter at run time and supplies its style sheet. canvas
 * gives a transparent square pixmap at the application's device pixel ratio, so the painters work
 * in logical units while the pixels are ratio times denser. The logo is laid out on a 100-unit
 * grid scaled to the requested size, and the page symbols on a fixed 28-unit square. pageIcon
 * pairs two tints of one symbol, and the style sheet picks widgets by object name and by dynamic
 * properties (page, step, tab, primary, face) that the widgets have to carry.
 */
#include "creator/ui/CreatorArt.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace lv {
namespace {

// Drawn at the screen's device pixel ratio so the symbols are crisp at QT_SCALE_FACTOR=2.
QPixmap canvas(int size) {
    // With no application object the ratio is 1. At ratio 2 a size of 32 gives a 64×64-pixel
    // pixmap that reports 32×32 logical units.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap creatorLogo(int size) {
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // s maps the 100-unit grid to the pixmap: size 64 gives s 0.64, putting the drop's tip at (32,
    // 3.84).
    const qreal s = size / 100.0;
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(0x9c, 0xd3, 0xff));
    sky.setColorAt(1, QColor(0x1d, 0x6f, 0xc4));
    // Four cubic curves run from the tip at (50, 6) down the right side to the bottom at (50, 96)
    // and back up the left side to the tip.
    QPainterPath drop;
    drop.moveTo(50 * s, 6 * s);
    drop.cubicTo(70 * s, 34 * s, 84 * s, 48 * s, 84 * s, 64 * s);
    drop.cubicTo(84 * s, 84 * s, 68 * s, 96 * s, 50 * s, 96 * s);
    drop.cubicTo(32 * s, 96 * s, 16 * s, 84 * s, 16 * s, 64 * s);
    drop.cubicTo(16 * s, 48 * s, 30 * s, 34 * s, 50 * s, 6 * s);
    p.setPen(QPen(QColor(0x0b, 0x2f, 0x5c), 2 * s));
    p.setBrush(sky);
    p.drawPath(drop);
    p.setPen(QPen(QColor(255, 255, 255, 220), 4 * s, Qt::SolidLine, Qt::RoundCap));
    // Two waves at y 62 and 76, each made of two S-shaped curves spanning x 26 to 74.
    for (int i = 0; i < 2; ++i) {
        QPainterPath wave;
        const qreal y = (62 + 14 * i) * s;
        wave.moveTo(26 * s, y);
        wave.cubicTo(36 * s, y - 8 * s, 44 * s, y + 8 * s, 50 * s, y);
        wave.cubicTo(56 * s, y - 8 * s, 64 * s, y + 8 * s, 74 * s, y);
        p.drawPath(wave);
    }
    return pixmap;
}

namespace {

// Indexes 0 to 4 each get their own symbol, and any other index, the Build page's 5 included, gets
// the box with the arrow.
QPixmap pageSymbol(int page, QColor ink) {
    QPixmap pixmap = canvas(28);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (page) {
    case 0: // a label
        p.drawRoundedRect(QRectF(4, 7, 20, 14), 3, 3);
        p.drawLine(QPointF(8, 12), QPointF(20, 12));
        p.drawLine(QPointF(8, 16), QPointF(16, 16));
        break;
    case 1: // pictures
        p.drawRect(QRectF(7, 4, 17, 13));
        p.drawRect(QRectF(4, 9, 17, 14));
        p.drawLine(QPointF(6, 21), QPointF(11, 15));
        p.drawLine(QPointF(11, 15), QPointF(19, 21));
        break;
    case 2: // sliders
        // Three tracks at y 7, 14 and 21, with knobs at x 8, 14 and 20. The brush is set only for
        // each knob and then cleared so the other outlines stay hollow.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(4, 7 + 7 * i), QPointF(24, 7 + 7 * i));
            p.setBrush(ink);
            p.drawEllipse(QPointF(8 + 6 * i, 7 + 7 * i), 2.5, 2.5);
            p.setBrush(Qt::NoBrush);
        }
        break;
    case 3: // a window
        p.drawRoundedRect(QRectF(4, 5, 20, 18), 2, 2);
        p.drawLine(QPointF(4, 10), QPointF(24, 10));
        break;
    case 4: // an eye
        p.drawEllipse(QPointF(14, 14), 10, 6);
        p.setBrush(ink);
        p.drawEllipse(QPointF(14, 14), 2.5, 2.5);
        break;
    default: // a box with an arrow
        p.drawLine(QPointF(14, 4), QPointF(14, 16));
        p.drawLine(QPointF(9, 11), QPointF(14, 16));
        p.drawLine(QPointF(19, 11), QPointF(14, 16));
        p.drawLine(QPointF(5, 18), QPointF(5, 24));
        p.drawLine(QPointF(5, 24), QPointF(23, 24));
        p.drawLine(QPointF(23, 24), QPointF(23, 18));
        break;
    }
    // Painting is ended before the pixmap is handed out.
    p.end();
    return pixmap;
}

} // namespace

// Light on the column; dark on the shown page's (disabled) button.
QIcon pageIcon(int page) {
    // The disabled tint is the dark ink because the style sheet paints the disabled page button
    // with the light work-area colour #f3f6fb.
    QIcon icon(pageSymbol(page, QColor(0xf4, 0xf8, 0xff)));
    icon.addPixmap(pageSymbol(page, QColor(0x1a, 0x3f, 0x6d)), QIcon::Disabled);
    return icon;
}

// A property selector such as [page="true"] matches only widgets whose dynamic property has that
// value. The page containers use the same property with the value "card", and the shown page's
// disabled button takes the work area's colour.
QString creatorStyleSheet() {
    return QStringLiteral(R"(
#PnlTop { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #24599a, stop:1 #12355f); }
#Label1 { color: white; font-size: 15pt; font-weight: bold; }
#PnlTop QPushButton, #PnlTop QToolButton { color: white; background: transparent; border: 1px solid transparent;
  border-radius: 4px; padding: 4px 10px; }
#PnlTop QPushButton:hover, #PnlTop QToolButton:hover { background: rgba(255,255,255,40); border-color: rgba(255,255,255,90); }
#Panel4 { background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 #183f6e, stop:1 #1f4d84); }
#Panel4 QPushButton[page="true"] { color: #e8f0fb; text-align: left; padding-left: 10px; border: 0;
  border-radius: 6px; background: transparent; font-weight: bold; }
#Panel4 QPushButton[page="true"]:hover { background: rgba(255,255,255,30); }
#Panel4 QPushButton[page="true"]:disabled { background: #f3f6fb; color: #1a3f6d; }
#Panel4 QPushButton[step="true"] { color: white; background: rgba(255,255,255,30); border: 1px solid rgba(255,255,255,80);
  border-radius: 4px; padding: 3px 8px; }
#Panel4 QPushButton[step="true"]:disabled { color: rgba(255,255,255,80); border-color: rgba(255,255,255,30); background: transparent; }
#PnlBottom { background: #dfe5ee; border-top: 1px solid #b8c2d2; }
#pnlWork { background: #f3f6fb; }
QWidget[page="card"] { background: #f3f6fb; }
QLabel#pageHeading { color: #1a3f6d; font-size: 12pt; font-weight: bold; }
QLabel#pageNote { color: #4a5668; }
QPushButton[tab="true"] { background: #dfe5ee; border: 1px solid #aab6ca; border-top: 0; padding: 5px; color: #1a3f6d; }
QPushButton[tab="true"]:disabled { background: #ffffff; font-weight: bold; color: #1a3f6d; }
QPushButton[primary="true"] { background: #1f5fae; color: white; border: 0; border-radius: 5px; padding: 6px 28px; font-weight: bold; }
QPushButton[primary="true"]:hover { background: #2a70c6; }
QToolButton[face="true"] { background: white; border: 1px solid #b8c2d2; border-radius: 8px; color: #1a3f6d; }
QToolButton[face="true"]:hover { border-color: #1f5fae; background: #eef4fc; }
)");
}

} // namespace lv
