// Makes the bundled skins from pictures drawn here: a light "Classic" and a dark "Night".
// Usage: make_skins GUI_FOLDER   (writes Classic.lui and Night.lui into it)
//
// Each skin holds a "MainWindow" and an "About" window in the textual form format, with their
// pictures inside as Picture.Data / Glyph.Data / BitmapUp.Data blocks. Every shown control carries
// Tag = 1: a window only shows components whose Tag has bit 0 set. The written file is read back
// with the runtime's own reader before the program ends, so a skin that would not load fails the build.

#include "platform/core/Bitmap.h"
#include "platform/core/FileIo.h"
#include "platform/core/LittleEndian.h"
#include "platform/picture/Picture.h"
#include "skin/FormText.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// ---- drawing -----------------------------------------------------------------------------------

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t pack(Rgb c) {
    // Adds 0.5 so channels round to nearest rather than truncate: 127.6 becomes 128.
    const auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
    return lv::rgb(channel(c.r), channel(c.g), channel(c.b));
}

Rgb unpack(uint32_t p) {
    // Splits a packed pixel back into channels, so blend can mix over what is already drawn.
    return {double(lv::redOf(p)), double(lv::greenOf(p)), double(lv::blueOf(p))};
}

// Blends colour over the pixel by coverage (0..1).
void blend(lv::Bitmap& b, int x, int y, Rgb colour, double coverage) {
    // Ignores pixels outside the bitmap and zero coverage, so shapes may reach past the edges.
    // Coverage above 1 is clamped by mix.
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height() || coverage <= 0) return;
    b.at(x, y) = pack(mix(unpack(b.at(x, y)), colour, coverage));
}

// Paints every pixel whose signed distance (negative inside) is below 0, smoothed over one pixel.
void paintShape(lv::Bitmap& b, const std::function<double(double, double)>& distance, Rgb colour) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) blend(b, x, y, colour, 0.5 - distance(x + 0.5, y + 0.5));
}

double roundedBox(double x, double y, double left, double top, double right, double bottom, double radius) {
    // Finds the nearest point of the box shrunk by the radius. Inside that inner box the result is
    // -radius; elsewhere it is the distance to it minus the radius, which rounds the corners. For
    // example, (24, 16) in the box 1..47 by 1..31 with radius 12 gives -12.
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    return std::hypot(x - cx, y - cy) - radius;
}

// A triangle pointing left or right, centred at (cx, cy).
double arrow(double x, double y, double cx, double cy, double size, bool right) {
    // dx is the distance along the pointing direction from the back edge, which sits 0.35 * size
    // behind the centre.
    const double dx = (right ? x - cx : cx - x) + size * 0.35;
    const double dy = std::abs(y - cy);
    // Inside means dx > 0 and dx + 1.4 dy < size, which bounds the shape by the back edge and two
    // slanted sides. The factor 0.7 shrinks the value and so widens the smoothing band.
    return std::max(-dx, dx + dy * 1.4 - size) * 0.7;
}

struct Theme {
    std::string name;
    Rgb top, bottom, water;  // background gradient and the water band
    Rgb panel, text, accent; // window colours
    Rgb buttonFace, buttonEdge, buttonHot, buttonDown;
    uint32_t key; // outside a button's shape (its bottom-left pixel)
    bool stars;
};

lv::Bitmap background(const Theme& t, int width, int height) {
    lv::Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // v is the row's fraction of the height and drives the top-to-bottom gradient.
            const double v = double(y) / height;
            Rgb c = mix(t.top, t.bottom, v);
            // The lowest 28% of the picture is the water band.
            const double horizon = height * 0.72;
            if (y > horizon) {
                const double depth = (y - horizon) / (height - horizon);
                const double ripple = 0.5 + 0.5 * std::sin(x * 0.09 + std::sin(y * 0.7) * 2 + depth * 30);
                // Water colour strengthens with depth, from 0.55 at the horizon to 0.8 at the
                // bottom.
                c = mix(c, t.water, 0.55 + 0.25 * depth);
                // Ripple reflections of the top colour fade to none at the bottom edge.
                c = mix(c, t.top, ripple * 0.18 * (1 - depth));
            }
            b.at(x, y) = pack(c);
        }
    }
    if (t.stars) {
        // A fixed-seed generator places the same 140 stars on every run, using two draws per star.
        uint32_t seed = 12345;
        for (int i = 0; i < 140; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const int x = int(seed % uint32_t(width));
            seed = seed * 1664525u + 1013904223u;
            // Stars stay in the top 65% of the picture, above the horizon at 72%.
            const int y = int(seed % uint32_t(height * 0.65));
            // Coverage is 0.35 plus the top 4 bits of the seed divided by 24, so it ranges from
            // 0.35 to 0.975.
            blend(b, x, y, {255, 255, 240}, 0.35 + (seed >> 28) / 24.0);
        }
    }
    return b;
}

// Shapes are smoothed against the colour they will stand on (matte); pixels left at the matte then
// become the key colour, so no key-coloured fringe shows around a transparent picture.
void keyOutMatte(lv::Bitmap& b, uint32_t matte, uint32_t key) {
    // Only pixels exactly equal to the matte change. Smoothed edge pixels differ from it and keep
    // their blended colour.
    for (auto& p : b.pixels())
        if (p == matte) p = key;
}

// A rounded arrow button; the state changes the face.
lv::Bitmap arrowButton(const Theme& t, bool right, Rgb face) {
    lv::Bitmap b(48, 32);
    // The matte is the gradient colour 60% down, near the rows 232..264 of the 420-high window
    // where mainWindow places these buttons.
    const uint32_t matte = pack(mix(t.top, t.bottom, 0.6));
    b.fill(matte);
    // Paints the edge box, then the face 1.5 pixels inside it, then the arrow, which leaves a
    // 1.5-pixel border in the edge colour.
    paintShape(
        b, [](double x, double y) { return roundedBox(x, y, 1, 1, 47, 31, 12); }, t.buttonEdge);
    paintShape(
        b, [](double x, double y) { return roundedBox(x, y, 2.5, 2.5, 45.5, 29.5, 10.5); }, face);
    paintShape(
        b, [right](double x, double y) { return arrow(x, y, 24, 16, 10, right); }, t.text);
    return b;
}

// 16 x 16 glyphs for the bitmap buttons; the bottom-left pixel is the transparent colour.
lv::Bitmap glyph(const Theme& t, int which) {
    lv::Bitmap b(16, 16);
    const uint32_t matte = lv::rgb(239, 239, 239); // the face of a push button
    b.fill(matte);
    const Rgb ink = {0, 84, 166};
    switch (which) {
    case 0: // settings: a ring
        // The ring is drawn as the distance from a circle of radius 4.5, widened to a stroke 3.2
        // pixels thick.
        paintShape(
            b, [](double x, double y) { return std::abs(std::hypot(x - 8, y - 8) - 4.5) - 1.6; }, ink);
        break;
    case 1: // preview: a play triangle
        paintShape(
            b, [](double x, double y) { return arrow(x, y, 8, 8, 6.5, true); }, ink);
        break;
    case 2: // wallpaper: a framed picture
        // The absolute value turns the filled box into its outline, a stroke 1.6 pixels wide.
        paintShape(
            b, [](double x, double y) { return std::abs(roundedBox(x, y, 2, 3, 14, 13, 1)) - 0.8; }, ink);
        paintShape(
            b,
            [](double x, double y) {
                return std::max(-(y - 12) * 1.0, std::abs(x - 8) + (y - 12) * 0.9 - 1);
            },
            ink);
        break;
    case 3: // close: a cross
        paintShape(
            b,
            [](double x, double y) {
                // Two diagonal bands, along x = y and x + y = 16, clipped to a square reaching 5.5
                // pixels from the centre.
                const double cross = (std::min(std::abs(x - y), std::abs(x + y - 16)) - 1.8) * 0.7;
                return std::max(cross, std::max(std::abs(x - 8), std::abs(y - 8)) - 5.5);
            },
            ink);
        break;
    default: // about: a dot and a bar
        paintShape(
            b, [](double x, double y) { return std::hypot(x - 8, y - 3.5) - 1.8; }, ink);
        paintShape(
            b, [](double x, double y) { return roundedBox(x, y, 6.5, 6.5, 9.5, 14, 1.2); }, ink);
        break;
    }
    // Keys out the matte, then sets the bottom-left pixel to the key explicitly, so the
    // transparent colour read from there is always the key.
    keyOutMatte(b, matte, t.key);
    b.at(0, 15) = t.key;
    return b;
}

// A 32 x 32 icon stream (one 32-bit image with its mask).
Bytes iconStream(const Theme& t) {
    lv::Bitmap b(32, 32);
    // Zero marks the background, which both the alpha values and the mask below treat as
    // transparent.
    b.fill(0);
    paintShape(
        b, [](double x, double y) { return std::hypot(x - 16, y - 16) - 14; }, t.accent);
    paintShape(b, [](double x, double y) { return std::abs(y - 18 - 3 * std::sin(x * 0.5)) - 1.5; },
               {255, 255, 255});
    Bytes out;
    const auto put16 = [&](uint32_t v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); };
    const auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    const uint32_t maskBytes = 32 * 4, pixelBytes = 32 * 32 * 4;
    // Icon directory: reserved 0, type 1 for an icon, and one entry.
    put16(0), put16(1), put16(1); // icon directory: one image
    // Entry: width 32, height 32, no palette, reserved byte.
    out.push_back(32), out.push_back(32), out.push_back(0), out.push_back(0);
    // 1 plane and 32 bits per pixel. The image size is 40 + 4096 + 128 = 4264 bytes, at offset 22,
    // just after the 6-byte directory and the 16-byte entry.
    put16(1), put16(32), put32(40 + pixelBytes + maskBytes), put32(22);
    // Bitmap header: size 40, width 32, height 64 because an icon counts its colour rows and mask
    // rows together, 1 plane, 32 bits, no compression, and the data size.
    put32(40), put32(32), put32(64), put16(1), put16(32), put32(0), put32(pixelBytes + maskBytes);
    // Resolution and palette counts are all zero.
    put32(0), put32(0), put32(0), put32(0);
    // Rows are stored bottom-up. Painted pixels get full alpha and background pixels stay fully
    // transparent.
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x) {
            const uint32_t p = b.at(x, y);
            put32(p | (p ? 0xFF000000u : 0u));
        }
    // AND mask: one bit per pixel, set on background pixels. A 32-pixel row is 4 bytes, already a
    // multiple of 4, so no row padding is needed.
    for (int y = 31; y >= 0; --y)
        for (int byte = 0; byte < 4; ++byte) {
            uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (b.at(byte * 8 + k, y) == 0) bits |= uint8_t(0x80 >> k);
            out.push_back(bits);
        }
    return out;
}

// ---- the textual form ---------------------------------------------------------------------------

// A little-endian size followed by the bytes.
Bytes sizedBytes(const Bytes& data) {
    Bytes out(4 + data.size());
    // The length prefix counts only the data, not the 4 prefix bytes themselves.
    lv::writeLe32(out.data(), static_cast<uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), out.begin() + 4);
    return out;
}

// A bitmap property's data: its size, then the BMP file.
Bytes bitmapData(const lv::Bitmap& b) {
    return sizedBytes(lv::encodeBmp(b));
}

// A picture property's data: the graphic's class name, then its own data.
Bytes pictureData(const std::string& className, const Bytes& data, bool sized) {
    // The TJPEGImage data is size-prefixed here, while the TIcon stream is written as it is.
    const Bytes body = sized ? sizedBytes(data) : data;
    Bytes out(1 + className.size() + body.size());
    // The class name's length is stored in one byte, so a name must be shorter than 256
    // characters.
    out[0] = uint8_t(className.size());
    std::copy(className.begin(), className.end(), out.begin() + 1);
    std::copy(body.begin(), body.end(), out.begin() + 1 + static_cast<std::ptrdiff_t>(className.size()));
    return out;
}

class FormWriter {
  public:
    // Each open must be matched by a close. Open indents the following lines by two more spaces,
    // and close writes the matching "end" one level back.
    void open(const std::string& name, const std::string& className) {
        line("object " + name + ": " + className);
        ++depth_;
    }
    void close() {
        --depth_;
        line("end");
    }
    void prop(const std::string& name, const std::string& value) { line(name + " = " + value); }
    void prop(const std::string& name, int value) { prop(name, std::to_string(value)); }
    void bounds(int left, int top, int width, int height) {
        prop("Left", left), prop("Top", top), prop("Width", width), prop("Height", height);
    }
    void binary(const std::string& name, const Bytes& data) {
        line(name + " = {");
        static constexpr char kDigits[] = "0123456789ABCDEF";
        for (size_t i = 0; i < data.size(); i += 32) {
            std::string hex;
            for (size_t k = i; k < std::min(data.size(), i + 32); ++k)
                hex += kDigits[data[k] >> 4], hex += kDigits[data[k] & 15];
            // Writes 32 bytes per line as 64 hex digits and puts the closing brace on the last
            // line. For example, 70 bytes give lines of 32, 32 and 6 bytes, with the brace after
            // the 6. Empty data writes only the opening line.
            line("  " + hex + (i + 32 >= data.size() ? "}" : ""));
        }
    }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    // Indents two spaces per open object.
    void line(const std::string& text) { lines_.push_back(std::string(size_t(depth_) * 2, ' ') + text); }
    std::vector<std::string> lines_;
    int depth_ = 0;
};

std::string quoted(const std::string& s) {
    std::string out = "'";
    // Doubles each apostrophe: Jo's becomes 'Jo''s'.
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

std::string colour(Rgb c) {
    // Colours are written the platform's way: $00BBGGRR.
    char text[16];
    const uint32_t p = pack(c);
    // For example, Rgb{0, 84, 166} becomes $00A65400.
    std::snprintf(text, sizeof text, "$00%02X%02X%02X", lv::blueOf(p), lv::greenOf(p), lv::redOf(p));
    return text;
}

void font(FormWriter& f, const std::string& colourValue, int height, const std::string& style = "[]") {
    f.prop("Font.Charset", "DEFAULT_CHARSET");
    f.prop("Font.Color", colourValue);
    // The height is written negated.
    f.prop("Font.Height", -height);
    f.prop("Font.Name", "'Tahoma'");
    f.prop("Font.Style", style);
}

void label(FormWriter& f, const std::string& name, int left, int top, const std::string& caption, Rgb c,
           int height, const std::string& style = "[]") {
    f.open(name, "TLabel");
    f.prop("Left", left), f.prop("Top", top);
    f.prop("Caption", quoted(caption));
    font(f, colour(c), height, style);
    // ParentFont False makes the label use the font written just above, not the window's.
    f.prop("ParentFont", "False");
    f.prop("Transparent", "True");
    f.prop("Tag", 1);
    f.close();
}

void bitButton(FormWriter& f, const Theme& t, const std::string& name, int left, int top, int width,
               const std::string& caption, int glyphIndex) {
    f.open(name, "TBitBtn");
    // Every push button is 26 pixels high; only its width varies.
    f.bounds(left, top, width, 26);
    f.prop("Caption", quoted(caption));
    // Push buttons keep the system's face, so their text keeps the system's colour too.
    font(f, "clBtnText", 11);
    f.prop("ParentFont", "False");
    f.prop("Tag", 1);
    f.prop("TabOrder", 0);
    f.binary("Glyph.Data", bitmapData(glyph(t, glyphIndex)));
    f.close();
}

void jetButton(FormWriter& f, const Theme& t, const std::string& name, int left, int top, bool right,
               const std::string& hint) {
    f.open(name, "TJetButton");
    // 48 x 32 matches the bitmaps drawn by arrowButton.
    f.bounds(left, top, 48, 32);
    f.prop("Hint", quoted(hint));
    f.prop("ShowHint", "True");
    f.prop("Tag", 1);
    // One picture per state (up, hover, down), differing only in the face colour.
    f.binary("BitmapUp.Data", bitmapData(arrowButton(t, right, t.buttonFace)));
    f.binary("BitmapOver.Data", bitmapData(arrowButton(t, right, t.buttonHot)));
    f.binary("BitmapDown.Data", bitmapData(arrowButton(t, right, t.buttonDown)));
    f.close();
}

struct Window {
    std::vector<std::string> description;
    std::vector<std::string> actions;
};

void action(std::vector<std::string>& actions, const std::string& control, int kind,
            const std::string& param1 = "") {
    // Each action takes five lines: the control, the kind, one parameter and two empty fields.
    actions.insert(actions.end(), {control, std::to_string(kind), param1, "", ""});
}

Window mainWindow(const Theme& t) {
    constexpr int kWidth = 600, kHeight = 420;
    FormWriter f;
    f.open("MainWindow", "TfmLVCOnfigWindow");
    f.prop("Left", 200), f.prop("Top", 120);
    f.prop("BorderIcons", "[biSystemMenu, biMinimize]");
    f.prop("BorderStyle", "bsSingle");
    // The angle-bracket names are placeholders; writeSkin checks them by replacing them with
    // sample values.
    f.prop("Caption", quoted("<ScreensaverName> Settings"));
    f.prop("ClientHeight", kHeight), f.prop("ClientWidth", kWidth);
    f.prop("Color", colour(t.panel));
    font(f, colour(t.text), 11);
    f.prop("OldCreateOrder", "False");
    f.prop("Position", "poScreenCenter");
    f.prop("ShowButtons", "True");
    f.prop("MinimizeButton", "True");
    f.prop("PixelsPerInch", 96);
    f.prop("TextHeight", 13);
    f.prop("Visible", "False");

    f.open("imgBackground", "TImage");
    f.bounds(0, 0, kWidth, kHeight);
    f.prop("Tag", 1);
    // The background is stored as a JPEG at quality 85, wrapped with its class name and a size
    // prefix.
    f.binary("Picture.Data",
             pictureData("TJPEGImage", lv::encodeJpeg(background(t, kWidth, kHeight), 85), true));
    f.close();
    label(f, "lblTitle", 20, 12, "<ScreensaverName>", t.text, 26, "[fsBold]");
    label(f, "lblCompany", 22, 44, "by <CompanyName>", t.text, 12);
    f.open("shpLine", "TMyShape");
    // The line runs from x 20 to 582, the same right edge as the preview bevel.
    f.bounds(20, 64, 562, 2);
    f.prop("Brush.Color", colour(t.accent));
    f.prop("Pen.Style", "psClear");
    f.prop("Tag", 1);
    f.close();

    f.open("tnPictures", "TLVThumbnail2");
    f.bounds(20, 76, 350, 250);
    f.prop("Color", colour(mix(t.panel, t.top, 0.3)));
    f.prop("ShowCheckBox", "True");
    f.prop("Tag", 1);
    f.prop("TabOrder", 0);
    f.close();

    f.open("bvPreview", "TMyBevel");
    // The bevel is 2 pixels larger on each side than the pvPicture preview inside it.
    f.bounds(386, 74, 196, 151);
    f.prop("Shape", "bsBox");
    f.prop("Style", "bsLowered");
    f.prop("Tag", 1);
    f.close();
    f.open("pvPicture", "TLVPreview");
    f.bounds(388, 76, 192, 147);
    f.prop("Tag", 1);
    f.close();
    jetButton(f, t, "btnPrevious", 420, 232, false, "Previous picture");
    jetButton(f, t, "btnNext", 500, 232, true, "Next picture");
    bitButton(f, t, "btnSetting", 386, 274, 196, "Open setting", 0);
    bitButton(f, t, "btnPreview", 386, 304, 196, "Preview selected file", 1);
    bitButton(f, t, "btnWallpaper", 20, 336, 196, "Set as a Wallpaper", 2);

    f.open("pnlBottom", "TPanel");
    // 376 + 44 = 420, so the panel fills the bottom of the client area, as alBottom expects.
    f.bounds(0, 376, kWidth, 44);
    f.prop("Align", "alBottom");
    f.prop("BevelOuter", "bvNone");
    f.prop("Color", colour(mix(t.panel, t.water, 0.5)));
    f.prop("Tag", 1);
    f.open("lblWebsite", "TLabel");
    f.prop("Left", 20), f.prop("Top", 14);
    f.prop("Cursor", "crHandPoint");
    f.prop("Caption", quoted("<Website>"));
    font(f, colour(t.accent), 12, "[fsUnderline]");
    f.prop("ParentFont", "False");
    f.prop("Transparent", "True");
    f.prop("Tag", 1);
    f.close();
    // These buttons are children of pnlBottom, so their positions are relative to the panel.
    bitButton(f, t, "btnAbout", 374, 9, 96, "About", 4);
    bitButton(f, t, "btnClose", 480, 9, 104, "Close window", 3);
    // Closes pnlBottom; the label that follows belongs to the window itself.
    f.close();

    // Shown only by a skin that sets bit 0 of its Tag: a note the designer keeps for later.
    f.open("lblDraft", "TLabel");
    f.prop("Left", 240), f.prop("Top", 342);
    f.prop("Caption", quoted("(draft)"));
    f.prop("Tag", 2);
    f.close();
    // Closes MainWindow. Every open above has now been closed.
    f.close();

    Window w{f.lines(), {}};
    // The first action line is the number of actions, 8 here. It must match the action calls that
    // follow.
    w.actions.push_back("8");
    action(w.actions, "btnNext", 2);
    action(w.actions, "btnPrevious", 3);
    action(w.actions, "btnPreview", 4);
    action(w.actions, "btnSetting", 5);
    action(w.actions, "btnClose", 6);
    action(w.actions, "btnWallpaper", 9);
    action(w.actions, "lblWebsite", 0, "<Website>");
    action(w.actions, "btnAbout", 1, "About");
    return w;
}

Window aboutWindow(const Theme& t) {
    FormWriter f;
    f.open("About", "TfmLVCOnfigWindow");
    f.prop("BorderStyle", "bsDialog");
    f.prop("Caption", quoted("About <ScreensaverName>"));
    f.prop("ClientHeight", 260), f.prop("ClientWidth", 380);
    f.prop("Color", colour(t.panel));
    font(f, colour(t.text), 11);
    f.prop("Position", "poScreenCenter");
    f.prop("ShowButtons", "True");
    f.prop("OnShow", "FormShow");
    f.open("imgIcon", "TImage");
    f.bounds(20, 20, 32, 32);
    f.prop("Tag", 1);
    f.prop("Transparent", "True");
    f.binary("Picture.Data", pictureData("TIcon", iconStream(t), false));
    f.close();
    label(f, "lblName", 68, 18, "<ScreensaverName>", t.text, 20, "[fsBold]");
    label(f, "lblBy", 68, 46, "<CompanyName>", t.text, 12);
    f.open("pcAbout", "TPageControl");
    f.bounds(20, 72, 340, 140);
    f.prop("ActivePage", "tsAbout");
    font(f, "clBtnText", 11);
    f.prop("ParentFont", "False");
    f.prop("Tag", 1);
    f.open("tsAbout", "TTabSheet");
    f.prop("Caption", quoted("About"));
    f.open("mmAbout", "TMyMemo");
    f.prop("Left", 0), f.prop("Top", 0), f.prop("Width", 332), f.prop("Height", 112);
    f.prop("Align", "alClient");
    f.prop("Color", colour(mix(t.panel, t.top, 0.3)));
    font(f, colour(t.text), 11);
    f.prop("ParentFont", "False");
    f.prop("ReadOnly", "True");
    f.prop("Tag", 1);
    f.prop("Text", quoted("<ScreensaverName> brings still pictures to life with moving water.") +
                       "#13#10#13#10" + quoted("Published by <CompanyName>."));
    f.close();
    f.close();
    f.open("tsWeb", "TTabSheet");
    f.prop("Caption", quoted("Website"));
    f.open("lblWeb", "TLabel");
    f.prop("Left", 12), f.prop("Top", 12);
    f.prop("Caption", quoted("<Website>"));
    f.prop("Tag", 1);
    f.close();
    f.close();
    f.close();
    bitButton(f, t, "btnOK", 264, 222, 96, "Close", 3);
    f.close();
    Window w{f.lines(), {}};
    // The count of 2 must match the two action calls below.
    w.actions.push_back("2");
    action(w.actions, "btnOK", 6);
    action(w.actions, "lblWeb", 0, "<Website>");
    return w;
}

std::string luiText(const std::vector<Window>& windows) {
    // Layout: the window count, then for each window three counted blocks, all with CRLF line
    // ends.
    std::string text = std::to_string(windows.size()) + "\r\n";
    const auto block = [&](const std::vector<std::string>& lines) {
        text += std::to_string(lines.size()) + "\r\n";
        for (const auto& line : lines) text += line + "\r\n";
    };
    for (const auto& w : windows) {
        block(w.description);
        block(w.actions);
        // The third block of each window always has one line.
        block({"made by make_skins"});
    }
    return text;
}

void writeSkin(const fs::path& path, const Theme& theme) {
    // Every skin holds both windows, main window first.
    const std::string text = luiText({mainWindow(theme), aboutWindow(theme)});
    lv::writeFileAtomic(path, Bytes(text.begin(), text.end()));
    lv::TLVForms check;
    // Reads the file back with the runtime's reader. Any exception from here reaches main, which
    // reports it and returns 1.
    check.LoadFromFile(path);
    // The sample name contains an apostrophe, so the check also parses text where a placeholder
    // value carries a quote mark.
    const lv::PlaceholderValues values{"Jo's Sea", "Acme", "http://example.org/"};
    for (const auto& form : check.Forms)
        lv::skin::parseFormText(lv::ReplacePlaceholders(lv::PrepareFormText(*form), values));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_skins GUI_FOLDER\n";
        return 2;
    }
    // The values are positional in Theme field order: name, top, bottom, water, panel, text,
    // accent, buttonFace, buttonEdge, buttonHot, buttonDown, key, stars.
    const Theme classic{
        "Classic",    {214, 230, 245}, {250, 250, 252}, {70, 130, 180},  {240, 240, 240}, {24, 32, 48},
        {0, 84, 166}, {236, 240, 246}, {120, 140, 170}, {255, 255, 255}, {196, 210, 230}, 0xFFFFFF,
        false};
    // The dark theme uses a different key colour and turns on the stars in the background.
    const Theme night{"Night",         {10, 14, 36},    {36, 48, 92}, {12, 40, 70},    {28, 32, 48},
                      {226, 232, 244}, {120, 190, 255}, {52, 60, 92}, {140, 160, 220}, {80, 96, 150},
                      {30, 36, 60},    0xFF00FF,        true};
    try {
        fs::create_directories(argv[1]);
        // Each theme is written as its name plus .lui in the given folder.
        for (const Theme* theme : {&classic, &night})
            writeSkin(fs::path(argv[1]) / (theme->name + ".lui"), *theme);
    } catch (const std::exception& e) {
        std::cerr << "make_skins: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
