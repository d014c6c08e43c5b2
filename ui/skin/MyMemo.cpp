/*
 * Converts both ways between the skin's Windows-1252 text with CR LF breaks and the editor's
 * Unicode text with LF breaks.
 */
#include "ui/skin/MyMemo.h"

#include "platform/core/Cp1252.h"

namespace lv::ui {

void TMyMemo::setText(const std::string& text) {
    QString shown = QString::fromStdString(cp1252ToUtf8(text));
    shown.replace("\r\n", "\n").replace('\r', '\n');
    setPlainText(shown);
}

std::string TMyMemo::text() const {
    QString lines = toPlainText();
    lines.replace('\n', "\r\n");
    try {
        // When the conversion throws, the UTF-8 text with CR LF breaks is returned instead.
        return utf8ToCp1252(lines.toStdString());
    } catch (const std::exception&) {
        return lines.toStdString();
    }
}

} // namespace lv::ui
