/*
 * Shows a still picture in another client's X11 window by making it that window's background
 * pixmap, over an xcb connection opened and closed within the one call. The call polls the window
 * until it is viewable, reads its size and depth, and checks that the server's pixmaps of that
 * depth use Format_RGB32's layout. It then uploads the scaled picture into a new pixmap in strips
 * and sets that pixmap as the background.
 */
#include "ui/ForeignPicture.h"

#include "ui/XcbReply.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

namespace lv::ui {
namespace {

struct Connection {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ~Connection() { xcb_disconnect(c); }
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

enum class WindowState { Gone, Hidden, Viewable };

WindowState stateOf(xcb_connection_t* c, xcb_window_t window) {
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // No reply means the request failed, as it does for an id that names no window.
    if (!attributes) return WindowState::Gone;
    return attributes->map_state == XCB_MAP_STATE_VIEWABLE ? WindowState::Viewable : WindowState::Hidden;
}

// Whether pixmaps of that depth hold 32-bit little-endian pixels, the layout of QImage::Format_RGB32.
bool holdsRgb32(xcb_connection_t* c, uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Format_RGB32 pixels are 32-bit words stored least significant byte first, so a server with
    // the other byte order is refused.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) return it.data->bits_per_pixel == 32;
    return false;
}

bool requestSucceeded(xcb_connection_t* c, xcb_void_cookie_t cookie) {
    return XcbReply<xcb_generic_error_t>(xcb_request_check(c, cookie)) == nullptr;
}

} // namespace

bool showPictureInForeignWindow(unsigned long id, const QImage& picture,
                                const std::function<bool()>& keepWaiting) {
    // X11 ids are 32 bits; a wider value would be cut down to another id.
    if (id == 0 || id > UINT32_MAX) return false;
    const Connection connection;
    xcb_connection_t* c = connection.c;
    if (xcb_connection_has_error(c)) return false;
    const auto window = static_cast<xcb_window_t>(id);
    for (;;) {
        const WindowState state = stateOf(c, window);
        if (state == WindowState::Gone) return false;
        if (state == WindowState::Viewable) break;
        // Polls every 50 ms; keepWaiting, when set, is asked before each sleep and can end the
        // wait.
        if (keepWaiting && !keepWaiting()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0 || !holdsRgb32(c, geometry->depth))
        return false;
    const int width = geometry->width, height = geometry->height;
    QImage image = picture.isNull()
                       ? QImage(width, height, QImage::Format_RGB32)
                       : picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    // Without a picture the window gets a black background.
    if (picture.isNull()) image.fill(Qt::black);

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    if (!requestSucceeded(c, xcb_create_pixmap_checked(c, geometry->depth, pixmap, window, geometry->width,
                                                       geometry->height)))
        return false;
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // In strips that fit one request (the header takes 24 bytes).
    const uint64_t maxBytes = uint64_t{xcb_get_maximum_request_length(c)} * 4 - 64;
    const int rowBytes = width * 4;
    // For example a reported maximum of 262143 four-byte units gives 1048508 bytes, and 1920-pixel
    // rows of 7680 bytes then give 136 rows per strip. At least one row is sent even when a single
    // row is larger.
    const int rowsPerStrip = std::max(1, static_cast<int>(maxBytes / static_cast<uint64_t>(rowBytes)));
    for (int y = 0; y < height; y += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, height - y);
        // Rows of a Format_RGB32 image are exactly width * 4 bytes, so each strip is contiguous
        // from its first scan line.
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, geometry->depth,
                      static_cast<uint32_t>(rows * rowBytes), image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
    const uint32_t background = pixmap;
    const bool set =
        requestSucceeded(c, xcb_change_window_attributes_checked(c, window, XCB_CW_BACK_PIXMAP, &background));
    // The window holds the picture now; our name for it can go.
    xcb_free_pixmap(c, pixmap);
    // A clear area of zero width and height covers the whole window, repainting it from the new
    // background.
    if (set) xcb_clear_area(c, 0, window, 0, 0, 0, 0);
    // A round trip, so that every request has reached the server before the connection closes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return set;
}

} // namespace lv::ui
