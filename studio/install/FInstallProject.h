#pragma once

// TfmProjectInstall: the package installer's one window. It proposes a project file name and a
// folder, and OK installs the project (ProjectInstallLogic) and ends the program.

#include "studio/install/ProjectInstallLogic.h"

#include <QDialog>
#include <filesystem>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace lv {

struct TProjectInstallContext {
    std::filesystem::path Package;
    std::filesystem::path ProgramFolder;
    std::filesystem::path SettingsFolder;
    TProjectInstallServices Services;
    // The folder browser ("Select folder"); nothing when cancelled.
    std::function<std::optional<std::string>()> ChooseFolder;
};

class TfmProjectInstall : public QDialog {
    Q_OBJECT
  public:
    explicit TfmProjectInstall(TProjectInstallContext context, QWidget* parent = nullptr);

    // Steps of Show: the proposed name and folder (boxes stay empty when the package cannot be read).
    void FormShow();
    void Button1Click(); // OK
    void Button3Click(); // Change

    QLineEdit* txtFileName;
    QLineEdit* txtFolder;
    QPushButton* Button3;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;

  private:
    TProjectInstallContext Context;
};

} // namespace lv
