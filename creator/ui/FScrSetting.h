#pragma once

// The settings page: playback, the preview picture and the music list with a small player, each on
// its own tab.

#include "creator/ui/CreatorLogic.h"
#include "creator/ui/CreatorPage.h"

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

namespace lv {

class MusicPlayer;

class TfmScrSetting : public TCreatorPageWindow {
    Q_OBJECT
  public:
    TfmScrSetting(TLVCProject& project, const TCreatorContext& context, QWidget* parent = nullptr);
    ~TfmScrSetting() override;

    void LoadFromProject() override;
    void StoreIntoProject() override;

    enum class Tab { Setting, Preview, Music };
    void SelectTab(Tab tab);
    Tab CurrentTab() const { return CurrentTab_; }

    // The preview picture field changed (typed, browsed or emptied): a picture of exactly 152 x 112 is
    // shown; any other refuses with a message and empties the field; an empty field hides the picture.
    void SetPreviewImage(const std::string& path);
    bool PreviewShown() const;

    // Music list.
    std::vector<TMusicItem> MusicItems() const;
    void AddMusic(const std::vector<std::string>& paths);
    void RemoveMusic();
    void ClearMusic();
    int SelectedMusic() const;
    void SelectMusic(int index);
    // The small player: plays the selected file from its start; a file it cannot open is reported and
    // the list stays as it was.
    void PlayMusic();
    void StopMusic();
    bool MusicPlaying() const;

    QComboBox* cbImageSize;
    QComboBox* cbShowImageMode;
    QSpinBox* txtDuration;
    QComboBox* cbMusicPlayMode;
    QCheckBox* cbSound;
    QCheckBox* cbMusic;
    QCheckBox* cbTransition;
    QLineEdit* txtPreviewImage;
    QLabel* ImgPreview;
    QTreeWidget* ListMusic;
    QProgressBar* Gauge1;
    QPushButton* TabSetting;
    QPushButton* TabPreview;
    QPushButton* TabMusic;

  private:
    QWidget* MakeSettingTab();
    QWidget* MakePreviewTab();
    QWidget* MakeMusicTab();
    void PollMusic();

    QStackedWidget* Tabs;
    Tab CurrentTab_ = Tab::Setting;
    std::unique_ptr<MusicPlayer> Player;
    QTimer MusicTimer;
};

} // namespace lv
