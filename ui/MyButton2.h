#pragma once

// TMyButton2: a flat push button that draws its picture, optionally with its caption and a shadow,
// lights up while the mouse is over it and can stay pressed (Down). Without a picture it draws a
// rounded face of its own, so a caption alone makes a finished button.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

namespace lv::ui {

class TMyButton2 : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TMyButton2(const QString& caption = {}, QWidget* parent = nullptr);

    QImage Image;
    bool ShowCaption = true;
    bool Shadow = true;
    QColor ShadowColor{0, 0, 0, 90};
    QColor ShadowBackColor{255, 255, 255, 140};
    int Intensity = 0; // brightness added to the face at rest (-100..100)
    QColor HoverColor{255, 255, 255};
    int HoverIntensity = 35; // how much of HoverColor is mixed in under the mouse, in percent

    void setDown(bool down);
    bool Down() const { return down_; }
    bool Hovered() const { return hovered_; }

    // The face colour for the current state: rest, hover (mixed with HoverColor) or pressed.
    QColor FaceColor() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool down_ = false;
    bool hovered_ = false;
};

} // namespace lv::ui
