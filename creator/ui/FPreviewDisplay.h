#pragma once

// A picture of the system's display settings with the screensaver's preview picture on its monitor;
// a click on its OK or Cancel closes it.

#include <QDialog>
#include <QImage>

class QLabel;

namespace lv {

class TfmDPPreview : public QDialog {
    Q_OBJECT
  public:
    explicit TfmDPPreview(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);

    QLabel* ImgPreview;
    QWidget* ClickOk;
    QWidget* ClickCancel;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace lv
