/*
 * Lists the skins found under the GUI folders of the program and settings folders, loads the
 * chosen one into Skin, and lists its windows. The selected window is drawn small by having the
 * ShowSkinWindow service build it inside the hidden Holder and capture it. A run of selections
 * goes through one single-shot 100 ms timer, so it is drawn once. StoreIntoProject runs before
 * every capture, preview and designer run, so they all see the skin now shown. New and Edit save a
 * project copy, wait for the outside designer to exit, then reload the skin.
 */
#include "creator/ui/FUserInterface.h"

#include "creator/BuildChecks.h"
#include "creator/ui/CreatorServices.h"
#include "formats/uCreatorProject.h"
#include "skin/uLVForms.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace lv {
namespace fs = std::filesystem;
namespace {

// The tooltip of New and Edit when no designer is found; both buttons are disabled then.
constexpr const char* kDesignerHint =
    "The skin designer is not installed. Make a skin by hand as docs/skins.md describes, "
    "or set LUMIVALE_SKIN_DESIGNER to the designer's command.";

} // namespace

TfmUserInterface::TfmUserInterface(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
    : TCreatorPageWindow(project, context, parent), txtUIFile(new QComboBox(this)),
      btnBrowse(new QToolButton(this)), txtWindows(new QListWidget(this)),
      btnNew(new QPushButton(tr("New"), this)), btnEdit(new QPushButton(tr("Edit"), this)),
      btnPreview(new QPushButton(tr("Preview"), this)), pnlPreviewBevel(new QWidget(this)),
      pnlPreview(new QWidget(pnlPreviewBevel)), lblCaption(new QLabel(pnlPreview)),
      ImgPreview(new QLabel(pnlPreview)), Skin(std::make_unique<TLVForms>()), Holder(new QWidget(this)) {
    setObjectName(QStringLiteral("TfmUserInterface"));
    setWindowTitle(tr("User Interface"));
    stylePage(*this);
    txtUIFile->setObjectName(QStringLiteral("txtUIFile"));
    txtWindows->setObjectName(QStringLiteral("txtWindows"));
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnBrowse->setText(QStringLiteral("…"));
    btnBrowse->setToolTip(tr("Browse directory"));

    pnlPreviewBevel->setObjectName(QStringLiteral("pnlPreviewBevel"));
    pnlPreviewBevel->setFixedSize(kSkinBoxWidth, kSkinBoxHeight);
    pnlPreviewBevel->setAttribute(Qt::WA_StyledBackground);
    pnlPreviewBevel->setStyleSheet(
        QStringLiteral("#pnlPreviewBevel { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #e9eef7, "
                       "stop:1 #aab6ca); "
                       "border: 1px solid #8a96aa; border-radius: 3px; }"));
    pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
    pnlPreview->setAttribute(Qt::WA_StyledBackground);
    pnlPreview->setStyleSheet(QStringLiteral("#pnlPreview { background: #404858; }"));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    const QPalette palette = lblCaption->palette();
    lblCaption->setAutoFillBackground(true);
    QPalette caption = palette;
    // The caption takes the active highlight colours, so the small picture gets a title bar above
    // the captured client area.
    caption.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    caption.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::HighlightedText));
    lblCaption->setPalette(caption);
    QFont small = lblCaption->font();
    small.setPixelSize(11);
    small.setBold(true);
    lblCaption->setFont(small);
    lblCaption->setIndent(4);
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    ImgPreview->setAlignment(Qt::AlignCenter);
    // Stays hidden until ChooseSkin loads a skin and makes it visible.
    pnlPreview->hide();
    // Far outside and hidden, so a window built into it for capture is never seen on screen.
    Holder->setGeometry(-4000, -4000, 10, 10);
    Holder->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(new QLabel(tr("User Interface File :"), this), 0, 0, 1, 2);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtUIFile, 1);
    fileRow->addWidget(btnBrowse);
    layout->addLayout(fileRow, 1, 0, 1, 2);
    layout->addWidget(new QLabel(tr("Available windows :"), this), 2, 0);
    layout->addWidget(txtWindows, 3, 0);
    layout->addWidget(pnlPreviewBevel, 3, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnEdit);
    buttons->addStretch(1);
    buttons->addWidget(btnPreview);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setRowStretch(3, 1);

    RedrawTimer.setSingleShot(true);
    RedrawTimer.setInterval(100);
    connect(&RedrawTimer, &QTimer::timeout, this, [this] { DrawSmallPicture(); });
    // activated comes only from the user's choice, so ChooseSkin's own setCurrentIndex calls do
    // not loop back here.
    connect(txtUIFile, &QComboBox::activated, this,
            [this](int index) { ChooseSkin(txtUIFile->itemText(index).toStdString()); });
    connect(btnBrowse, &QToolButton::clicked, this, [this] {
        // With no file chooser set, Browse does nothing.
        if (!Context.Choosers.OpenFile) return;
        if (auto file =
                Context.Choosers.OpenFile("User Interface", "User interface file (*.lui);;All Files (*)"))
            ChooseSkin(*file);
    });
    connect(txtWindows, &QListWidget::currentRowChanged, this, [this](int row) { SelectWindow(row); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { NewSkin(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditSkin(); });

    // The designer is looked up once, here; the buttons keep this state for the page's life.
    const bool designer = findSkinDesigner(Context.ProgramFolder).has_value();
    for (QPushButton* button : {btnNew, btnEdit}) {
        button->setEnabled(designer);
        if (!designer) button->setToolTip(QString::fromUtf8(kDesignerHint));
    }
}

TfmUserInterface::~TfmUserInterface() = default;

TSkinFolders TfmUserInterface::Folders() const {
    return {Context.ProgramFolder / "GUI", Context.SettingsFolder / "GUI"};
}

void TfmUserInterface::LoadFromProject() {
    // Refilling the combo with signals blocked sends nothing to connected slots; ChooseSkin then
    // picks the entry itself.
    const QSignalBlocker block(txtUIFile);
    txtUIFile->clear();
    for (const std::string& name : listSkins(Folders())) txtUIFile->addItem(QString::fromStdString(name));
    ChooseSkin(Project.UISetting.UIFile);
}

void TfmUserInterface::StoreIntoProject() {
    // Stores the path resolved from the shown name, not the shown name itself.
    Project.UISetting.UIFile = resolveSkin(Folders(), txtUIFile->currentText().toStdString());
}

void TfmUserInterface::ChooseSkin(const std::string& name) {
    const std::string path = resolveSkin(Folders(), name);
    const QSignalBlocker blockList(txtWindows);
    // The list and the skin are emptied first, so a missing or failing file leaves both empty.
    txtWindows->clear();
    Skin->Clear();
    bool loaded = false;
    if (fileExists(path)) {
        try {
            Skin->LoadFromFile(path);
            loaded = true;
        } catch (const std::exception& error) {
            // A skin that fails to load is reported; the page then shows no skin, as for a missing
            // file, which gives no message.
            Context.Dialogs->show(MessageKind::Error, error.what());
        }
    }
    // Blocked so that setting the index here does not trigger ChooseSkin again.
    const QSignalBlocker blockCombo(txtUIFile);
    if (loaded) {
        const QString shown = QString::fromStdString(shownSkinName(Folders(), path));
        int index = txtUIFile->findText(shown);
        // A skin outside the listed folders, such as a browsed file, is appended so that it can be
        // shown.
        if (index < 0) {
            txtUIFile->addItem(shown);
            index = txtUIFile->count() - 1;
        }
        txtUIFile->setCurrentIndex(index);
        for (const auto& form : Skin->Forms) txtWindows->addItem(QString::fromStdString(form->Name));
    } else {
        // Index -1 empties the field.
        txtUIFile->setCurrentIndex(-1);
    }
    pnlPreview->setVisible(loaded);
    // The list's signals are still blocked here, so setCurrentRow sends no currentRowChanged and
    // SelectWindow is called directly.
    if (txtWindows->count() > 0) {
        txtWindows->setCurrentRow(0);
        SelectWindow(0);
    }
}

void TfmUserInterface::SelectWindow(int) {
    // A running timer is not restarted, so a burst of selections draws once, at most 100 ms after
    // the first, using the row that is current when it fires.
    if (!RedrawTimer.isActive()) RedrawTimer.start();
}

void TfmUserInterface::DrawSmallPicture() {
    const int index = txtWindows->currentRow();
    // Guards an empty list and a row left over from an earlier skin.
    if (index < 0 || index >= static_cast<int>(Skin->Forms.size())) return;
    ++RedrawCount_;
    const std::string name = Skin->Forms[static_cast<size_t>(index)]->Name;
    lblCaption->setText(QString::fromStdString(name));
    std::optional<TSkinCapture> capture;
    if (Context.Services.ShowSkinWindow) {
        try {
            // The builder reads the skin from the project, so the current choice is stored first.
            StoreIntoProject();
            capture = Context.Services.ShowSkinWindow(*Skin, Project, name, true, Holder);
        } catch (const std::exception&) {
            capture.reset(); // a window the builder refuses shows an empty picture
        }
    }
    // Without a capture, a 4 x 3 size is laid out, so the panel keeps a 4:3 shape around an empty
    // picture.
    const int w = capture ? capture->ClientWidth : 4;
    const int h = capture ? capture->ClientHeight : 3;
    Geometry_ = skinPreviewGeometry(w, h);
    pnlPreview->setGeometry(Geometry_.panelLeft, Geometry_.panelTop, Geometry_.panelWidth,
                            Geometry_.panelHeight);
    lblCaption->setGeometry(0, 0, Geometry_.panelWidth, kSkinCaptionHeight);
    ImgPreview->setGeometry(0, kSkinCaptionHeight, Geometry_.imageWidth, Geometry_.imageHeight);
    // The capture is stretched to the picture area without keeping its proportions; a missing or
    // null image clears the picture.
    if (capture && !capture->Image.isNull())
        ImgPreview->setPixmap(
            QPixmap::fromImage(capture->Image.scaled(Geometry_.pictureWidth, Geometry_.pictureHeight,
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    else
        ImgPreview->clear();
}

void TfmUserInterface::Preview() {
    StoreIntoProject();
    const int index = txtWindows->currentRow();
    // The project is stored even when there is no window to preview.
    if (index < 0 || index >= static_cast<int>(Skin->Forms.size()) || !Context.Services.ShowSkinWindow)
        return;
    // Unlike the capture, this passes false and no holder.
    Context.Services.ShowSkinWindow(*Skin, Project, Skin->Forms[static_cast<size_t>(index)]->Name, false,
                                    nullptr);
}

std::string TfmUserInterface::SaveProjectCopy() {
    StoreIntoProject();
    std::error_code error;
    // A folder that cannot be made is not reported here; a failing SaveToFile is left to the
    // caller's catch.
    fs::create_directories(Context.WorkFolder, error);
    // The same file name is used on every call.
    const fs::path copy = Context.WorkFolder / "~LUI.lvc";
    Project.SaveToFile(copy);
    return copy.string();
}

void TfmUserInterface::NewSkin() {
    try {
        RunDesigner(designerNewArguments(SaveProjectCopy()));
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
    // The shown skin is reloaded whether or not the run succeeded, so the designer's changes
    // appear.
    ChooseSkin(txtUIFile->currentText().toStdString());
}

void TfmUserInterface::EditSkin() {
    const std::string shown = txtUIFile->currentText().toStdString();
    const int index = txtWindows->currentRow();
    // Edit needs a shown skin and a selected window.
    if (shown.empty() || index < 0) return;
    try {
        RunDesigner(designerEditArguments(resolveSkin(Folders(), shown), SaveProjectCopy(),
                                          Skin->Forms[static_cast<size_t>(index)]->Name));
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
    ChooseSkin(shown);
}

// The designer is waited for by its process: the creator stays responsive meanwhile.
void TfmUserInterface::RunDesigner(const std::vector<std::string>& arguments) {
    const auto designer = findSkinDesigner(Context.ProgramFolder);
    // With no designer found, nothing runs.
    if (!designer) return;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    QProcess process;
    process.setProgram(QString::fromStdString(designer->string()));
    process.setArguments(args);
    // The designer's output goes to the creator's own standard output and error.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only a failure to start ends the wait early; a process that runs ends it through finished.
    connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) loop.quit();
    });
    process.start();
    // A start that fails at once leaves the process NotRunning, so the loop is not entered and
    // cannot wait forever.
    if (process.state() != QProcess::NotRunning) loop.exec();
}

} // namespace lv
