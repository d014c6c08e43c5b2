#pragma once

// TfmLVCOnfigWindow: every skin window of a built screensaver. The look comes from the skin; this
// class binds the skin's controls to their commands, fills the thumbnail strips and previews with the
// saver's pictures, keeps the current picture and stores the user's choices in the settings file.

#include "formats/uCreatorProject.h"
#include "skin/uLVForms.h"
#include "ui/skin/FLVFormParent.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lv {

class DialogService;

// What every configuration window of one run shares: the skin, the project (a copy the window code
// owns, with the user's settings stored in it) and the settings file.
struct TConfigContext {
    const TLVForms* Skin = nullptr;
    std::shared_ptr<TLVCProject> Project;
    std::filesystem::path SettingsFile;
    bool SettingsUsable = false;
    std::filesystem::path WallpaperFile;
    DialogService* Dialogs = nullptr;
};

class TfmLVCOnfigWindow : public ui::TfmLVFormParent {
    Q_OBJECT
  public:
    TfmLVCOnfigWindow(TConfigContext context, QWidget* parent = nullptr);

    // The current picture in the project's Files.
    int32_t CurrentIndex = 0;
    TConfigContext Context;

    // Index from the settings file, controls bound, strips and previews filled, Tag visibility. Runs
    // once, when the window is first shown.
    void OnShow();
    // Makes a picture current (clamped to the list) and shows it in every preview.
    void SelectPicture(int index);
    // The command bound to the control of that name in the window's description; none: nothing.
    void DoAction(const std::string& controlName);
    // The settings dialog; OK writes the settings file.
    void OpenSetting();
    // Index and the unticked pictures to the settings file (when it may be used).
    void OnClose();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    const std::vector<std::string>& Files() const { return Context.Project->FileList.Files; }
    void SetAsWallpaper();

    bool Shown = false;
    bool Closed = false;
};

} // namespace lv
