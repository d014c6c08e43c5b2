#pragma once

// TfmNewProject: the modal dialog that starts a water project from a picture (new mode) and edits a
// project's title, description, sound and catalog choice (properties modes). The dialog never touches
// a project; the Run… wrappers copy to and from it. Its decisions are NewProjectLogic's and the
// methods below, which tests call on an offscreen dialog.

#include "platform/core/Bitmap.h"

#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QFrame;

namespace lv {

class DialogService;
class EffectPlayer;
class TProject;

enum class TNewProjectMode { New, Properties, CatalogProperties };

// Where the dialog looks for things and how it asks questions.
struct TNewProjectContext {
    std::filesystem::path ProgramFolder;  // "Files" for proposals, "sounds" for the test sound
    std::filesystem::path StudioFolder;   // CONFIG PATH: its sounds fill the sound list
    std::filesystem::path SettingsFolder; // proposals go here when the program folder is read-only
    DialogService* Dialogs = nullptr;
};

class TfmNewProject : public QDialog {
    Q_OBJECT
  public:
    TfmNewProject(TNewProjectMode mode, TNewProjectContext context, QWidget* parent = nullptr);
    ~TfmNewProject() override;

    // Properties modes: the project's file name, texts, sound, catalog flag and picture.
    void ShowProject(const TProject& project);

    // Load Image after the chooser: new mode takes any readable picture; properties modes only one of
    // the shown picture's size. A picture that cannot be read shows the loader's error.
    void LoadImageFile(const std::filesystem::path& file);
    // OK: validates (new mode), stores the results and accepts; false when the dialog stays open.
    bool TryAccept();
    // Test sound: starts the sound of the sound box, or stops the one playing.
    void ToggleTestSound();
    bool TestSoundPlaying() const { return SoundPlaying; }

    TNewProjectMode Mode() const { return Mode_; }
    // Results, valid after TryAccept returned true. Texts are the file's Windows-1252 bytes.
    std::string ResultTitle, ResultDescription, ResultFileName, ResultSound, ResultPictureFile;
    bool ResultAddToCatalog = false;
    bool PictureChanged = false;

    // The picture shown in the preview and where it stands in pnlImage.
    const Bitmap& PreviewPicture() const { return Picture; }
    QRect PreviewRect() const;

    // Components.
    QLineEdit* txtFileName;
    QToolButton* btnLoad;
    QLineEdit* txtTitle;
    QPlainTextEdit* txtDesc;
    QComboBox* txtSoundFile;
    QToolButton* btnPlaySnd;
    QToolButton* SpeedButton1;
    QCheckBox* cbCatalog;
    QLabel* lblCatalog;
    QFrame* pnlImage;
    QLabel* imgImage;
    QPushButton* btnLoadImage;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

  private:
    void BuildControls();
    void FillSoundList();
    void ShowPicture(Bitmap picture);
    void StopTestSound();
    void txtDescChange();
    void btnLoadClick();
    void btnLoadImageClick();
    void SpeedButton1Click();
    bool StoreResults();

    TNewProjectMode Mode_;
    TNewProjectContext Context;
    Bitmap Picture;
    std::string PictureFile;
    bool SoundPlaying = false;
    std::unique_ptr<EffectPlayer> TestSound;
};

// The three ways the dialog is used. Each returns false on Cancel and changes the project only on OK.
bool RunNewProjectDialog(TProject& project, const TNewProjectContext& context, QWidget* parent = nullptr);
bool RunPropertiesDialog(TProject& project, const TNewProjectContext& context, QWidget* parent = nullptr);
bool RunCatalogPropertiesDialog(TProject& project, const TNewProjectContext& context,
                                QWidget* parent = nullptr);

// What the wrappers do with an accepted dialog, apart from showing it.
void ApplyNewProject(const TfmNewProject& dialog, TProject& project);
void ApplyProperties(const TfmNewProject& dialog, TProject& project);

} // namespace lv
