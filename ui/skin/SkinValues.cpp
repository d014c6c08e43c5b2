/*
 * Reads typed values out of form properties for the builder, and reports any mismatch as
 * SkinBuildError through fail, which names the line, the component and the property. Each reader
 * checks the value's kind first, so a wrong kind never yields a default. Pictures are decoded into
 * QImage, and decoding errors are rethrown the same way.
 */
#include "ui/skin/SkinValues.h"

#include "engine/uGraphicUtil.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Cp1252.h"
#include "skin/ColorNames.h"
#include "skin/PictureData.h"
#include "skin/TextLines.h"
#include "ui/BitmapImage.h"
#include "ui/skin/SkinFormBuilder.h"

#include <algorithm>

namespace lv::ui::skinvalue {

using skin::FormValue;

void fail(const FormNode& n, const FormProperty& p, const std::string& why) {
    // The component is named by its node name, or by its class name when the name is empty; the
    // message begins with the property's line.
    throw SkinBuildError("line " + std::to_string(p.line) + ": Error reading " +
                         (n.name.empty() ? n.className : n.name) + "." + p.name + ": " + why);
}

QColor qColor(uint32_t tcolor) {
    const TColor rgb = ColorToRGB(tcolor);
    // Red comes from the low byte, so 0x0000FF gives pure red.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

namespace {

QImage toImage(const Bitmap& bitmap) {
    Bitmap opaque = bitmap;
    makeOpaque(opaque);
    // copy() gives the returned image its own pixels, apart from the local bitmap.
    return bitmapImage(std::as_const(opaque)).copy();
}

QImage decodeStream(const skin::GraphicStream& stream) {
    if (stream.kind == skin::GraphicKind::Icon) {
        QImage icon;
        // Icons are at most 256 x 256; Qt's reader checks the directory against the data.
        if (!icon.loadFromData(stream.bytes.data(), static_cast<int>(stream.bytes.size()), "ICO") ||
            icon.width() > 256 || icon.height() > 256)
            throw Error("The icon cannot be read");
        return icon.convertToFormat(QImage::Format_ARGB32);
    }
    return toImage(skin::decodeGraphic(stream));
}

} // namespace

int64_t integer(const FormNode& n, const FormProperty& p) {
    if (p.value.kind != FormValue::Kind::Int) fail(n, p, "Invalid property value");
    return p.value.integer;
}
int side(const FormNode& n, const FormProperty& p) {
    // Clamped to 0..kSkinMaxSide, so -5 gives 0 and 9000 gives 4096.
    return static_cast<int>(std::clamp<int64_t>(integer(n, p), 0, kSkinMaxSide));
}
int position(const FormNode& n, const FormProperty& p) {
    // Clamped to -kSkinMaxPosition..kSkinMaxPosition, so 20000 gives 16384.
    return static_cast<int>(std::clamp<int64_t>(integer(n, p), -kSkinMaxPosition, kSkinMaxPosition));
}
bool boolean(const FormNode& n, const FormProperty& p) {
    // Only the identifiers True and False count, in any case; numbers and strings fail.
    if (p.value.kind == FormValue::Kind::Ident) {
        if (skin::sameTextAscii(p.value.text, "True")) return true;
        if (skin::sameTextAscii(p.value.text, "False")) return false;
    }
    fail(n, p, "Invalid property value");
}
std::string bytes(const FormNode& n, const FormProperty& p) {
    if (p.value.kind == FormValue::Kind::String) return p.value.text;
    // The string items are joined with CR LF, so the items "a" and "b" give "a\r\nb". Any
    // non-string item fails.
    if (p.value.kind == FormValue::Kind::List) { // Lines.Strings
        std::string text;
        for (const auto& item : p.value.list) {
            if (item.kind != FormValue::Kind::String) fail(n, p, "Invalid property value");
            if (!text.empty()) text += "\r\n";
            text += item.text;
        }
        return text;
    }
    fail(n, p, "Invalid property value");
}
QString text(const FormNode& n, const FormProperty& p) {
    // The bytes are read as Windows-1252, and each CR LF or lone CR becomes LF.
    QString shown = QString::fromStdString(cp1252ToUtf8(bytes(n, p)));
    return shown.replace("\r\n", "\n").replace('\r', '\n');
}
std::string ident(const FormNode& n, const FormProperty& p) {
    if (p.value.kind != FormValue::Kind::Ident) fail(n, p, "Invalid property value");
    return asciiLowerCase(p.value.text);
}
QColor color(const FormNode& n, const FormProperty& p) {
    // A number is taken as the color value; an identifier must be a known color name.
    if (p.value.kind == FormValue::Kind::Int) return qColor(static_cast<uint32_t>(p.value.integer));
    if (p.value.kind == FormValue::Kind::Ident)
        if (const auto value = skin::colorFromName(p.value.text)) return qColor(*value);
    fail(n, p, "Invalid property value");
}
namespace {

const std::vector<uint8_t>& binary(const FormNode& n, const FormProperty& p) {
    if (p.value.kind != FormValue::Kind::Binary) fail(n, p, "Invalid property value");
    return p.value.binary;
}
} // namespace

QImage picture(const FormNode& n, const FormProperty& p, bool withClassName) {
    const auto& data = binary(n, p);
    // Empty data gives a null image rather than an error.
    if (data.empty()) return {};
    try {
        // withClassName chooses pictureStream over bitmapStream. Any Error while decoding is
        // rethrown through fail with the property's location.
        return decodeStream(withClassName ? skin::pictureStream(data) : skin::bitmapStream(data));
    } catch (const Error& e) {
        fail(n, p, e.what());
    }
}

} // namespace lv::ui::skinvalue
