/*
 * Drives a skin-described configuration window. On its first show it restores the saved current
 * picture and ticks, wires each skin control's click to DoAction by component name, and fills
 * thumbnail strips and previews with the project's files. DoAction looks up the action bound to
 * that name in the skin form matching the window's objectName, fills product placeholders into its
 * parameters and runs it. CurrentIndex is shared by strip selection, the next and previous
 * commands, previews, single-file runs and the wallpaper command. On close it writes the index and
 * strip ticks back to the settings file, once.
 */
#include "saver/ui/FLVConfigWindow.h"

#include "engine/uGraphicUtil.h"
#include "formats/uLVProject.h"
#include "platform/picture/Picture.h"
#include "platform/system/DialogService.h"
#include "saver/SaverSettings.h"
#include "saver/SlideShow.h"
#include "saver/ui/FSettingWindow.h"
#include "saver/ui/SaverShows.h"
#include "skin/Placeholders.h"
#include "skin/TextLines.h"
#include "ui/skin/MyBevel.h"
#include "ui/skin/MyShape.h"
#include "ui/skin/StandardControls.h"
#include "ui/skin/UjetButton.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

namespace lv {
namespace {

// Skin class names are compared without regard to ASCII case.
bool isClass(const ui::SkinComponent& component, std::string_view name) {
    return skin::sameTextAscii(component.className, name);
}

// The values are product name, publisher and website, in that order.
PlaceholderValues placeholdersOf(const TLVCProject& project) {
    return {project.Setting.ProductName, project.Setting.Publisher, project.Setting.Website};
}

} // namespace

TfmLVCOnfigWindow::TfmLVCOnfigWindow(TConfigContext context, QWidget* parent)
    : TfmLVFormParent(parent), Context(std::move(context)) {}

void TfmLVCOnfigWindow::showEvent(QShowEvent* event) {
    TfmLVFormParent::showEvent(event);
    // The Shown flag makes OnShow run only on the first show; a later show would otherwise connect
    // every click a second time and run each command twice.
    if (!Shown) OnShow();
}

void TfmLVCOnfigWindow::OnShow() {
    Shown = true;
    const int32_t count = static_cast<int32_t>(Files().size());
    // The saved index is read only when the settings file may be used, otherwise 0.
    CurrentIndex = Context.SettingsUsable ? ReadCurrentIndex(Context.SettingsFile, count) : 0;
    for (const ui::SkinComponent& component : components) {
        QWidget* widget = component.widget;
        if (!widget) continue;
        const QString name = QString::fromStdString(component.name);
        // Each skin class has its own clicked signal, so the member pointer comes from the
        // control's own type. The component name is captured, and DoAction later looks the action
        // up by it.
        const auto bind = [this, name](auto* control) {
            connect(control, &std::remove_pointer_t<decltype(control)>::clicked, this,
                    [this, name] { DoAction(name.toStdString()); });
        };
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Line edits in the skin are made editable.
            edit->setReadOnly(false);
        } else if (isClass(component, "TLabel")) {
            if (auto* label = qobject_cast<ui::SkinLabel*>(widget)) bind(label);
        } else if (isClass(component, "TMyShape")) {
            if (auto* shape = qobject_cast<ui::TMyShape*>(widget)) bind(shape);
        } else if (isClass(component, "TPanel")) {
            if (auto* panel = qobject_cast<ui::SkinPanel*>(widget)) bind(panel);
        } else if (isClass(component, "TMyBevel")) {
            if (auto* bevel = qobject_cast<ui::TMyBevel*>(widget)) bind(bevel);
        } else if (isClass(component, "TImage")) {
            if (auto* image = qobject_cast<ui::SkinImage*>(widget)) bind(image);
        } else if (isClass(component, "TJetButton")) {
            if (auto* jet = qobject_cast<ui::TJetButton*>(widget)) bind(jet);
        } else if (isClass(component, "TBitBtn")) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                connect(button, &QAbstractButton::clicked, this,
                        [this, name] { DoAction(name.toStdString()); });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // Tab widgets only repaint their current page.
            if (tabs->currentWidget()) tabs->currentWidget()->update();
        } else if (auto* strip = qobject_cast<ui::TLVThumbnail2*>(widget)) {
            std::vector<std::filesystem::path> files(Files().begin(), Files().end());
            strip->SetFiles(files);
            if (Context.SettingsUsable) {
                // One saved tick per file is applied by index.
                const std::vector<bool> ticks = ReadPictureTicks(Context.SettingsFile, count);
                for (int32_t i = 0; i < count; ++i) strip->setTick(i, ticks[static_cast<size_t>(i)]);
            }
            connect(strip, &ui::TLVThumbnail2::selectItem, this, &TfmLVCOnfigWindow::SelectPicture);
            strip->viewport()->update();
            // The strip and every preview are moved to the saved index.
            strip->SelectItem(CurrentIndex);
            SelectPicture(CurrentIndex);
        } else if (auto* preview = qobject_cast<ui::TLVPreview*>(widget)) {
            if (!Files().empty()) preview->SetFile(Files().front());
        }
    }
    applyTagVisibility();
}

void TfmLVCOnfigWindow::SelectPicture(int index) {
    const int32_t count = static_cast<int32_t>(Files().size());
    // The index is clamped, so Next on the last picture stays there: with 5 files, 5 gives 4 and
    // -1 gives 0. With no files the index is 0 and the previews are left alone.
    CurrentIndex = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    if (Files().empty()) return;
    for (const ui::SkinComponent& component : components)
        if (auto* preview = qobject_cast<ui::TLVPreview*>(component.widget))
            preview->SetFile(Files()[static_cast<size_t>(CurrentIndex)]);
}

void TfmLVCOnfigWindow::DoAction(const std::string& controlName) {
    // A missing skin, form or action does nothing.
    const TLVForm* form = Context.Skin ? Context.Skin->FindFormOrNull(objectName().toStdString()) : nullptr;
    const TAction* found = form ? form->Actions.Find(controlName) : nullptr;
    if (!found) return;
    const PlaceholderValues values = placeholdersOf(*Context.Project);
    // The action is copied, so placeholder replacement leaves the skin's stored action unchanged.
    TAction action = *found;
    for (std::string* param : {&action.Param1, &action.Param2, &action.Param3})
        *param = ReplacePlaceholders(*param, values, PlaceholderText::Plain);
    try {
        switch (action.Kind) {
        case akOpenUrl:
            // The URL, trimmed, is handed to xdg-open in a detached process.
            QProcess::startDetached(QStringLiteral("xdg-open"),
                                    {QString::fromStdString(action.Param1).trimmed()});
            break;
        case akShowWindow:
            ShowSkinWindow(*Context.Skin, *Context.Project, action.Param1, false);
            break;
        case akNextPicture:
            SelectPicture(CurrentIndex + 1);
            break;
        case akPreviousPicture:
            SelectPicture(CurrentIndex - 1);
            break;
        case akPreviewSelectedFile:
            // The empty check keeps the index from pointing into an empty list.
            if (!Files().empty()) RunSingleFile(*Context.Project, Files()[static_cast<size_t>(CurrentIndex)]);
            break;
        case akOpenSetting:
            OpenSetting();
            break;
        case akCloseWindow:
            close();
            break;
        case akSetAsWallpaper:
            SetAsWallpaper();
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        // An exception from any command is shown as an error box when a dialog service exists;
        // otherwise it is dropped.
        if (Context.Dialogs) Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmLVCOnfigWindow::OpenSetting() {
    TfmSettingWindow dialog(this);
    const TUserSettingsRead read =
        ReadUserSettings(*Context.Project, Context.SettingsFile, Context.SettingsUsable);
    // The dialog's Button1 is enabled only when the read says the settings are allowed. The file
    // is written only on OK.
    dialog.Button1->setEnabled(read.Allowed);
    dialog.SetValues(read.Values);
    if (dialog.exec() == QDialog::Accepted)
        WriteUserSettings(Context.SettingsFile, Context.SettingsUsable, dialog.Values());
}

void TfmLVCOnfigWindow::SetAsWallpaper() {
    if (Files().empty()) return;
    const std::string& file = Files()[static_cast<size_t>(CurrentIndex)];
    Bitmap picture;
    // A ".lvp" file, in any case, is loaded as a project and its still picture is used; any other
    // file is decoded as a picture.
    if (!skin::sameTextAscii(std::filesystem::path(file).extension().string(), ".lvp")) {
        picture = loadPicture(file);
    } else {
        TProject project;
        project.LoadFromFile(file);
        picture = std::move(project.Picture);
    }
    SetWallpaper(picture, Context.WallpaperFile);
}

void TfmLVCOnfigWindow::OnClose() {
    // Closed makes the settings write happen once, however often close runs.
    if (Closed) return;
    Closed = true;
    if (!Context.SettingsUsable) return;
    std::optional<std::vector<bool>> ticks;
    for (const ui::SkinComponent& component : components)
        if (auto* strip = qobject_cast<ui::TLVThumbnail2*>(component.widget)) {
            // Without a strip, ticks stays empty and nullopt is written. With several strips,
            // emplace starts the list afresh, so the last strip wins.
            ticks.emplace();
            for (int i = 0; i < static_cast<int>(Files().size()); ++i) ticks->push_back(strip->tick(i));
        }
    try {
        WriteCloseState(Context.SettingsFile, CurrentIndex, ticks);
    } catch (const std::exception& error) {
        if (Context.Dialogs) Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmLVCOnfigWindow::closeEvent(QCloseEvent* event) {
    // Settings are saved before the base class handles the close.
    OnClose();
    TfmLVFormParent::closeEvent(event);
}

} // namespace lv
