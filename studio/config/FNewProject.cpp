/*
 * A fixed-size dialog for a project in three modes. New proposes a file name and title; Properties
 * and CatalogProperties are filled by ShowProject from an existing project. OK runs TryAccept,
 * which validates only in New mode. StoreResults then copies the controls into the Result fields,
 * converting text to CP1252 with CRLF line breaks. The Run functions apply those fields to the
 * project through ApplyNewProject or ApplyProperties only when exec returns Accepted, so a cancel
 * leaves the project untouched.
 */
#include "studio/config/FNewProject.h"

#include "formats/uLVProject.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/picture/Picture.h"
#include "platform/sound/Sound.h"
#include "platform/system/DialogService.h"
#include "studio/config/DialogBackground.h"
#include "studio/config/NewProjectLogic.h"
#include "ui/BitmapImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Project titles and descriptions are CP1252 bytes, so they are converted to UTF-8 before Qt sees
// them.
QString fromBytes(const std::string& cp1252) {
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// Paths are handed over as they are, without the CP1252 conversion.
QString fromPath(const std::string& path) {
    return QString::fromStdString(path);
}

QLabel* captionLabel(const char* text, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    return label;
}

// A label that toggles its check box when clicked, as the caption of a check box does.
class TClickLabel : public QLabel {
  public:
    TClickLabel(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), box_(box) {}

  protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        // A disabled label does nothing, like its disabled box in the catalog variant.
        if (isEnabled()) box_->toggle();
    }

  private:
    QCheckBox* box_;
};

} // namespace

TfmNewProject::TfmNewProject(TNewProjectMode mode, TNewProjectContext context, QWidget* parent)
    : QDialog(parent), Mode_(mode), Context(std::move(context)) {
    setWindowTitle(mode == TNewProjectMode::New ? "New" : "Properties");
    BuildControls();
    FillSoundList();
    if (mode == TNewProjectMode::New) {
        const TProposedProject proposal =
            ProposeNewProject(NewProjectFolder(Context.ProgramFolder, Context.SettingsFolder));
        txtFileName->setText(fromPath(proposal.FileName));
        txtTitle->setText(QString::fromStdString(proposal.Title));
    }
}

TfmNewProject::~TfmNewProject() = default;

void TfmNewProject::BuildControls() {
    // Every control below uses absolute geometry inside this fixed size.
    setFixedSize(448, 246);
    captionLabel("File Name", this, {8, 6, 220, 16});
    txtFileName = new QLineEdit(this);
    txtFileName->setGeometry(8, 22, 198, 24);
    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { txtFileName->setToolTip(text); });
    btnLoad = new QToolButton(this);
    btnLoad->setText("...");
    btnLoad->setToolTip("Save project as");
    btnLoad->setGeometry(208, 22, 26, 24);
    connect(btnLoad, &QToolButton::clicked, this, [this] { btnLoadClick(); });

    captionLabel("Title", this, {8, 50, 220, 16});
    txtTitle = new QLineEdit(this);
    txtTitle->setGeometry(8, 66, 226, 24);

    captionLabel("Description", this, {8, 94, 220, 16});
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setGeometry(8, 110, 226, 58);
    // Tab moves focus instead of typing a tab character.
    txtDesc->setTabChangesFocus(true);
    txtDesc->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtDesc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every edit passes through txtDescChange, which trims the text.
    connect(txtDesc, &QPlainTextEdit::textChanged, this, [this] { txtDescChange(); });

    captionLabel("Sound", this, {8, 172, 220, 16});
    txtSoundFile = new QComboBox(this);
    txtSoundFile->setEditable(true);
    txtSoundFile->setGeometry(8, 188, 170, 24);
    // Choosing another sound stops a test that is still playing the old one.
    connect(txtSoundFile, &QComboBox::currentTextChanged, this, [this] { StopTestSound(); });
    btnPlaySnd = new QToolButton(this);
    btnPlaySnd->setText(QString::fromUtf8("\u25B6"));
    btnPlaySnd->setToolTip("Test sound");
    btnPlaySnd->setGeometry(180, 188, 26, 24);
    connect(btnPlaySnd, &QToolButton::clicked, this, [this] { ToggleTestSound(); });
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText("...");
    SpeedButton1->setToolTip("Browse directory");
    SpeedButton1->setGeometry(208, 188, 26, 24);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    cbCatalog = new QCheckBox(this);
    cbCatalog->setChecked(true);
    cbCatalog->setGeometry(8, 218, 20, 20);
    lblCatalog = new TClickLabel("Add to Lumivale Player", cbCatalog, this);
    lblCatalog->setGeometry(28, 218, 206, 20);

    pnlImage = new QFrame(this);
    pnlImage->setFrameShape(QFrame::StyledPanel);
    pnlImage->setGeometry(242, 6, 198, 178);
    // imgImage is created later and sits above this label, so "(None)" shows only while imgImage
    // is hidden.
    auto* none = new QLabel("(None)", pnlImage);
    none->setAlignment(Qt::AlignCenter);
    none->setGeometry(0, 0, 198, 178);
    imgImage = new QLabel(pnlImage);
    imgImage->hide();

    btnLoadImage = new QPushButton("Load Image", this);
    btnLoadImage->setGeometry(242, 188, 198, 24);
    connect(btnLoadImage, &QPushButton::clicked, this, [this] { btnLoadImageClick(); });
    btnOK = new QPushButton("OK", this);
    btnOK->setGeometry(282, 216, 76, 24);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { TryAccept(); });
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setGeometry(364, 216, 76, 24);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmNewProject::FillSoundList() {
    txtSoundFile->clear();
    for (const std::string& choice : SoundChoices(Context.StudioFolder))
        txtSoundFile->addItem(QString::fromStdString(choice));
    txtSoundFile->setCurrentText(QString::fromStdString(std::string(kDefaultSoundChoice)));
}

void TfmNewProject::ShowProject(const TProject& project) {
    txtFileName->setText(fromPath(project.FileName));
    // In the properties modes the file name is fixed: read-only, unfocusable and drawn in the
    // disabled text colour.
    txtFileName->setReadOnly(true);
    txtFileName->setFocusPolicy(Qt::NoFocus);
    QPalette grey = txtFileName->palette();
    grey.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::Text));
    txtFileName->setPalette(grey);
    btnLoad->setEnabled(false);
    txtTitle->setText(fromBytes(project.Title));
    // CRLF becomes LF for the editor, and StoreResults restores CRLF.
    txtDesc->setPlainText(fromBytes(project.Description).replace("\r\n", "\n"));
    // An empty Sound shows the default choice.
    txtSoundFile->setCurrentText(project.Sound.empty()
                                     ? QString::fromStdString(std::string(kDefaultSoundChoice))
                                     : fromPath(project.Sound));
    const bool catalogVariant = Mode_ == TNewProjectMode::CatalogProperties;
    // The catalog variant keeps the project's picture, so it offers no picture to choose.
    btnLoadImage->setEnabled(!catalogVariant);
    // The catalog variant clears and disables the box, so ApplyProperties stores false for it.
    cbCatalog->setChecked(!catalogVariant && project.AddToCatalogOnSave);
    cbCatalog->setEnabled(!catalogVariant);
    lblCatalog->setEnabled(!catalogVariant);
    ShowPicture(project.Picture);
}

QRect TfmNewProject::PreviewRect() const {
    const TPreviewRect r = PicturePreviewRect(Picture.width(), Picture.height());
    return {r.X, r.Y, r.Width, r.Height};
}

void TfmNewProject::ShowPicture(Bitmap picture) {
    Picture = std::move(picture);
    // An empty picture hides the preview, which uncovers "(None)".
    if (Picture.empty()) {
        imgImage->hide();
        return;
    }
    const QRect rect = PreviewRect();
    // Scaled for the screen's pixel density, so the preview stays sharp on a scaled desktop.
    const qreal ratio = devicePixelRatioF();
    QImage scaled =
        ui::bitmapImage(Picture).scaled(rect.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(scaled);
    pixmap.setDevicePixelRatio(ratio);
    imgImage->setPixmap(pixmap);
    imgImage->setGeometry(rect);
    imgImage->show();
}

void TfmNewProject::LoadImageFile(const fs::path& file) {
    try {
        Bitmap picture = loadPicture(file);
        // Outside New, the replacement picture must match the current one's width and height.
        if (Mode_ != TNewProjectMode::New &&
            (picture.width() != Picture.width() || picture.height() != Picture.height())) {
            Context.Dialogs->show(MessageKind::Error, std::string(kWrongSizeText));
            return;
        }
        makeOpaque(picture);
        ShowPicture(std::move(picture));
        // PictureFile changes only after a successful load, so a failed load keeps the previous
        // choice.
        PictureFile = file.string();
        // New always loads its picture, so only the properties modes track a change.
        if (Mode_ != TNewProjectMode::New) PictureChanged = true;
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmNewProject::txtDescChange() {
    const std::string text = txtDesc->toPlainText().toStdString();
    // Setting the trimmed text fires textChanged again; the equality check ends that second call.
    const std::string kept = WithoutFourthLine(text);
    if (kept == text) return;
    txtDesc->setPlainText(QString::fromStdString(kept));
    // After the text is replaced, the cursor goes to the end.
    txtDesc->moveCursor(QTextCursor::End);
}

void TfmNewProject::ToggleTestSound() {
    if (SoundPlaying) {
        StopTestSound();
        return;
    }
    const auto file = TestSoundFile(txtSoundFile->currentText().toStdString(), Context.ProgramFolder);
    // When no file results for the chosen sound, nothing plays.
    if (!file) return;
    // The player is created once and reused.
    if (!TestSound) TestSound = std::make_unique<EffectPlayer>();
    // SoundPlaying holds whether play succeeded, so a failed start leaves the button ready to try
    // again.
    SoundPlaying = TestSound->play(*file, true);
}

void TfmNewProject::StopTestSound() {
    // SoundPlaying is true only after TestSound exists, so stop is never called on a null player.
    if (!SoundPlaying) return;
    TestSound->stop();
    SoundPlaying = false;
}

bool TfmNewProject::TryAccept() {
    if (Mode_ == TNewProjectMode::New) {
        const std::string fileName = txtFileName->text().toStdString();
        // Only New checks; in the properties modes the file name cannot change.
        switch (CheckNewProject(fileName, PictureFile)) {
        case TNewProjectCheck::InvalidFileName:
            Context.Dialogs->show(MessageKind::Warning, std::string(kInvalidFileNameText));
            txtFileName->setFocus();
            return false;
        case TNewProjectCheck::NoPicture:
            Context.Dialogs->show(MessageKind::Warning, std::string(kNoPictureText));
            return false;
        case TNewProjectCheck::AskOverwrite:
            // A declined overwrite keeps the dialog open with focus on the file name.
            if (!Context.Dialogs->askYesNo(MessageKind::Confirmation, OverwriteQuestion(fileName))) {
                txtFileName->setFocus();
                return false;
            }
            break;
        case TNewProjectCheck::Accept:
            break;
        }
    }
    // When the text conversion fails, the dialog stays open.
    if (!StoreResults()) return false;
    accept();
    return true;
}

bool TfmNewProject::StoreResults() {
    try {
        // A title or description that utf8ToCp1252 rejects with Error shows its message and keeps
        // the dialog open.
        ResultTitle = utf8ToCp1252(txtTitle->text().toStdString());
        // The memo's lines are joined with the line breaks files made on Windows hold.
        std::string description = txtDesc->toPlainText().toStdString();
        std::string joined;
        // "a\nb" becomes "a\r\nb".
        for (const char c : description) joined += c == '\n' ? std::string("\r\n") : std::string(1, c);
        ResultDescription = utf8ToCp1252(joined);
    } catch (const Error& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
        return false;
    }
    // The file name and sound are kept as the UTF-8 text Qt gives.
    ResultFileName = txtFileName->text().toStdString();
    ResultSound = txtSoundFile->currentText().toStdString();
    ResultAddToCatalog = cbCatalog->isChecked();
    ResultPictureFile = PictureFile;
    return true;
}

void TfmNewProject::done(int result) {
    // accept and reject both end here, so any way of closing stops the test sound.
    StopTestSound();
    QDialog::done(result);
}

void TfmNewProject::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintStripedBackground(painter, *this);
}

void TfmNewProject::btnLoadClick() {
    const QString name = QFileDialog::getSaveFileName(this, "Save project as", txtFileName->text(),
                                                      "Lumivale Files (*.lvp);;All Files (*)");
    if (name.isEmpty()) return;
    // ".lvp" is added unless present in any case: "Lake" becomes "Lake.lvp", while "Lake.LVP" is
    // kept.
    txtFileName->setText(name.endsWith(".lvp", Qt::CaseInsensitive) ? name : name + ".lvp");
}

void TfmNewProject::btnLoadImageClick() {
    const QString name = QFileDialog::getOpenFileName(this, "Load Image", QString(),
                                                      "All (*.jpg *.jpeg *.bmp *.gif);;All Files (*)");
    if (!name.isEmpty()) LoadImageFile(name.toStdString());
}

void TfmNewProject::SpeedButton1Click() {
    // The sounds folder is found whatever the case of its name.
    const QString folder =
        QString::fromStdString(findCaseInsensitive(Context.StudioFolder, "sounds").string());
    const QString name =
        QFileDialog::getOpenFileName(this, "Browse directory", folder, "Sound Files (*.wav);;All Files (*)");
    if (!name.isEmpty()) txtSoundFile->setCurrentText(name);
}

void ApplyNewProject(const TfmNewProject& dialog, TProject& project) {
    project.Title = dialog.ResultTitle;
    project.Description = dialog.ResultDescription;
    project.FileName = dialog.ResultFileName;
    project.Sound = dialog.ResultSound;
    project.AddToCatalogOnSave = dialog.ResultAddToCatalog;
    project.LoadPicture(dialog.ResultPictureFile, true);
    // The new project is marked unsaved.
    project.Saved = false;
}

// Unlike ApplyNewProject, this keeps the project's file name, which the properties modes show
// read-only.
void ApplyProperties(const TfmNewProject& dialog, TProject& project) {
    project.Title = dialog.ResultTitle;
    project.Description = dialog.ResultDescription;
    project.Sound = dialog.ResultSound;
    project.AddToCatalogOnSave = dialog.ResultAddToCatalog;
    // The catalog variant leaves the project's picture as it is (its Load Image is disabled).
    if (dialog.Mode() == TNewProjectMode::Properties && dialog.PictureChanged)
        project.LoadPicture(dialog.ResultPictureFile, false);
}

bool RunNewProjectDialog(TProject& project, const TNewProjectContext& context, QWidget* parent) {
    TfmNewProject dialog(TNewProjectMode::New, context, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyNewProject(dialog, project);
    return true;
}

bool RunPropertiesDialog(TProject& project, const TNewProjectContext& context, QWidget* parent) {
    TfmNewProject dialog(TNewProjectMode::Properties, context, parent);
    // ShowProject fills the controls before exec shows them.
    dialog.ShowProject(project);
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyProperties(dialog, project);
    return true;
}

bool RunCatalogPropertiesDialog(TProject& project, const TNewProjectContext& context, QWidget* parent) {
    TfmNewProject dialog(TNewProjectMode::CatalogProperties, context, parent);
    dialog.ShowProject(project);
    if (dialog.exec() != QDialog::Accepted) return false;
    ApplyProperties(dialog, project);
    return true;
}

} // namespace lv
