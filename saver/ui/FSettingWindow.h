#pragma once

// TfmSettingWindow: the saver's settings dialog (image size, show mode, interval, animation speed,
// sound, music, transition). The values go in and come out as TUserSettings.

#include "saver/SaverSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace lv {

class TfmSettingWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TfmSettingWindow(QWidget* parent = nullptr);

    void SetValues(const TUserSettings& values);
    TUserSettings Values() const;

    QComboBox* cbImageSize;
    QComboBox* cbShowImageMode;
    QSpinBox* txtDuration;
    QSlider* tbSpeed;
    QLabel* Label3;
    QCheckBox* cbSound;
    QCheckBox* cbMusic;
    QCheckBox* cbTransition;
    QPushButton* Button1;
    QPushButton* Button2;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace lv
