/*
 * Gives a page the card look: a style property plus a styled background.
 */
#include "creator/ui/CreatorPage.h"

namespace lv {

void stylePage(QWidget& page) {
    page.setProperty("page", QStringLiteral("card"));
    page.setAttribute(Qt::WA_StyledBackground);
}

} // namespace lv
