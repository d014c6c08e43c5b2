#pragma once

// A memo whose whole text is one property (lines joined with CR LF), so a skin can hold it with
// placeholders in one string.

#include <QPlainTextEdit>
#include <string>

namespace lv::ui {

class TMyMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TMyMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) { resize(185, 89); }

    // Windows-1252 text, lines separated by CR LF (a lone LF or CR also ends a line).
    void setText(const std::string& text);
    std::string text() const;
};

} // namespace lv::ui
