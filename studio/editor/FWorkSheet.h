#pragma once

// TfmWorksheet: the studio's document view. It shows the project's picture at a zoom with the area
// mask combined by OR (or XOR), lets the mouse paint the mask with a round pen or a flood fill (left
// paints the current area, right erases), keeps five mask states for Undo, and shows the live
// preview's frames instead while PreviewMode is on. Everything is drawn into one back buffer first;
// the widget only copies it and inverts the tool cursor over it. The mouse handlers are plain
// methods, so tests drive the worksheet offscreen.

#include "platform/core/Bitmap.h"
#include "studio/editor/UndoRedo.h"

#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>

class QPainter;
class QScrollBar;

namespace lv {

class TProject;

class TfmWorksheet : public QWidget {
    Q_OBJECT
  public:
    enum TTool { ToolNone = 0, ToolPen = 1, ToolFill = 2 };
    static constexpr uint32_t kMarginColor = 0x808080; // the button-shadow grey around the picture

    explicit TfmWorksheet(QWidget* parent = nullptr);
    ~TfmWorksheet() override;

    void AttachProject(TProject& project);
    void DetachProject();
    void SetZoom(int32_t zoom);
    void ScrollTo(int32_t x, int32_t y);
    void SetTool(int tool, int32_t size);
    void SetPreviewFrame(const Bitmap* frame) { PreviewFrame = frame; }
    void ClearMask();
    void PushState();
    void UndoMask();
    void RedoMask();
    void Refresh();
    int32_t PictureWidth() const { return Picture.width(); }
    int32_t PictureHeight() const { return Picture.height(); }

    // Mouse input in widget coordinates, as the Qt handlers forward it.
    void MouseDown(Qt::MouseButton button, bool ctrl, int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void MouseUp(Qt::MouseButton button);
    void MouseLeave();

    // A window point in picture coordinates.
    QPoint MapToPicture(int32_t x, int32_t y) const;
    // The square the tool cursor covers at a point (empty without a tool).
    QRect CursorRect(QPoint at) const;
    bool Active() const;
    bool HasProject() const { return Project != nullptr; }
    TProject* AttachedProject() const { return Project; }

    // What the view shows, before the cursor is inverted over it.
    const Bitmap& BackBuffer() const { return Back; }
    // The widget areas asked to repaint since the last ResetUpdateLog (for tests and measuring).
    const QRegion& UpdateLog() const { return Updates; }
    void ResetUpdateLog() { Updates = QRegion(); }

    int32_t Zoom = 100;
    int Tool = ToolNone;
    int32_t PenSize = 24;
    int AreaIndex = 0;
    int32_t ScrollX = 0, ScrollY = 0;
    int32_t MarginX = 0, MarginY = 0;
    int32_t ViewWidth = 0, ViewHeight = 0;
    bool InvertMask = false;
    bool PreviewMode = false;
    TUndoRedo UndoRedo;

    std::function<void()> OnScrollChange;
    std::function<void()> OnMaskChanged;
    std::function<void()> OnEraseUp;
    // Ctrl + wheel: +1 to zoom in, -1 to zoom out (the zoom steps belong to the main window).
    std::function<void(int)> OnZoomRequest;

    QScrollBar* HorzScrollBar;
    QScrollBar* VertScrollBar;
    QWidget* CornerBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    enum class TLock { Off, Undecided, Horizontal, Vertical };

    void Layout();
    void Redraw(int32_t x, int32_t y);
    // Renders the view rectangle into the back buffer, or into any buffer whose first pixel is the
    // rectangle's top left.
    void Render(QRect area);
    void RenderTo(uint32_t* target, int32_t stride, QRect area) const;
    bool ShowsPreviewFrame() const;
    void PaintPreviewFrame(QPainter& painter, const QRegion& region);
    void ApplyTool(int32_t x, int32_t y, bool erase);
    void RedrawPictureBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void MoveCursor(QPoint at);
    void RequestUpdate(const QRect& area);
    void ScrollBarMoved();
    void ScrollByWheel(int32_t dx, int32_t dy);

    TProject* Project = nullptr;
    Bitmap* Mask = nullptr;
    Bitmap Picture;
    Bitmap Back;
    const Bitmap* PreviewFrame = nullptr;

    bool Painting = false, Erasing = false;
    QPoint PenPosition; // in picture coordinates
    QPoint StrokeStart;
    TLock Lock = TLock::Off;
    QPoint LastMouse;
    bool CursorShown = false;
    QPoint CursorAt;
    bool Updating = false; // scroll bar values set by the view itself
    QRegion Updates;
};

} // namespace lv
