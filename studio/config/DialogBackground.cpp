/*
 * Paints a dialog background one pixel row at a time, each row coloured by BackgroundRowColour
 * from the palette's window colour and the row index.
 */
#include "studio/config/DialogBackground.h"

#include "platform/core/Bitmap.h"
#include "studio/config/NewProjectLogic.h"

#include <QPainter>
#include <QWidget>

namespace lv {

void PaintStripedBackground(QPainter& painter, const QWidget& widget) {
    const QColor form = widget.palette().color(QPalette::Window);
    // Packed into the form that BackgroundRowColour takes.
    const uint32_t formColour = rgb(form.red(), form.green(), form.blue());
    for (int y = 0; y < widget.height(); ++y) {
        const uint32_t c = BackgroundRowColour(formColour, y);
        painter.setPen(QColor(redOf(c), greenOf(c), blueOf(c)));
        painter.drawLine(0, y, widget.width(), y);
    }
}

} // namespace lv
