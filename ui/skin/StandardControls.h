#pragma once

// Qt counterparts of the platform's standard controls that skins use where Qt has no exact match:
// an image, a label and a panel that paint the platform's way and report clicks.

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace lv::ui {

class SkinImage : public QWidget {
    Q_OBJECT
  public:
    explicit SkinImage(QWidget* parent = nullptr) : QWidget(parent) { resize(105, 105); }

    QImage Picture;
    bool Stretch = false;
    bool Center = false;
    bool Proportional = false;
    bool Transparent = false;

    // Where the picture is drawn inside the control.
    QRect pictureRect() const;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SkinLabel : public QLabel {
    Q_OBJECT
  public:
    explicit SkinLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SkinPanel : public QWidget {
    Q_OBJECT
  public:
    enum class Bevel { None, Lowered, Raised };
    explicit SkinPanel(QWidget* parent = nullptr) : QWidget(parent) { resize(185, 41); }

    QString Caption;
    Bevel BevelOuter = Bevel::Raised;
    Bevel BevelInner = Bevel::None;
    int BevelWidth = 1;
    Qt::Alignment Alignment = Qt::AlignCenter;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The text a caption shows: "&x" marks an accelerator and is not shown, "&&" is one "&".
QString captionText(const QString& caption);

} // namespace lv::ui
