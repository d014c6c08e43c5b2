// A window of another program, as a screensaver settings dialog or daemon owns one: made with plain
// xcb, mapped, its id printed on stdout; it lives until the process is ended.
// Usage: host_window WIDTH HEIGHT [RESIZE_AFTER_MS NEW_WIDTH NEW_HEIGHT]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: host_window WIDTH HEIGHT [RESIZE_AFTER_MS NEW_WIDTH NEW_HEIGHT]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {screen->black_pixel, 1}; // a black background; no window manager frame
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 20, 20,
                      static_cast<uint16_t>(std::atoi(argv[1])), static_cast<uint16_t>(std::atoi(argv[2])), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, window);
    xcb_flush(c);
    std::printf("%u\n", window);
    std::fflush(stdout);
    if (argc == 6) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
        const uint32_t size[] = {static_cast<uint32_t>(std::atoi(argv[4])),
                                 static_cast<uint32_t>(std::atoi(argv[5]))};
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(c);
    }
    for (;;) std::free(xcb_wait_for_event(c)); // until ended; a broken connection ends with the server
}
