#pragma once

// A picture button whose clickable shape is its normal picture minus the picture's transparent colour
// (the colour of its bottom-left pixel). Hover pictures are tracked only when BitmapOver is set.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

class QShortcut;

namespace lv::ui {

// A grid of equally sized pictures, handed out by cell index (row by row).
struct PictureClip {
    QImage Picture;
    int Cols = 1;
    int Rows = 1;
    QImage cell(int index) const;
};

class TJetButton : public QWidget {
    Q_OBJECT
  public:
    enum State { Normal = 0, Disabled = 1, Pressed = 2 };

    explicit TJetButton(QWidget* parent = nullptr);

    void setBitmapUp(const QImage& picture);
    void setBitmapDown(const QImage& picture);
    void setBitmapOver(const QImage& picture);
    void setBitmapDisabled(const QImage& picture);
    const QImage& BitmapUp() const { return up_; }
    QRgb TransparentColor() const { return transparent_; }

    // ";"-separated cell names among Up, Down, Disabled, Over; throws lv::Error naming a wrong part and
    // keeps the old value.
    void setPicSeries(const QString& series);
    const QString& PicSeries() const { return picSeries_; }
    // Sets PicSeries from the clip's column count (1 to 4); the clip is borrowed.
    void setPicClip(const PictureClip* clip);
    // After loading: the pictures named by PicSeries are taken from the clip's cells.
    void loaded();

    void setCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    // The button's own enabled flag: while false it keeps receiving the mouse and ignores it.
    void setButtonEnabled(bool enabled);
    bool buttonEnabled() const { return state_ != Disabled; }

    // Decisions, callable without a screen.
    bool hitTest(QPoint point) const;
    const QImage& statePicture() const;
    State state() const { return state_; }
    bool mouseInside() const { return inside_; }
    bool hoverTimerActive() const { return hoverTimer_.isActive(); }
    void mouseMoveAt(QPoint point);
    void leaveNotice();
    void hoverTick(QPoint cursor);
    void pressAt(QPoint point);
    void releaseAt(QPoint point);

  signals:
    void clicked();
    void mouseEnter();
    void mouseLeave();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void rebuildMask();

    QImage up_, down_, over_, disabled_;
    QRgb transparent_ = 0xFFFFFFFF;
    std::vector<bool> mask_; // true where the normal picture has the transparent colour
    QString picSeries_;
    const PictureClip* clip_ = nullptr;
    QString caption_;
    QShortcut* accelerator_ = nullptr; // a child of the button
    State state_ = Normal;
    bool inside_ = false;
    QTimer hoverTimer_;
};

// The picture drawn with its transparent colour (bottom-left pixel) left out.
QImage transparentPicture(const QImage& picture);

} // namespace lv::ui
