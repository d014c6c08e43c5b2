/*
 * TfmWorksheet is the editing view for the mask. It shows the project picture zoomed and scrolled,
 * with the mask ORed over it, or XORed when InvertMask is set. Render fills the off-screen buffer
 * Back, and paintEvent copies Back to the screen. In preview it paints the generator's frame
 * directly instead. The left button paints in the selected area's colour, the right button erases
 * to 0, and Ctrl locks a stroke to one axis. Each finished stroke pushes an undo state. A view
 * pixel is Margin + (picture − Scroll) × Zoom/100, with Scroll counted in picture pixels. Most
 * calls do nothing until Active() holds, which AttachProject brings about.
 */
#include "studio/editor/FWorkSheet.h"

#include "engine/WaveParams.h"
#include "formats/uLVProject.h"
#include "platform/core/Numeric.h"
#include "platform/picture/Canvas.h"
#include "ui/BitmapImage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace lv {
namespace {

// ORed into every output pixel so its alpha byte is always 0xFF.
constexpr uint32_t kOpaque = 0xFF000000u;
// Scroll bar single step and page step, in picture pixels.
constexpr int32_t kSmallStep = 5;
constexpr int32_t kLargeStep = 20;
constexpr int32_t kWheelStep = 60; // view pixels a wheel notch scrolls

} // namespace

// The scroll bars stay disabled and hidden until a project is attached. Their moves all go to
// ScrollBarMoved.
TfmWorksheet::TfmWorksheet(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    HorzScrollBar = new QScrollBar(Qt::Horizontal, this);
    VertScrollBar = new QScrollBar(Qt::Vertical, this);
    CornerBox = new QWidget(this);
    CornerBox->setAutoFillBackground(true);
    for (QScrollBar* bar : {HorzScrollBar, VertScrollBar}) {
        bar->setSingleStep(kSmallStep);
        bar->setPageStep(kLargeStep);
        bar->setEnabled(false);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    }
    CornerBox->hide();
}

TfmWorksheet::~TfmWorksheet() = default;

bool TfmWorksheet::Active() const {
    // Every drawing, scrolling and mouse path checks this first.
    return Project && Project->Loaded && Mask && !Picture.empty();
}

void TfmWorksheet::AttachProject(TProject& project) {
    // The undo history restarts with the attached mask as its only state. Zoom returns to 100 and
    // any stroke in progress is dropped. The title is converted from Latin-1.
    UndoRedo.Clear();
    UndoRedo.Push(project.Mask);
    Project = &project;
    Mask = &project.Mask;
    Picture = project.Picture;
    makeOpaque(Picture);
    HorzScrollBar->setEnabled(true);
    VertScrollBar->setEnabled(true);
    Zoom = 100;
    Painting = Erasing = false;
    Layout();
    Redraw(0, 0);
    setWindowTitle(QString::fromLatin1(project.Title.data(), static_cast<qsizetype>(project.Title.size())));
}

void TfmWorksheet::DetachProject() {
    // Clearing these pointers makes Active() false, so later calls do nothing until the next
    // attach.
    Project = nullptr;
    Mask = nullptr;
    PreviewFrame = nullptr;
    Picture = Bitmap();
    Painting = Erasing = false;
    CursorShown = false;
    for (QScrollBar* bar : {HorzScrollBar, VertScrollBar}) {
        bar->setEnabled(false);
        bar->hide();
    }
    CornerBox->hide();
    unsetCursor();
    setWindowTitle(QString());
    update();
}

void TfmWorksheet::SetZoom(int32_t zoom) {
    // Zoom is stored even without a project, so the next Layout uses it.
    Zoom = zoom;
    if (!Active()) return;
    Layout();
    Redraw(ScrollX, ScrollY);
}

void TfmWorksheet::ScrollTo(int32_t x, int32_t y) {
    if (!Active()) return;
    Redraw(x, y);
}

void TfmWorksheet::SetTool(int tool, int32_t size) {
    Tool = tool;
    PenSize = size;
}

void TfmWorksheet::ClearMask() {
    // Fills with 0, the value an eraser writes. A zero mask leaves the picture shown unchanged,
    // because it is ORed with 0.
    if (Mask) Mask->fill(0);
}

void TfmWorksheet::PushState() {
    if (Mask) UndoRedo.Push(*Mask);
}

void TfmWorksheet::UndoMask() {
    if (!Mask) return;
    UndoRedo.Undo(*Mask);
    Refresh();
}

void TfmWorksheet::RedoMask() {
    if (!Mask) return;
    UndoRedo.Redo(*Mask);
    Refresh();
}

void TfmWorksheet::Refresh() {
    if (!Active()) return;
    Redraw(ScrollX, ScrollY);
    if (CursorShown) MoveCursor(LastMouse);
}

// Decides which scroll bars are needed. A too-wide picture takes the horizontal bar's height from
// the view, and that may make the picture too tall, whose bar takes width and may then force the
// horizontal bar after all. A picture smaller than the view is centred by the margins. The scroll
// limit is in picture pixels: a picture 1000 tall in a 300-pixel view at zoom 200 shows 150 rows,
// so ScrollY can reach 850. Updating keeps the range changes from reaching ScrollBarMoved.
void TfmWorksheet::Layout() {
    const int32_t barH = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, HorzScrollBar);
    const int32_t barW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VertScrollBar);
    const int32_t clientW = width(), clientH = height();
    ViewWidth = clientW;
    ViewHeight = clientH;
    const int32_t zw = Picture.width() * Zoom / 100;
    const int32_t zh = Picture.height() * Zoom / 100;
    if (ViewWidth < zw) ViewHeight = clientH - barH;
    if (ViewHeight < zh) {
        ViewWidth = clientW - barW;
        if (ViewWidth < zw) ViewHeight = clientH - barH;
    } else {
        // A picture that fits vertically cannot be scrolled vertically.
        ScrollY = 0;
    }
    ViewWidth = std::max(ViewWidth, 1);
    ViewHeight = std::max(ViewHeight, 1);
    MarginX = std::max(0, (ViewWidth - zw) / 2);
    MarginY = std::max(0, (ViewHeight - zh) / 2);
    const bool vertical = ViewHeight < zh, horizontal = ViewWidth < zw;
    const int32_t maxY = vertical ? std::max(0, Picture.height() - ViewHeight * 100 / Zoom) : 0;
    const int32_t maxX = horizontal ? std::max(0, Picture.width() - ViewWidth * 100 / Zoom) : 0;
    ScrollY = std::clamp(ScrollY, 0, maxY);
    ScrollX = std::clamp(ScrollX, 0, maxX);
    Updating = true;
    VertScrollBar->setRange(0, maxY);
    HorzScrollBar->setRange(0, maxX);
    Updating = false;
    VertScrollBar->setGeometry(ViewWidth, 0, barW, ViewHeight);
    HorzScrollBar->setGeometry(0, ViewHeight, ViewWidth, barH);
    CornerBox->setGeometry(ViewWidth, ViewHeight, barW, barH);
    VertScrollBar->setVisible(vertical);
    HorzScrollBar->setVisible(horizontal);
    CornerBox->setVisible(vertical && horizontal);
    if (Back.width() != ViewWidth || Back.height() != ViewHeight) Back.setSize(ViewWidth, ViewHeight);
    if (OnScrollChange) OnScrollChange();
}

void TfmWorksheet::Redraw(int32_t x, int32_t y) {
    // Clamps to the bar maxima that Layout set, so Layout must have run for the current size and
    // zoom.
    ScrollX = std::clamp(x, 0, std::max(0, HorzScrollBar->maximum()));
    ScrollY = std::clamp(y, 0, std::max(0, VertScrollBar->maximum()));
    // Updating stops setValue from calling back into ScrollBarMoved, which would Redraw again.
    Updating = true;
    HorzScrollBar->setValue(ScrollX);
    VertScrollBar->setValue(ScrollY);
    Updating = false;
    // The preview's frames are painted straight from the generator's bitmap: no copy per frame.
    if (!ShowsPreviewFrame()) Render(QRect(0, 0, ViewWidth, ViewHeight));
    RequestUpdate(QRect(0, 0, ViewWidth, ViewHeight));
}

bool TfmWorksheet::ShowsPreviewFrame() const {
    // A frame whose size differs from the picture's is not shown, and the view falls back to
    // picture and mask.
    return PreviewMode && PreviewFrame && PreviewFrame->width() == Picture.width() &&
           PreviewFrame->height() == Picture.height();
}

void TfmWorksheet::Render(QRect area) {
    // The area is clipped to Back, and target points at the area's top-left pixel in Back.
    area &= QRect(0, 0, Back.width(), Back.height());
    if (area.isEmpty()) return;
    RenderTo(Back.row(area.top()) + area.left(), Back.width(), area);
}

// Writes the view pixels of area into target, whose rows are stride pixels apart. paintEvent also
// uses it to render the cursor box into its own image.
void TfmWorksheet::RenderTo(uint32_t* target, int32_t stride, QRect area) const {
    const bool preview = ShowsPreviewFrame();
    const Bitmap& source = preview ? *PreviewFrame : Picture;
    const bool withMask =
        !preview && Mask && Mask->width() == Picture.width() && Mask->height() == Picture.height();
    // Which picture column and row each view column and row shows (-1: a margin).
    const int32_t zw = Picture.width() * Zoom / 100, zh = Picture.height() * Zoom / 100;
    // Margin 10, scroll 0 and zoom 200 map view column 30 to offset 20 and picture column 10.
    // Offsets past the zoomed size count as margin only when the picture fits the view. Otherwise
    // the index < size check stops them.
    auto sourceIndex = [&](int32_t view, int32_t margin, int32_t scroll, int32_t zoomed, int32_t viewSize,
                           int32_t size) {
        const int32_t offset = view - margin;
        if (offset < 0 || (zoomed <= viewSize && offset >= zoomed)) return -1;
        const int32_t index = scroll + static_cast<int32_t>(int64_t{offset} * 100 / Zoom);
        return index < size ? index : -1;
    };
    std::vector<int32_t> columns(static_cast<size_t>(area.width()));
    for (int32_t i = 0; i < area.width(); ++i)
        columns[static_cast<size_t>(i)] =
            sourceIndex(area.left() + i, MarginX, ScrollX, zw, ViewWidth, Picture.width());
    const uint32_t margin = kMarginColor | kOpaque;
    for (int32_t vy = area.top(); vy <= area.bottom(); ++vy) {
        uint32_t* out = target + static_cast<std::ptrdiff_t>(vy - area.top()) * stride;
        const int32_t py = sourceIndex(vy, MarginY, ScrollY, zh, ViewHeight, Picture.height());
        if (py < 0) {
            std::fill_n(out, area.width(), margin);
            continue;
        }
        const uint32_t* pic = source.row(py);
        const uint32_t* mask = withMask ? Mask->row(py) : nullptr;
        for (int32_t i = 0; i < area.width(); ++i) {
            const int32_t px = columns[static_cast<size_t>(i)];
            if (px < 0) {
                out[i] = margin;
            } else if (!mask) {
                out[i] = pic[px] | kOpaque;
            } else {
                // Only the mask's colour bits take part. The alpha is then forced by kOpaque.
                const uint32_t m = mask[px] & 0xFFFFFF;
                out[i] = (InvertMask ? pic[px] ^ m : pic[px] | m) | kOpaque;
            }
        }
    }
}

// The inverse of the view mapping, rounded to the nearest picture pixel: offset 16 at zoom 200
// gives 8. Points in the margins map outside the picture, and can be negative.
QPoint TfmWorksheet::MapToPicture(int32_t x, int32_t y) const {
    return {ScrollX + nearest(static_cast<double>(x - MarginX) * 100 / Zoom),
            ScrollY + nearest(static_cast<double>(y - MarginY) * 100 / Zoom)};
}

void TfmWorksheet::MouseDown(Qt::MouseButton button, bool ctrl, int32_t x, int32_t y) {
    if (!Active()) return;
    // With Ctrl the axis stays undecided until the first move.
    Lock = ctrl ? TLock::Undecided : TLock::Off;
    StrokeStart = {x, y};
    if (button == Qt::LeftButton) Painting = true;
    if (button == Qt::RightButton) Erasing = true;
    // Paint comes first and erase second. Each resets PenPosition to the press point, so every
    // stroke starts with a dot.
    for (const bool erase : {false, true}) {
        if (erase ? !Erasing : !Painting) continue;
        PenPosition = MapToPicture(x, y);
        ApplyTool(x, y, erase);
    }
}

void TfmWorksheet::MouseMove(int32_t x, int32_t y) {
    if (!Active()) return;
    if ((Painting || Erasing) && Lock != TLock::Off) {
        // The axis is the one with the larger move so far. From (100,100) to (103,110) the lock is
        // vertical and x is held at 100. A tie goes horizontal.
        if (Lock == TLock::Undecided)
            Lock = std::abs(y - StrokeStart.y()) > std::abs(x - StrokeStart.x()) ? TLock::Vertical
                                                                                 : TLock::Horizontal;
        if (Lock == TLock::Vertical)
            x = StrokeStart.x();
        else
            y = StrokeStart.y();
    }
    if (Painting) ApplyTool(x, y, false);
    if (Erasing) ApplyTool(x, y, true);
    LastMouse = {x, y};
    MoveCursor(LastMouse);
}

void TfmWorksheet::MouseUp(Qt::MouseButton button) {
    if (!Active()) return;
    const bool stroke = Painting || Erasing;
    // One undo state per finished stroke, so a whole stroke undoes in one step.
    if (stroke && (button == Qt::LeftButton || button == Qt::RightButton)) PushState();
    if (stroke && OnMaskChanged) OnMaskChanged();
    if (button == Qt::LeftButton) Painting = false;
    if (button == Qt::RightButton) {
        if (OnEraseUp) OnEraseUp();
        Erasing = false;
    }
}

void TfmWorksheet::MouseLeave() {
    // Repainting the old cursor box erases the drawn cursor.
    if (CursorShown) RequestUpdate(CursorRect(CursorAt));
    CursorShown = false;
    unsetCursor();
}

void TfmWorksheet::ApplyTool(int32_t x, int32_t y, bool erase) {
    const QPoint p = MapToPicture(x, y);
    // Erasing writes 0. Painting uses the selected area's colour, with the index clamped as
    // elsewhere.
    const uint32_t color =
        erase ? 0 : AreaColors[static_cast<size_t>(std::clamp(AreaIndex, 0, kAreaCount - 1))];
    Canvas canvas(*Mask);
    if (Tool == ToolPen) {
        const QPoint from = PenPosition;
        canvas.setPenColor(color);
        canvas.moveTo(from.x(), from.y());
        // The line runs from the previous pen position, so fast moves still leave a solid trail.
        canvas.wideLineTo(p.x(), p.y(), 2 * PenSize);
        PenPosition = p;
        // In preview the frame loop repaints the view anyway. Otherwise only the stroke's bounding
        // box is redrawn, grown by PenSize + 2.
        if (!PreviewMode) {
            const int32_t grow = PenSize + 2;
            RedrawPictureBox(std::min(from.x(), p.x()) - grow, std::min(from.y(), p.y()) - grow,
                             std::max(from.x(), p.x()) + grow, std::max(from.y(), p.y()) + grow);
        }
    } else if (Tool == ToolFill) {
        canvas.setBrushColor(color);
        canvas.floodFill(p.x(), p.y());
        // A fill can change any part of the mask, so the whole view is redrawn.
        Redraw(ScrollX, ScrollY);
    }
    MoveCursor({x, y});
}

// Takes inclusive picture coordinates, clips them to the picture, and converts them to a view
// rectangle for Render and a repaint.
void TfmWorksheet::RedrawPictureBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Picture.width() - 1);
    bottom = std::min(bottom, Picture.height() - 1);
    if (right < left || bottom < top) return;
    auto toView = [this](int32_t v, int32_t scroll, int32_t margin) {
        return margin + nearest(static_cast<double>(v - scroll) * Zoom / 100);
    };
    // One view pixel more on each side covers the rounding between the two directions of mapping.
    const int32_t x0 = toView(left, ScrollX, MarginX) - 1, y0 = toView(top, ScrollY, MarginY) - 1;
    const int32_t x1 = toView(right + 1, ScrollX, MarginX) + 1, y1 = toView(bottom + 1, ScrollY, MarginY) + 1;
    const QRect area = QRect(QPoint(x0, y0), QPoint(x1, y1)) & QRect(0, 0, ViewWidth, ViewHeight);
    Render(area);
    RequestUpdate(area);
}

QRect TfmWorksheet::CursorRect(QPoint at) const {
    if (Tool == ToolPen) {
        // The outline radius is PenSize scaled by the zoom. PenSize 10 at zoom 50 gives r 5 and an
        // 11×11 box.
        const int32_t r = nearest(static_cast<double>(PenSize) * Zoom / 100);
        return {at.x() - r, at.y() - r, 2 * r + 1, 2 * r + 1};
    }
    if (Tool == ToolFill) return {at.x() - 5, at.y() - 5, 11, 11};
    return {};
}

void TfmWorksheet::MoveCursor(QPoint at) {
    if (Tool != ToolPen && Tool != ToolFill) return;
    // Both the old box and the new one are repainted, so no old cursor is left on screen.
    if (CursorShown) RequestUpdate(CursorRect(CursorAt));
    CursorShown = true;
    CursorAt = at;
    RequestUpdate(CursorRect(at));
}

void TfmWorksheet::RequestUpdate(const QRect& area) {
    // The clipped rectangle is also added to Updates.
    const QRect clipped = area & QRect(0, 0, ViewWidth, ViewHeight);
    if (clipped.isEmpty()) return;
    Updates += clipped;
    update(clipped);
}

void TfmWorksheet::ScrollBarMoved() {
    // Ignored while Redraw or Layout sets the bars themselves.
    if (Updating || !Active()) return;
    Redraw(HorzScrollBar->value(), VertScrollBar->value());
    if (OnScrollChange) OnScrollChange();
}

void TfmWorksheet::ScrollByWheel(int32_t dx, int32_t dy) {
    if (!Active()) return;
    // A notch covers 60 view pixels, turned into picture pixels: 30 at zoom 200. At zooms above
    // 6000 the result would round to 0, so it is kept at least 1.
    const int32_t step = std::max(1, kWheelStep * 100 / Zoom);
    Redraw(ScrollX + dx * step, ScrollY + dy * step);
    if (OnScrollChange) OnScrollChange();
}

void TfmWorksheet::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Without a project, or before Layout has sized Back, the whole area is filled with the margin
    // colour.
    if (!Active() || Back.empty()) {
        painter.fillRect(event->rect(), QColor::fromRgb(kMarginColor));
        return;
    }
    if (ShowsPreviewFrame()) {
        PaintPreviewFrame(painter, event->region());
    } else {
        const QImage image = ui::bitmapImage(std::as_const(Back));
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image, r);
    }
    if (!CursorShown) return;
    // The tool cursor: the view pixels it covers, inverted, so that it shows on any picture.
    const QRect box = CursorRect(CursorAt) & QRect(0, 0, ViewWidth, ViewHeight);
    if (box.isEmpty()) return;
    // The cursor box is rendered fresh into its own image rather than copied from Back, so it also
    // works over a preview frame.
    QImage cursor(box.size(), QImage::Format_RGB32);
    RenderTo(reinterpret_cast<uint32_t*>(cursor.bits()), static_cast<int32_t>(cursor.bytesPerLine() / 4),
             box);
    auto invert = [&](int32_t x, int32_t y) {
        const int32_t cx = x - box.left(), cy = y - box.top();
        if (cx < 0 || cy < 0 || cx >= box.width() || cy >= box.height()) return;
        reinterpret_cast<uint32_t*>(cursor.scanLine(cy))[cx] ^= 0x00FFFFFF;
    };
    const int32_t X = CursorAt.x(), Y = CursorAt.y();
    if (Tool == ToolPen) {
        const int32_t r = nearest(static_cast<double>(PenSize) * Zoom / 100);
        // Inverts the ring of pixels whose distance from the centre lies within half a pixel of r.
        for (int32_t y = Y - r; y <= Y + r; ++y)
            for (int32_t x = X - r; x <= X + r; ++x)
                if (std::abs(std::hypot(x - X, y - Y) - r) <= 0.5) invert(x, y);
    } else {
        // The fill cursor is a cross with arms at distances 3 to 5 and a lone centre pixel, with a
        // gap between them.
        for (int32_t d = 3; d <= 5; ++d) {
            invert(X - d, Y);
            invert(X + d, Y);
            invert(X, Y - d);
            invert(X, Y + d);
        }
        invert(X, Y);
    }
    painter.drawImage(box.topLeft(), cursor);
}

void TfmWorksheet::PaintPreviewFrame(QPainter& painter, const QRegion& region) {
    const QRect view(0, 0, ViewWidth, ViewHeight);
    painter.setClipRegion(region & view);
    const double scale = Zoom / 100.0;
    // The visible picture columns: picture 800 wide scrolled to 100, view 400, margin 0, zoom 200
    // gives min(700, ceil(400/2)) = 200. The rows are found the same way.
    const int32_t sw =
        std::min(Picture.width() - ScrollX, static_cast<int32_t>(std::ceil((ViewWidth - MarginX) / scale)));
    const int32_t sh =
        std::min(Picture.height() - ScrollY, static_cast<int32_t>(std::ceil((ViewHeight - MarginY) / scale)));
    const QRectF target(MarginX, MarginY, sw * scale, sh * scale);
    const QRegion margins = QRegion(view) - target.toAlignedRect();
    for (const QRect& r : margins) painter.fillRect(r, QColor::fromRgb(kMarginColor));
    // Smoothing is off, so zoomed frame pixels stay hard-edged as in the normal view.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, ui::bitmapImage(*PreviewFrame), QRectF(ScrollX, ScrollY, sw, sh));
    painter.setClipping(false);
}

void TfmWorksheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!Active()) return;
    Layout();
    Redraw(ScrollX, ScrollY);
}

void TfmWorksheet::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), event->modifiers() & Qt::ControlModifier, p.x(), p.y());
}

void TfmWorksheet::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Moving over the scroll bars or the corner, when no stroke is in progress, counts as leaving
    // the view.
    if (!Painting && !Erasing && (p.x() >= ViewWidth || p.y() >= ViewHeight)) {
        MouseLeave();
        return;
    }
    // The system cursor is hidden, because paintEvent draws the tool's own cursor.
    if (Active() && (Tool == ToolPen || Tool == ToolFill)) setCursor(Qt::BlankCursor);
    MouseMove(p.x(), p.y());
}

void TfmWorksheet::mouseReleaseEvent(QMouseEvent* event) {
    MouseUp(event->button());
}

void TfmWorksheet::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (Active() && (Tool == ToolPen || Tool == ToolFill)) setCursor(Qt::BlankCursor);
}

void TfmWorksheet::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TfmWorksheet::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A notch is 120 angle units, so smaller deltas, as from fine-grained wheels, round to 0 and
    // are ignored. Ctrl asks to zoom one step. Shift, or purely horizontal input, scrolls
    // sideways. Otherwise turning the wheel forward scrolls up.
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    if (notches == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (OnZoomRequest) OnZoomRequest(notches > 0 ? 1 : -1);
    } else if ((event->modifiers() & Qt::ShiftModifier) || delta.y() == 0) {
        ScrollByWheel(-notches, 0);
    } else {
        ScrollByWheel(0, -notches);
    }
    event->accept();
}

} // namespace lv
