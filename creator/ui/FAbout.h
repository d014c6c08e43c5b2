#pragma once

#include <QDialog>

namespace lv {

// The About window: a picture, the version and Close.
class TfmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TfmAbout(QWidget* parent = nullptr);
};

} // namespace lv
