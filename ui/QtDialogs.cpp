/*
 * Implements the Qt side of DialogService: each call runs a modal Qt dialog parented to parent_
 * and turns its outcome into the service's answer types. Message and input texts pass through
 * displayText, so CR LF and a lone CR show as line breaks, while the message box's caption and
 * icon both follow from its MessageKind. The file and folder choosers share chosen, which turns
 * the empty path Qt reports on cancel into an empty optional.
 */
#include "ui/QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace lv::ui {

// The explicit size means the view need not end in a null byte.
QString displayText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // CR LF is replaced before lone CRs, or each CR LF would become two breaks: "a\r\nb\rc" shows
    // as "a\nb\nc".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString messageCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    // Reached only for a value the switch does not name, which gets an empty caption.
    return {};
}

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

std::optional<std::string> chosen(const QString& path) {
    // The Qt choosers return an empty path when cancelled, so that becomes nothing; any other path
    // is returned as a UTF-8 std::string.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

} // namespace

DialogAnswer QtDialogs::messageBox(MessageKind kind, const std::string& text, MessageButtons buttons) {
    // Ok shows a single Ok button; any other MessageButtons value shows Yes and No.
    const auto standard =
        buttons == MessageButtons::Ok ? QMessageBox::Ok : (QMessageBox::Yes | QMessageBox::No);
    QMessageBox box(iconOf(kind), messageCaption(kind), displayText(text), standard, parent_);
    // Escape on a Yes/No box answers No.
    if (buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return DialogAnswer::Ok;
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    // Any other exec result, such as a box closed without pressing a button, is reported as
    // Cancel.
    default:
        return DialogAnswer::Cancel;
    }
}

std::optional<std::string> QtDialogs::inputBox(const std::string& caption, const std::string& prompt,
                                               const std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, displayText(caption), displayText(prompt),
                                               QLineEdit::Normal, QString::fromStdString(value), &ok);
    // ok is false only when the dialog was cancelled; an accepted empty text still returns an
    // empty string, unlike the file choosers.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtDialogs::openFile(const std::string& caption, const std::string& filter) {
    return chosen(QFileDialog::getOpenFileName(parent_, QString::fromStdString(caption), {},
                                               QString::fromStdString(filter)));
}

std::optional<std::string> QtDialogs::saveFile(const std::string& caption, const std::string& filter,
                                               const std::string& suggested) {
    // suggested is passed as the dialog's starting path.
    return chosen(QFileDialog::getSaveFileName(parent_, QString::fromStdString(caption),
                                               QString::fromStdString(suggested),
                                               QString::fromStdString(filter)));
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& caption) {
    return chosen(QFileDialog::getExistingDirectory(parent_, QString::fromStdString(caption)));
}

} // namespace lv::ui
