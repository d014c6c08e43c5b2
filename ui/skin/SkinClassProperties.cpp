/*
 * applyClassProperty sets one property read from a skin description on an already built widget. It
 * picks a branch by the widget's runtime type through qobject_cast, or by SkinClass where the type
 * alone does not tell, reads the value with the skinvalue readers from node n and property p, and
 * returns true when the property was taken and false when the branch does not know the name. name
 * is matched against lower-case literals, and invalid values are passed to fail.
 */
#include "ui/skin/SkinClassProperties.h"

#include "platform/core/Errors.h"
#include "skin/TextLines.h"
#include "ui/skin/MyBevel.h"
#include "ui/skin/MyMemo.h"
#include "ui/skin/MyShape.h"
#include "ui/skin/SkinValues.h"
#include "ui/skin/StandardControls.h"
#include "ui/skin/UjetButton.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"
#include "ui/skin/uMyButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <array>

namespace lv::ui {

using namespace skinvalue;
using skin::FormValue;

bool applyClassProperty(SkinClass cls, QWidget* w, const FormNode& n, const FormProperty& p,
                        const std::string& name) {
    const bool isImage = cls == SkinClass::Image || cls == SkinClass::LVPreview;
    // Every branch returns, so a widget is handled only by the first cast that matches, and a name
    // unknown there returns false without trying later branches.
    if (auto* label = qobject_cast<SkinLabel*>(w)) {
        if (name == "autosize") return label->setProperty("lvAutoSize", boolean(n, p)), true;
        if (name == "wordwrap") return label->setWordWrap(boolean(n, p)), true;
        if (name == "transparent") return label->setProperty("lvTransparent", boolean(n, p)), true;
        // Alignment and Layout share one switch: ta values replace only the horizontal bits and tl
        // values only the vertical ones, so tacenter then tlbottom gives AlignHCenter with
        // AlignBottom in either order.
        if (name == "alignment" || name == "layout") {
            const std::string v = ident(n, p);
            Qt::Alignment a = label->alignment();
            if (v == "taleftjustify")
                a = (a & Qt::AlignVertical_Mask) | Qt::AlignLeft;
            else if (v == "tacenter")
                a = (a & Qt::AlignVertical_Mask) | Qt::AlignHCenter;
            else if (v == "tarightjustify")
                a = (a & Qt::AlignVertical_Mask) | Qt::AlignRight;
            else if (v == "tltop")
                a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            else if (v == "tlcenter")
                a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            else if (v == "tlbottom")
                a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignBottom;
            else
                fail(n, p, "Invalid property value");
            label->setAlignment(a);
            return true;
        }
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (name == "text") return edit->setText(text(n, p)), true;
        if (name == "readonly") return edit->setReadOnly(boolean(n, p)), true;
        return false;
    }
    if (auto* memo = qobject_cast<TMyMemo*>(w)) {
        // The memo gets the raw bytes because TMyMemo does its own Windows-1252 conversion.
        if (name == "text" || name == "lines.strings") return memo->setText(bytes(n, p)), true;
        if (name == "readonly") return memo->setReadOnly(boolean(n, p)), true;
        if (name == "wordwrap")
            return memo->setLineWrapMode(boolean(n, p) ? QPlainTextEdit::WidgetWidth
                                                       : QPlainTextEdit::NoWrap),
                   true;
        // The value is read but not applied; the property still counts as handled.
        if (name == "alignment") return (void)ident(n, p), true;
        return false;
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        if (name == "checked") return check->setChecked(boolean(n, p)), true;
        // Both are accepted and ignored without reading the value.
        if (name == "alignment" || name == "wordwrap") return true;
        return false;
    }
    // BitBtn is chosen by class rather than cast, and the static_cast takes w to be a QPushButton
    // for that class.
    if (cls == SkinClass::BitBtn && name == "glyph.data") {
        const QImage glyph = picture(n, p, false);
        auto* button = static_cast<QPushButton*>(w);
        if (!glyph.isNull()) {
            int cells = 1;
            // NumGlyphs is looked up in the same node whatever its order, clamped to 1..4; the
            // strip is cut into that many equal cells and only the first is used, so a 64-wide
            // glyph with NumGlyphs 4 gives a 16-wide icon.
            for (const auto& other : n.properties)
                if (skin::sameTextAscii(other.name, "NumGlyphs") && other.value.kind == FormValue::Kind::Int)
                    cells = static_cast<int>(std::clamp<int64_t>(other.value.integer, 1, 4));
            const QImage first = glyph.copy(0, 0, std::max(1, glyph.width() / cells), glyph.height());
            button->setIcon(QIcon(QPixmap::fromImage(transparentPicture(first))));
            button->setIconSize(first.size());
        }
        return true;
    }
    if (auto* jet = qobject_cast<TJetButton*>(w)) {
        if (name == "bitmapup.data") return jet->setBitmapUp(picture(n, p, false)), true;
        if (name == "bitmapdown.data") return jet->setBitmapDown(picture(n, p, false)), true;
        if (name == "bitmapover.data") return jet->setBitmapOver(picture(n, p, false)), true;
        if (name == "bitmapdisabled.data") return jet->setBitmapDisabled(picture(n, p, false)), true;
        // The colour is read but not applied.
        if (name == "transparentcolor") return (void)color(n, p), true; // taken from BitmapUp
        if (name == "picseries") {
            try {
                // An Error from setPicSeries is passed on through fail so it is reported against
                // this node and property.
                jet->setPicSeries(text(n, p));
            } catch (const Error& e) {
                fail(n, p, e.what());
            }
            return true;
        }
        return false;
    }
    if (auto* button = qobject_cast<TMyButton*>(w)) {
        if (name == "buttonup.data") return button->ButtonUp = picture(n, p, true), true;
        if (name == "buttondown.data") return button->ButtonDown = picture(n, p, true), true;
        if (name == "buttonover.data") return button->ButtonOver = picture(n, p, true), true;
        if (name == "buttondisable.data") return button->ButtonDisable = picture(n, p, true), true;
        if (name == "autosize") return button->AutoSize = boolean(n, p), true;
        if (name == "allowdown") return button->setAllowDown(boolean(n, p)), true;
        if (name == "down") return button->setDown(boolean(n, p)), true;
        if (name == "showcaption") return button->ShowCaption = boolean(n, p), true;
        if (name == "transparent") return button->Transparent = boolean(n, p), true;
        return false;
    }
    if (auto* strip = qobject_cast<TLVThumbnail2*>(w)) {
        // The new side is at least 1 and the other side keeps its current value.
        if (name == "picturewidth")
            return strip->setPictureSize(std::max(1, side(n, p)), strip->PictureHeight()), true;
        if (name == "pictureheight")
            return strip->setPictureSize(strip->PictureWidth(), std::max(1, side(n, p))), true;
        if (name == "showcheckbox") return strip->setShowCheckBox(boolean(n, p)), true;
        if (name == "showtitle") return strip->setShowTitle(boolean(n, p)), true;
        if (name == "multirows") return strip->setMultiRows(boolean(n, p)), true;
        return false;
    }
    if (auto* shape = qobject_cast<TMyShape*>(w)) {
        if (name == "brush.color") return shape->BrushColor = color(n, p), true;
        if (name == "pen.color") return shape->PenColor = color(n, p), true;
        if (name == "pen.width")
            return shape->PenWidth = static_cast<int>(std::clamp<int64_t>(integer(n, p), 0, 100)), true;
        if (name == "brush.style") return shape->BrushClear = ident(n, p) == "bsclear", true;
        if (name == "pen.style") return shape->PenClear = ident(n, p) == "psclear", true;
        if (name == "shape") {
            // The index into this array is cast to TMyShape::Kind, so its order must match the
            // enum: stroundsquare is index 3, RoundSquare.
            static const std::array<std::string_view, 6> kShapes{"strectangle",   "stsquare",  "stroundrect",
                                                                 "stroundsquare", "stellipse", "stcircle"};
            const std::string v = ident(n, p);
            for (size_t i = 0; i < kShapes.size(); ++i)
                if (v == kShapes[i]) return shape->Shape = static_cast<TMyShape::Kind>(i), true;
            fail(n, p, "Invalid property value");
        }
        return false;
    }
    if (auto* bevel = qobject_cast<TMyBevel*>(w)) {
        if (name == "shape") {
            // Same index-to-enum rule as the shape list above, against TMyBevel::Kind.
            static const std::array<std::string_view, 7> kShapes{
                "bsbox", "bsframe", "bstopline", "bsbottomline", "bsleftline", "bsrightline", "bsspacer"};
            const std::string v = ident(n, p);
            for (size_t i = 0; i < kShapes.size(); ++i)
                if (v == kShapes[i]) return bevel->Shape = static_cast<TMyBevel::Kind>(i), true;
            fail(n, p, "Invalid property value");
        }
        // Any style other than bsraised draws sunken.
        if (name == "style") return bevel->Raised = ident(n, p) == "bsraised", true;
        return false;
    }
    if (auto* panel = qobject_cast<SkinPanel*>(w)) {
        const auto bevelOf = [&] {
            const std::string v = ident(n, p);
            // Any value other than bvlowered or bvraised gives no bevel.
            return v == "bvlowered"  ? SkinPanel::Bevel::Lowered
                   : v == "bvraised" ? SkinPanel::Bevel::Raised
                                     : SkinPanel::Bevel::None;
        };
        if (name == "bevelouter") return panel->BevelOuter = bevelOf(), true;
        if (name == "bevelinner") return panel->BevelInner = bevelOf(), true;
        if (name == "bevelwidth")
            return panel->BevelWidth = static_cast<int>(std::clamp<int64_t>(integer(n, p), 1, 100)), true;
        if (name == "alignment") {
            const std::string v = ident(n, p);
            // Any value other than taleftjustify or tarightjustify centres the text.
            panel->Alignment = v == "taleftjustify"    ? Qt::AlignLeft
                               : v == "tarightjustify" ? Qt::AlignRight
                                                       : Qt::AlignHCenter;
            return true;
        }
        return false;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (name == "activepage")
            return tabs->setProperty("lvActivePage", QString::fromStdString(ident(n, p))), true;
        return false;
    }
    if (cls == SkinClass::TabSheet && name == "tabvisible")
        return w->setProperty("lvTabHidden", !boolean(n, p)), true;
    // Image and LVPreview share these names; a preview accepts them without keeping the values.
    if (isImage) {
        auto* image = qobject_cast<SkinImage*>(w);
        auto* preview = qobject_cast<TLVPreview*>(w);
        if (name == "picture.data") {
            // The picture is read for both classes but kept only by SkinImage.
            const QImage shown = picture(n, p, true);
            if (image) image->Picture = shown;
            return true;
        }
        if (image && name == "stretch") return image->Stretch = boolean(n, p), true;
        if (image && name == "center") return image->Center = boolean(n, p), true;
        if (image && name == "proportional") return image->Proportional = boolean(n, p), true;
        if (image && name == "transparent") return image->Transparent = boolean(n, p), true;
        if (name == "autosize") {
            // Resizes only when a picture is already set, so Picture.data must come before
            // AutoSize in the description.
            if (boolean(n, p) && image && !image->Picture.isNull()) image->resize(image->Picture.size());
            return true;
        }
        if (preview &&
            (name == "stretch" || name == "center" || name == "proportional" || name == "transparent"))
            return (void)boolean(n, p), true;
    }
    return false;
}

} // namespace lv::ui
