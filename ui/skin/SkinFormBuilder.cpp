#include "ui/skin/SkinFormBuilder.h"

#include "engine/uGraphicUtil.h"
#include "platform/Cp1252.h"
#include "skin/ColorNames.h"
#include "skin/PictureData.h"
#include "skin/TextLines.h"
#include "ui/BitmapImage.h"
#include "ui/skin/MyBevel.h"
#include "ui/skin/MyMemo.h"
#include "ui/skin/MyShape.h"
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
#include <cmath>
#include <set>

namespace lv::ui {
namespace {

using skin::FormNode;
using skin::FormProperty;
using skin::FormValue;

enum class Cls {
    Form,
    ConfigWindow,
    Edit,
    Label,
    MyShape,
    Button,
    MyButton,
    Panel,
    Shape,
    MyBevel,
    BitBtn,
    PageControl,
    Image,
    JetButton,
    LVPreview,
    LVThumbnail2,
    MyMemo,
    CheckBox,
    TabSheet
};

constexpr std::array<std::pair<std::string_view, Cls>, 19> kClasses{{
    {"TForm", Cls::Form},
    {"TEdit", Cls::Edit},
    {"TfmLVCOnfigWindow", Cls::ConfigWindow},
    {"TLabel", Cls::Label},
    {"TMyShape", Cls::MyShape},
    {"TButton", Cls::Button},
    {"TMyButton", Cls::MyButton},
    {"TPanel", Cls::Panel},
    {"TShape", Cls::Shape},
    {"TMyBevel", Cls::MyBevel},
    {"TBitBtn", Cls::BitBtn},
    {"TPageControl", Cls::PageControl},
    {"TImage", Cls::Image},
    {"TJetButton", Cls::JetButton},
    {"TLVPreview", Cls::LVPreview},
    {"TLVThumbnail2", Cls::LVThumbnail2},
    {"TMyMemo", Cls::MyMemo},
    {"TCheckBox", Cls::CheckBox},
    {"TTabSheet", Cls::TabSheet},
}};

// Properties every control stores that change nothing here.
const std::set<std::string, std::less<>> kIgnoredEverywhere{"anchors",
                                                            "constraints.maxheight",
                                                            "constraints.maxwidth",
                                                            "constraints.minheight",
                                                            "constraints.minwidth",
                                                            "helpcontext",
                                                            "helptype",
                                                            "helpkeyword",
                                                            "dragcursor",
                                                            "dragkind",
                                                            "dragmode",
                                                            "parentbidimode",
                                                            "bidimode",
                                                            "popupmenu",
                                                            "explicitleft",
                                                            "explicittop",
                                                            "explicitwidth",
                                                            "explicitheight",
                                                            "alignwithmargins",
                                                            "margins.left",
                                                            "margins.top",
                                                            "margins.right",
                                                            "margins.bottom",
                                                            "parentshowhint",
                                                            "parentcustomhint",
                                                            "customhint",
                                                            "taborder",
                                                            "tabstop",
                                                            "ctl3d",
                                                            "parentctl3d",
                                                            "doublebuffered",
                                                            "parentdoublebuffered",
                                                            "imemode",
                                                            "imename",
                                                            "usedockmanager",
                                                            "docksite",
                                                            "parentbackground",
                                                            "font.charset",
                                                            "font.pitch",
                                                            "font.quality",
                                                            "parentfont",
                                                            "parentcolor",
                                                            "designsize",
                                                            "styleelements",
                                                            "stylename"};

// Per class, the further stored properties without an effect here.
std::set<std::string, std::less<>> ignoredFor(Cls c) {
    switch (c) {
    case Cls::Form:
    case Cls::ConfigWindow:
        return {"oldcreateorder",
                "pixelsperinch",
                "textheight",
                "scaled",
                "autoscroll",
                "position",
                "windowstate",
                "keypreview",
                "icon.data",
                "menu",
                "formstyle",
                "bordericons",
                "borderstyle",
                "borderwidth",
                "defaultmonitor",
                "horzscrollbar.range",
                "horzscrollbar.visible",
                "vertscrollbar.range",
                "vertscrollbar.visible",
                "alphablend",
                "alphablendvalue",
                "transparentcolor",
                "transparentcolorvalue",
                "printscale",
                "screensnap",
                "snapbuffer",
                "windowmenu",
                "helpfile",
                "activecontrol",
                "autosize",
                "left",
                "top",
                "glassframe.enabled"};
    case Cls::Edit:
        return {"autoselect", "autosize",   "borderstyle",  "charcase",    "hideselection",
                "maxlength",  "oemconvert", "passwordchar", "numbersonly", "textHint"};
    case Cls::Label:
        return {"focuscontrol", "showaccelchar", "ellipsisposition", "glowsize"};
    case Cls::Button:
    case Cls::BitBtn:
        return {"default", "cancel",  "modalresult", "kind",      "layout",
                "margin",  "spacing", "style",       "numglyphs", "wordwrap"};
    case Cls::MyButton:
        return {};
    case Cls::Panel:
        return {"borderstyle", "borderwidth",       "fullrepaint", "locked",
                "autosize",    "verticalalignment", "showcaption"};
    case Cls::PageControl:
        return {"tabposition", "tabheight", "tabwidth",    "style",          "multiline", "hottrack",
                "images",      "ownerdraw", "raggedright", "scrollopposite", "tabindex"};
    case Cls::TabSheet:
        return {"imageindex", "pageindex", "highlighted", "left", "top", "width", "height"};
    case Cls::Image:
    case Cls::LVPreview:
        return {"incrementaldisplay"};
    case Cls::JetButton:
        return {"bitmapeditor", "picclip"};
    case Cls::LVThumbnail2:
        return {"borderstyle",      "colcount",   "rowcount",      "defaultcolwidth",
                "defaultrowheight", "fixedcols",  "fixedrows",     "fixedcolor",
                "options",          "scrollbars", "gridlinewidth", "defaultdrawing"};
    case Cls::MyMemo:
        return {"borderstyle", "scrollbars",    "maxlength", "wantreturns",
                "wanttabs",    "hideselection", "oemconvert"};
    case Cls::CheckBox:
        return {"allowgrayed", "state"};
    case Cls::Shape:
    case Cls::MyShape:
        return {"pen.mode", "brush.bitmap"};
    case Cls::MyBevel:
        return {};
    }
    return {};
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

QColor qColor(uint32_t tcolor) {
    const TColor rgb = ColorToRGB(tcolor);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QImage toImage(const Bitmap& bitmap) {
    Bitmap opaque = bitmap;
    makeOpaque(opaque);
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

class Builder {
  public:
    std::unique_ptr<TfmLVCOnfigWindow> build(const FormNode& root, QWidget* parent) {
        auto window = std::make_unique<TfmLVCOnfigWindow>(parent);
        window_ = window.get();
        const Cls cls = classOf(root);
        if (cls != Cls::ConfigWindow && cls != Cls::Form)
            throw SkinBuildError("line " + std::to_string(root.line) + ": Class " + root.className +
                                 " cannot be a window (component " + root.name + ")");
        window->setObjectName(QString::fromStdString(root.name));
        window->setAutoFillBackground(true);
        applyAll(root, cls, window.get(), true);
        for (const auto& child : root.children) buildChild(child, window.get());
        finish(window.get());
        return window;
    }

  private:
    [[noreturn]] static void fail(const FormNode& node, const FormProperty& p, const std::string& why) {
        throw SkinBuildError("line " + std::to_string(p.line) + ": Error reading " +
                             (node.name.empty() ? node.className : node.name) + "." + p.name + ": " + why);
    }

    static Cls classOf(const FormNode& node) {
        for (const auto& [name, cls] : kClasses)
            if (skin::sameTextAscii(name, node.className)) return cls;
        // The configuration window's class is also named with its usual spelling.
        if (skin::sameTextAscii(node.className, "TfmLVConfigWindow")) return Cls::ConfigWindow;
        throw SkinBuildError("line " + std::to_string(node.line) + ": Class " + node.className +
                             " not found (component " + node.name + ")");
    }

    // ---- values ----

    static int64_t integer(const FormNode& n, const FormProperty& p) {
        if (p.value.kind != FormValue::Kind::Int) fail(n, p, "Invalid property value");
        return p.value.integer;
    }
    static int side(const FormNode& n, const FormProperty& p) {
        return static_cast<int>(std::clamp<int64_t>(integer(n, p), 0, kSkinMaxSide));
    }
    static int position(const FormNode& n, const FormProperty& p) {
        return static_cast<int>(std::clamp<int64_t>(integer(n, p), -kSkinMaxPosition, kSkinMaxPosition));
    }
    static bool boolean(const FormNode& n, const FormProperty& p) {
        if (p.value.kind == FormValue::Kind::Ident) {
            if (skin::sameTextAscii(p.value.text, "True")) return true;
            if (skin::sameTextAscii(p.value.text, "False")) return false;
        }
        fail(n, p, "Invalid property value");
    }
    static std::string bytes(const FormNode& n, const FormProperty& p) {
        if (p.value.kind == FormValue::Kind::String) return p.value.text;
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
    static QString text(const FormNode& n, const FormProperty& p) {
        QString shown = QString::fromStdString(cp1252ToUtf8(bytes(n, p)));
        return shown.replace("\r\n", "\n").replace('\r', '\n');
    }
    static std::string ident(const FormNode& n, const FormProperty& p) {
        if (p.value.kind != FormValue::Kind::Ident) fail(n, p, "Invalid property value");
        return lower(p.value.text);
    }
    static QColor color(const FormNode& n, const FormProperty& p) {
        if (p.value.kind == FormValue::Kind::Int) return qColor(static_cast<uint32_t>(p.value.integer));
        if (p.value.kind == FormValue::Kind::Ident)
            if (const auto value = skin::colorFromName(p.value.text)) return qColor(*value);
        fail(n, p, "Invalid property value");
    }
    static const std::vector<uint8_t>& binary(const FormNode& n, const FormProperty& p) {
        if (p.value.kind != FormValue::Kind::Binary) fail(n, p, "Invalid property value");
        return p.value.binary;
    }
    static QImage picture(const FormNode& n, const FormProperty& p, bool withClassName) {
        const auto& data = binary(n, p);
        if (data.empty()) return {};
        try {
            return decodeStream(withClassName ? skin::pictureStream(data) : skin::bitmapStream(data));
        } catch (const Error& e) {
            fail(n, p, e.what());
        }
    }

    // ---- properties ----

    struct Target {
        const FormNode& node;
        Cls cls;
        QWidget* widget;
        QFont font;
        bool fontChanged = false;
        std::optional<QColor> fontColor;
        std::optional<QColor> background;
        int align = 0; // 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 client
        bool autoSize = true;
        int64_t tag = 0;
    };

    void applyAll(const FormNode& node, Cls cls, QWidget* widget, bool isRoot) {
        Target t{node, cls, widget, widget->font(), false, std::nullopt, std::nullopt, 0, true, 0};
        for (const auto& p : node.properties) apply(t, p, isRoot);
        if (t.fontChanged) widget->setFont(t.font);
        QPalette palette = widget->palette();
        if (t.fontColor)
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, *t.fontColor);
        if (t.background) {
            const bool field = cls == Cls::Edit || cls == Cls::MyMemo;
            palette.setColor(field ? QPalette::Base : QPalette::Window, *t.background);
            if (cls == Cls::LVThumbnail2) static_cast<TLVThumbnail2*>(widget)->setColor(*t.background);
            const bool opaqueLabel = cls == Cls::Label && !widget->property("lvTransparent").toBool();
            const bool fills = cls == Cls::Panel || cls == Cls::Form || cls == Cls::ConfigWindow ||
                               opaqueLabel || cls == Cls::CheckBox || cls == Cls::TabSheet;
            if (fills) widget->setAutoFillBackground(true);
        }
        if (t.fontColor || t.background) widget->setPalette(palette);
        if (t.align) widget->setProperty("lvAlign", t.align);
        if (auto* label = qobject_cast<SkinLabel*>(widget); label && t.autoSize && !label->wordWrap()) {
            label->adjustSize();
        }
        if (!isRoot) window_->components.push_back({node.name, node.className, widget, t.tag, node.line});
    }

    void apply(Target& t, const FormProperty& p, bool isRoot) {
        const FormNode& n = t.node;
        const std::string name = lower(p.name);
        QWidget* w = t.widget;
        const Cls c = t.cls;
        const bool window = c == Cls::Form || c == Cls::ConfigWindow;
        const bool hasFont = c != Cls::Image && c != Cls::LVPreview && c != Cls::Shape && c != Cls::MyShape &&
                             c != Cls::MyBevel;
        const bool hasColor = window || c == Cls::Edit || c == Cls::Label || c == Cls::Panel ||
                              c == Cls::LVThumbnail2 || c == Cls::MyMemo || c == Cls::CheckBox ||
                              c == Cls::TabSheet || c == Cls::PageControl;
        const bool hasCaption = window || c == Cls::Label || c == Cls::Button || c == Cls::MyButton ||
                                c == Cls::Panel || c == Cls::BitBtn || c == Cls::JetButton ||
                                c == Cls::CheckBox || c == Cls::TabSheet;
        const bool isImage = c == Cls::Image || c == Cls::LVPreview;

        if (name == "left" && !window) return w->move(position(n, p), w->y());
        if (name == "top" && !window) return w->move(w->x(), position(n, p));
        if (name == "width" && !(c == Cls::TabSheet)) {
            const int v = side(n, p);
            return w->resize(window ? std::max(1, v - 8) : v, w->height());
        }
        if (name == "height" && !(c == Cls::TabSheet)) {
            const int v = side(n, p);
            return w->resize(w->width(), window ? std::max(1, v - 34) : v);
        }
        if (window && name == "clientwidth") return w->resize(std::max(1, side(n, p)), w->height());
        if (window && name == "clientheight") return w->resize(w->width(), std::max(1, side(n, p)));
        if (name == "tag") {
            t.tag = integer(n, p);
            return;
        }
        if (name == "visible") {
            // Shown or hidden at show time by the Tag rule; kept for a window built without it.
            if (!boolean(n, p) && !window) w->setProperty("lvHidden", true);
            return;
        }
        if (name == "enabled") {
            const bool on = boolean(n, p);
            if (auto* jet = qobject_cast<TJetButton*>(w)) return jet->setButtonEnabled(on);
            return w->setEnabled(on);
        }
        if (name == "hint") return w->setToolTip(text(n, p));
        if (name == "showhint") return (void)boolean(n, p);
        if (name == "cursor") {
            w->setCursor(ident(n, p) == "crhandpoint" ? Qt::PointingHandCursor : Qt::ArrowCursor);
            return;
        }
        if (name == "align" && !window && c != Cls::TabSheet) {
            static const std::array<std::string_view, 6> kAligns{"alnone", "altop",   "albottom",
                                                                 "alleft", "alright", "alclient"};
            const std::string v = ident(n, p);
            for (size_t i = 0; i < kAligns.size(); ++i)
                if (v == kAligns[i]) {
                    t.align = static_cast<int>(i);
                    return;
                }
            fail(n, p, "Invalid property value");
        }
        if (hasFont && name.starts_with("font.")) return applyFont(t, p, name);
        if (hasColor && name == "color") {
            t.background = color(n, p);
            return;
        }
        if (hasCaption && name == "caption") return setCaption(t, text(n, p));
        if (window && isRoot) {
            if (applyFrameOption(static_cast<TfmLVFormParent*>(w), n, p, name)) return;
            if (name == "caption") return;
        }
        if (applyClassProperty(t, p, name, isImage)) return;
        if (kIgnoredEverywhere.contains(name) || ignoredFor(c).contains(name)) return;
        fail(n, p, "Property " + p.name + " does not exist");
    }

    static bool applyFrameOption(TfmLVFormParent* w, const FormNode& n, const FormProperty& p,
                                 const std::string& name) {
        const std::array<std::pair<std::string_view, bool*>, 6> options{{
            {"sizeable", &w->Sizeable},
            {"noframe", &w->NoFrame},
            {"maximizebutton", &w->MaximizeButton},
            {"minimizebutton", &w->MinimizeButton},
            {"showbuttons", &w->ShowButtons},
            {"maximizeonshow", &w->MaximizeOnShow},
        }};
        for (const auto& [option, field] : options)
            if (name == option) {
                *field = boolean(n, p);
                return true;
            }
        return false;
    }

    void applyFont(Target& t, const FormProperty& p, const std::string& name) {
        const FormNode& n = t.node;
        if (name == "font.name") {
            t.font.setFamily(text(n, p));
        } else if (name == "font.height") {
            const int64_t h = integer(n, p);
            if (h != 0) t.font.setPixelSize(static_cast<int>(std::clamp<int64_t>(std::abs(h), 1, 512)));
        } else if (name == "font.size") {
            const int64_t pt = integer(n, p);
            if (pt != 0)
                t.font.setPixelSize(static_cast<int>(std::clamp<int64_t>(std::abs(pt) * 96 / 72, 1, 512)));
        } else if (name == "font.color") {
            t.fontColor = color(n, p);
            return;
        } else if (name == "font.style") {
            if (p.value.kind != FormValue::Kind::Set) fail(n, p, "Invalid property value");
            const auto has = [&](std::string_view style) {
                return std::any_of(p.value.set.begin(), p.value.set.end(),
                                   [&](const std::string& s) { return skin::sameTextAscii(s, style); });
            };
            t.font.setBold(has("fsBold"));
            t.font.setItalic(has("fsItalic"));
            t.font.setUnderline(has("fsUnderline"));
            t.font.setStrikeOut(has("fsStrikeOut"));
        } else if (!kIgnoredEverywhere.contains(name)) {
            fail(n, p, "Property " + p.name + " does not exist");
        }
        t.fontChanged = true;
    }

    static void setCaption(Target& t, const QString& caption) {
        QWidget* w = t.widget;
        if (t.cls == Cls::Form || t.cls == Cls::ConfigWindow) return w->setWindowTitle(caption);
        if (auto* label = qobject_cast<SkinLabel*>(w)) return label->setText(captionText(caption));
        if (auto* button = qobject_cast<QPushButton*>(w)) return button->setText(caption);
        if (auto* check = qobject_cast<QCheckBox*>(w)) return check->setText(caption);
        if (auto* panel = qobject_cast<SkinPanel*>(w)) {
            panel->Caption = caption;
            return;
        }
        if (auto* jet = qobject_cast<TJetButton*>(w)) return jet->setCaption(caption);
        if (auto* button = qobject_cast<TMyButton*>(w)) return button->setCaption(caption);
        w->setProperty("lvCaption", caption); // a tab sheet: its tab's text, set when it joins its control
    }

    bool applyClassProperty(Target& t, const FormProperty& p, const std::string& name, bool isImage) {
        const FormNode& n = t.node;
        QWidget* w = t.widget;
        if (auto* label = qobject_cast<SkinLabel*>(w)) {
            if (name == "autosize") return t.autoSize = boolean(n, p), true;
            if (name == "wordwrap") return label->setWordWrap(boolean(n, p)), true;
            if (name == "transparent") return label->setProperty("lvTransparent", boolean(n, p)), true;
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
            if (name == "text" || name == "lines.strings") return memo->setText(bytes(n, p)), true;
            if (name == "readonly") return memo->setReadOnly(boolean(n, p)), true;
            if (name == "wordwrap")
                return memo->setLineWrapMode(boolean(n, p) ? QPlainTextEdit::WidgetWidth
                                                           : QPlainTextEdit::NoWrap),
                       true;
            if (name == "alignment") return (void)ident(n, p), true;
            return false;
        }
        if (auto* check = qobject_cast<QCheckBox*>(w)) {
            if (name == "checked") return check->setChecked(boolean(n, p)), true;
            if (name == "alignment" || name == "wordwrap") return true;
            return false;
        }
        if (t.cls == Cls::BitBtn && name == "glyph.data") {
            const QImage glyph = picture(n, p, false);
            auto* button = static_cast<QPushButton*>(w);
            if (!glyph.isNull()) {
                int cells = 1;
                for (const auto& other : n.properties)
                    if (skin::sameTextAscii(other.name, "NumGlyphs") &&
                        other.value.kind == FormValue::Kind::Int)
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
            if (name == "transparentcolor") return (void)color(n, p), true; // taken from BitmapUp
            if (name == "picseries") {
                try {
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
                static const std::array<std::string_view, 6> kShapes{
                    "strectangle", "stsquare", "stroundrect", "stroundsquare", "stellipse", "stcircle"};
                const std::string v = ident(n, p);
                for (size_t i = 0; i < kShapes.size(); ++i)
                    if (v == kShapes[i]) return shape->Shape = static_cast<TMyShape::Kind>(i), true;
                fail(n, p, "Invalid property value");
            }
            return false;
        }
        if (auto* bevel = qobject_cast<TMyBevel*>(w)) {
            if (name == "shape") {
                static const std::array<std::string_view, 7> kShapes{
                    "bsbox", "bsframe", "bstopline", "bsbottomline", "bsleftline", "bsrightline", "bsspacer"};
                const std::string v = ident(n, p);
                for (size_t i = 0; i < kShapes.size(); ++i)
                    if (v == kShapes[i]) return bevel->Shape = static_cast<TMyBevel::Kind>(i), true;
                fail(n, p, "Invalid property value");
            }
            if (name == "style") return bevel->Raised = ident(n, p) == "bsraised", true;
            return false;
        }
        if (auto* panel = qobject_cast<SkinPanel*>(w)) {
            const auto bevelOf = [&] {
                const std::string v = ident(n, p);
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
        if (t.cls == Cls::TabSheet && name == "tabvisible")
            return w->setProperty("lvTabHidden", !boolean(n, p)), true;
        if (isImage) {
            auto* image = qobject_cast<SkinImage*>(w);
            auto* preview = qobject_cast<TLVPreview*>(w);
            if (name == "picture.data") {
                const QImage shown = picture(n, p, true);
                if (image) image->Picture = shown;
                return true;
            }
            if (image && name == "stretch") return image->Stretch = boolean(n, p), true;
            if (image && name == "center") return image->Center = boolean(n, p), true;
            if (image && name == "proportional") return image->Proportional = boolean(n, p), true;
            if (image && name == "transparent") return image->Transparent = boolean(n, p), true;
            if (name == "autosize") {
                if (boolean(n, p) && image && !image->Picture.isNull()) image->resize(image->Picture.size());
                return true;
            }
            if (preview &&
                (name == "stretch" || name == "center" || name == "proportional" || name == "transparent"))
                return (void)boolean(n, p), true;
        }
        return false;
    }

    // ---- components ----

    static QWidget* create(Cls cls, QWidget* parent) {
        switch (cls) {
        case Cls::Form:
            return new SkinPanel(parent);
        case Cls::ConfigWindow:
            return new SkinPanel(parent);
        case Cls::Edit:
            return new QLineEdit(parent);
        case Cls::Label:
            return new SkinLabel(parent);
        case Cls::MyShape:
        case Cls::Shape:
            return new TMyShape(parent);
        case Cls::Button:
        case Cls::BitBtn:
            return new QPushButton(parent);
        case Cls::MyButton:
            return new TMyButton(parent);
        case Cls::Panel:
            return new SkinPanel(parent);
        case Cls::MyBevel:
            return new TMyBevel(parent);
        case Cls::PageControl:
            return new QTabWidget(parent);
        case Cls::TabSheet:
            return new QWidget(parent);
        case Cls::Image:
            return new SkinImage(parent);
        case Cls::JetButton:
            return new TJetButton(parent);
        case Cls::LVPreview:
            return new TLVPreview(parent);
        case Cls::LVThumbnail2:
            return new TLVThumbnail2(parent);
        case Cls::MyMemo:
            return new TMyMemo(parent);
        case Cls::CheckBox:
            return new QCheckBox(parent);
        }
        return nullptr;
    }

    void buildChild(const FormNode& node, QWidget* parent) {
        if (++built_ > kSkinMaxComponents)
            throw SkinBuildError("line " + std::to_string(node.line) + ": the window has more than " +
                                 std::to_string(kSkinMaxComponents) + " components");
        const Cls cls = classOf(node);
        auto* tabs = qobject_cast<QTabWidget*>(parent);
        if ((cls == Cls::TabSheet) != (tabs != nullptr))
            throw SkinBuildError("line " + std::to_string(node.line) + ": " + node.name +
                                 (cls == Cls::TabSheet
                                      ? " (TTabSheet) must stand in a TPageControl"
                                      : " cannot stand in a TPageControl: only TTabSheet can"));
        QWidget* widget = create(cls, tabs ? nullptr : parent);
        widget->setObjectName(QString::fromStdString(node.name));
        if (cls == Cls::Form || cls == Cls::ConfigWindow)
            static_cast<SkinPanel*>(widget)->BevelOuter = SkinPanel::Bevel::None;
        if (cls == Cls::Label) widget->resize(widget->sizeHint());
        applyAll(node, cls, widget, false);
        if (tabs) {
            const int index = tabs->addTab(widget, widget->property("lvCaption").toString());
            if (widget->property("lvTabHidden").toBool()) tabs->setTabVisible(index, false);
        }
        for (const auto& child : node.children) buildChild(child, widget);
        if (auto* jet = qobject_cast<TJetButton*>(widget)) jet->loaded();
        if (auto* button = qobject_cast<TMyButton*>(widget)) button->applyAutoSize();
    }

    static void finish(QWidget* container) {
        for (auto* tabs : container->findChildren<QTabWidget*>()) {
            const QString active = tabs->property("lvActivePage").toString();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName().compare(active, Qt::CaseInsensitive) == 0)
                    tabs->setCurrentIndex(i);
        }
        for (auto* child : container->findChildren<QWidget*>())
            if (child->property("lvHidden").toBool()) child->hide();
        alignChildren(container);
        for (auto* child : container->findChildren<QWidget*>()) alignChildren(child);
    }

    TfmLVCOnfigWindow* window_ = nullptr;
    size_t built_ = 0;
};

} // namespace

void alignChildren(QWidget* container) {
    QRect free = container->rect();
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) return (void)tabs;
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const int kind : {1, 2, 3, 4, 5}) {
        for (QWidget* child : children) {
            if (child->property("lvAlign").toInt() != kind || child->isWindow()) continue;
            switch (kind) {
            case 1:
                child->setGeometry(free.left(), free.top(), free.width(), child->height());
                free.setTop(free.top() + child->height());
                break;
            case 2:
                child->setGeometry(free.left(), free.bottom() + 1 - child->height(), free.width(),
                                   child->height());
                free.setBottom(free.bottom() - child->height());
                break;
            case 3:
                child->setGeometry(free.left(), free.top(), child->width(), free.height());
                free.setLeft(free.left() + child->width());
                break;
            case 4:
                child->setGeometry(free.right() + 1 - child->width(), free.top(), child->width(),
                                   free.height());
                free.setRight(free.right() - child->width());
                break;
            case 5:
                child->setGeometry(free);
                break;
            }
        }
    }
}

std::unique_ptr<TfmLVCOnfigWindow> CreateFormFromTree(const skin::FormNode& root, QWidget* parent) {
    return Builder().build(root, parent);
}

std::unique_ptr<TfmLVCOnfigWindow> CreateFormFromText(std::string_view text, QWidget* parent) {
    return CreateFormFromTree(skin::parseFormText(text), parent);
}

} // namespace lv::ui
