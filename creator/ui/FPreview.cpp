/*
 * Builds the Preview page: three large drawn buttons that show the edited project in the display
 * settings, in the skin's settings window and as the running slide show. Each handler first asks a
 * check function for a message. When one comes back, it is shown in a box and the preview does not
 * open. A picture or skin that fails to load during a preview throws, and the page catches that
 * and shows it as an error box.
 */
#include "creator/ui/FPreview.h"

#include "creator/ui/CreatorLogic.h"
#include "creator/ui/CreatorServices.h"
#include "creator/ui/FPreviewDisplay.h"
#include "formats/uCreatorProject.h"
#include "platform/picture/Picture.h"
#include "skin/uLVForms.h"
#include "ui/BitmapImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace lv {
namespace {

// The pictures of the three large buttons, drawn: a monitor with a small screen, a settings window,
// and a full screen of water.
QIcon faceIcon(int which) {
    // All three faces share one 96 x 80 transparent canvas and one vertical water gradient. A
    // which of 0 draws the monitor, 1 the settings window, and any other value the water screen.
    QPixmap pixmap(96, 80);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient water(0, 0, 0, 80);
    water.setColorAt(0, QColor(0x7d, 0xb7, 0xe8));
    water.setColorAt(1, QColor(0x1d, 0x4e, 0x89));
    p.setPen(QPen(QColor(0x4a, 0x55, 0x68), 2));
    if (which == 0) {
        p.setBrush(QColor(0xdd, 0xe2, 0xea));
        p.drawRoundedRect(8, 4, 80, 60, 6, 6);
        p.setBrush(water);
        p.drawRect(16, 11, 64, 46);
        p.setBrush(QColor(0xdd, 0xe2, 0xea));
        p.drawRect(40, 64, 16, 8);
        p.drawRoundedRect(28, 71, 40, 6, 2, 2);
    } else if (which == 1) {
        p.setBrush(QColor(0xf4, 0xf6, 0xfa));
        p.drawRoundedRect(6, 6, 84, 68, 4, 4);
        p.fillRect(7, 7, 83, 12, QColor(0x3a, 0x6e, 0xc0));
        p.setPen(QPen(QColor(0x8a, 0x96, 0xaa), 2));
        for (int y = 30; y <= 60; y += 10) p.drawLine(16, y, 56, y);
        p.setBrush(QColor(0x3a, 0x6e, 0xc0));
        p.drawEllipse(QPoint(72, 44), 8, 8);
    } else {
        p.setBrush(water);
        p.drawRect(4, 6, 88, 66);
        p.setPen(QPen(QColor(255, 255, 255, 170), 2));
        for (int y = 34; y <= 64; y += 10) p.drawLine(10, y, 86, y + (y % 20 == 0 ? 2 : -2));
    }
    return QIcon(pixmap);
}

QToolButton* faceButton(const char* name, const QString& text, int which, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setObjectName(QString::fromUtf8(name));
    b->setProperty("face", true);
    // The fixed 136 x 137 size leaves room for the 96 x 80 icon with its caption beneath it.
    b->setFixedSize(136, 137);
    b->setIcon(faceIcon(which));
    b->setIconSize(QSize(96, 80));
    b->setText(text);
    return b;
}

} // namespace

TfmPreview::TfmPreview(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
    : TCreatorPageWindow(project, context, parent),
      MyButton1(faceButton("MyButton1", tr("Display settings"), 0, this)),
      MyButton2(faceButton("MyButton2", tr("Settings window"), 1, this)),
      MyButton3(faceButton("MyButton3", tr("Screensaver"), 2, this)) {
    setObjectName(QStringLiteral("TfmPreview"));
    stylePage(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 24, 14, 14);
    auto* heading = new QLabel(tr("Preview"), this);
    heading->setObjectName(QStringLiteral("pageHeading"));
    layout->addWidget(heading);
    auto* note = new QLabel(tr("See the screensaver as it will look before you build it."), this);
    note->setObjectName(QStringLiteral("pageNote"));
    layout->addWidget(note);
    auto* row = new QHBoxLayout;
    row->addWidget(MyButton1);
    row->addWidget(MyButton2);
    row->addWidget(MyButton3);
    layout->addSpacing(20);
    layout->addLayout(row);
    layout->addStretch(1);
    // The buttons only call the public preview methods, so those can also be invoked directly with
    // the same checks.
    connect(MyButton1, &QToolButton::clicked, this, [this] { PreviewDisplay(); });
    connect(MyButton2, &QToolButton::clicked, this, [this] { PreviewConfig(); });
    connect(MyButton3, &QToolButton::clicked, this, [this] { PreviewSaver(); });
}

void TfmPreview::PreviewDisplay() {
    // A returned message means the preview file cannot be used; it is shown as information and the
    // dialog is not opened.
    if (auto message = displayPreviewCheckMessage(Project.Setting.PreviewFile)) {
        Context.Dialogs->show(MessageKind::Information, *message);
        return;
    }
    try {
        Bitmap picture = loadPicture(Project.Setting.PreviewFile);
        makeOpaque(picture);
        TfmDPPreview window(this);
        // copy() gives the dialog an image with its own pixels, since picture goes out of scope at
        // the end of the try block.
        window.SetPicture(ui::bitmapImage(picture).copy());
        // exec runs the dialog modally; it returns once its OK or Cancel area is clicked or the
        // window is closed.
        window.exec();
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmPreview::PreviewConfig() {
    if (auto message = skinCheckMessage(Project.UISetting.UIFile)) {
        // A skin problem is reported in a confirmation box, and no skin is loaded.
        Context.Dialogs->show(MessageKind::Confirmation, *message);
        return;
    }
    try {
        TLVForms skin;
        skin.LoadFromFile(Project.UISetting.UIFile);
        // ShowSkinWindow is optional. When it is unset, the skin file is still loaded, so a broken
        // file is still reported, but no window appears.
        if (Context.Services.ShowSkinWindow)
            Context.Services.ShowSkinWindow(skin, Project, "MainWindow", false, nullptr);
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmPreview::PreviewSaver() {
    if (auto message = slideShowCheckMessage(Project)) {
        // The kind of box follows the message text: one starting with "No image" is information,
        // and any other message is treated as a skin problem and shown as a confirmation.
        const bool skin = !message->starts_with("No image");
        Context.Dialogs->show(skin ? MessageKind::Confirmation : MessageKind::Information, *message);
        return;
    }
    // With no RunSlideShow service, nothing happens once the checks pass.
    if (Context.Services.RunSlideShow) Context.Services.RunSlideShow(Project);
}

} // namespace lv
