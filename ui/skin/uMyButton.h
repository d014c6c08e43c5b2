#pragma once

// A picture button with four state pictures, an optional latched Down state and auto-repeat while held.

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

class QShortcut;

namespace lv::ui {

class TMyButton : public QWidget {
    Q_OBJECT
  public:
    enum class Look { Up, Down, Over, Disabled };
    static constexpr int kFirstRepeatMs = 500;
    static constexpr int kRepeatMs = 50;

    explicit TMyButton(QWidget* parent = nullptr);

    QImage ButtonUp, ButtonDown, ButtonOver, ButtonDisable;
    bool AutoSize = true;
    bool ShowCaption = false;
    bool Transparent = true;
    const QString& Caption() const { return caption_; }
    // The character after "&" clicks the button (with Alt) while it is enabled and shown.
    void setCaption(const QString& caption);

    bool Down() const { return down_; }
    void setDown(bool down);
    bool AllowDown() const { return allowDown_; }
    void setAllowDown(bool allow);
    bool MouseInControl() const { return inside_; }
    // The size follows ButtonUp when AutoSize is on.
    void applyAutoSize();

    // Decisions, callable without a screen.
    Look look() const;
    const QImage* lookPicture() const; // nullptr: the platform's button frame is drawn
    void pressLeft();
    void repeatTick();
    void releaseLeft();
    void enter();
    void leave();
    bool repeating() const { return repeat_.isActive(); }
    int repeatInterval() const { return repeat_.interval(); }

  signals:
    void mousePressed(); // at once when the left button goes down, then by the repeat timer
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString caption_;
    QShortcut* accelerator_ = nullptr; // a child of the button
    bool down_ = false;
    bool allowDown_ = false;
    bool inside_ = false;
    bool pressed_ = false;
    QTimer repeat_;
};

} // namespace lv::ui
