/*
 * Shows a fixed-size, frameless About dialog: the logo on the left, and the title, version and
 * Close button stacked on the right over a blue gradient.
 */
#include "creator/ui/FAbout.h"

#include "creator/ui/CreatorArt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lv {

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TfmAbout"));
    setWindowTitle(tr("About"));
    setFixedSize(384, 150);
    setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name set just above, so renaming the dialog drops the
    // gradient; every label is white on it.
    setStyleSheet(
        QStringLiteral("#TfmAbout { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #1d4e89, "
                       "stop:1 #0e2a4c); border: 1px solid #0b1f38; } QLabel { color: white; }"));
    auto* picture = new QLabel(this);
    picture->setPixmap(creatorLogo(96));
    auto* title = new QLabel(tr("Lumivale Screensaver Creator"), this);
    QFont big = title->font();
    // The title is 1.4 times the default size, so 9 points becomes 12.6.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(tr("Version 1.12"), this);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Close accepts the dialog, so exec() returns Accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addStretch(1);
    text->addWidget(close, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->addWidget(picture);
    layout->addSpacing(12);
    layout->addLayout(text, 1);
}

} // namespace lv
