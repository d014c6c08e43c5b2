/*
 * Builds the installer window by hand with fixed pixel geometry, fills the name and folder boxes
 * from the package in the constructor, and hands OK to InstallProjectPackage. The dialog keeps its
 * own copy of the context, whose Services and ChooseFolder are its only routes to message boxes,
 * the configuration and the folder browser. An lv::Error thrown while filling or installing is
 * shown through Services.Dialogs instead of leaving the Qt slot.
 */
#include "studio/install/FInstallProject.h"

#include "formats/LviPackage.h"
#include "platform/core/Errors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lv {

TfmProjectInstall::TfmProjectInstall(TProjectInstallContext context, QWidget* parent)
    : QDialog(parent), Context(std::move(context)) {
    setWindowTitle(QStringLiteral("Lumivale Screen Saver"));
    setFixedSize(480, 121); // wider than the classic 333, so that a Linux folder path shows whole
    auto* fileLabel = new QLabel(QStringLiteral("File Name :"), this);
    fileLabel->setGeometry(8, 12, 100, 20);
    txtFileName = new QLineEdit(this);
    txtFileName->setGeometry(110, 10, 362, 22);
    auto* folderLabel = new QLabel(QStringLiteral("Copy to folder :"), this);
    folderLabel->setGeometry(8, 40, 100, 20);
    txtFolder = new QLineEdit(this);
    txtFolder->setGeometry(110, 38, 297, 22);
    Button3 = new QPushButton(QStringLiteral("&Change"), this);
    Button3->setGeometry(411, 37, 61, 24);
    CheckBox1 = new QCheckBox(QStringLiteral("&Add to Lumivale Player"), this);
    CheckBox1->setGeometry(8, 66, 200, 20);
    CheckBox1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(317, 92, 75, 24);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setGeometry(397, 92, 75, 24);
    connect(Button1, &QPushButton::clicked, this, &TfmProjectInstall::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TfmProjectInstall::Button3Click);
    // Runs while the dialog is not yet shown, so the boxes are filled once and a package error
    // appears before the window does.
    FormShow();
}

void TfmProjectInstall::FormShow() {
    try {
        // The name is proposed first, so when reading the package throws, the folder box stays
        // empty too.
        const std::string line = LviFirstLine(Context.Package);
        txtFileName->setText(QString::fromStdString(LviProposedFileName(line)));
        const auto folder = ProposedInstallFolder(Context.ProgramFolder, Context.SettingsFolder);
        // A trailing '/' is appended here, and InstallProjectPackage adds one only when it is
        // missing, so it is never doubled.
        txtFolder->setText(QString::fromStdString(folder.string() + "/"));
    } catch (const Error& error) {
        Context.Services.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmProjectInstall::Button1Click() {
    TProjectInstallRequest request;
    request.Package = Context.Package;
    request.Folder = txtFolder->text().toStdString();
    request.FileName = txtFileName->text().toStdString();
    request.AddToCatalog = CheckBox1->isChecked();
    try {
        // Only Installed closes the dialog through accept. FolderMissing keeps it open with the
        // folder box focused, and Declined leaves both boxes as typed so the user can choose
        // another name.
        switch (InstallProjectPackage(request, Context.Services)) {
        case TInstallResult::Installed:
            accept();
            break;
        case TInstallResult::FolderMissing:
            txtFolder->setFocus();
            break;
        case TInstallResult::Declined:
            break;
        }
    } catch (const Error& error) {
        Context.Services.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmProjectInstall::Button3Click() {
    // With no browser the Change button does nothing, and a cancelled browse keeps the current
    // folder text.
    if (!Context.ChooseFolder) return;
    if (const auto folder = Context.ChooseFolder()) txtFolder->setText(QString::fromStdString(*folder));
}

} // namespace lv
