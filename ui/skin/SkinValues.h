#pragma once

// Property values of a skin description as the builder takes them; a value of the wrong kind is refused
// with an error naming the line, the component and the property.

#include "skin/FormText.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv::ui::skinvalue {

using skin::FormNode;
using skin::FormProperty;

[[noreturn]] void fail(const FormNode& n, const FormProperty& p, const std::string& why);

QColor qColor(uint32_t tcolor);

int64_t integer(const FormNode& n, const FormProperty& p);
int side(const FormNode& n, const FormProperty& p);     // clamped to 0..kSkinMaxSide
int position(const FormNode& n, const FormProperty& p); // clamped to +-kSkinMaxPosition
bool boolean(const FormNode& n, const FormProperty& p);
std::string bytes(const FormNode& n, const FormProperty& p); // a string, or a list of strings as lines
QString text(const FormNode& n, const FormProperty& p);      // shown text: line breaks as "\n"
std::string ident(const FormNode& n, const FormProperty& p); // lower-case
QColor color(const FormNode& n, const FormProperty& p);
// A picture block (with the graphic's class name) or a bitmap block (without).
QImage picture(const FormNode& n, const FormProperty& p, bool withClassName);

} // namespace lv::ui::skinvalue
