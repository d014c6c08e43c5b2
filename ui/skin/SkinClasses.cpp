/*
 * Turns a skin's class names into SkinClass values, lists the stored properties that are accepted
 * but have no effect, and creates the Qt widget for each class. The form builder uses the three
 * together. skinClassOf picks the class of each node and createSkinControl makes its widget.
 * ignoredProperty is asked last, after the common and class-specific handlers have passed on a
 * property, so a name found in neither the shared set nor the class's own set ends in an error.
 * The per-class sets are built from kClasses, so that table and makeIgnoredFor must cover the same
 * classes.
 */
#include "ui/skin/SkinClasses.h"

#include "skin/TextLines.h"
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
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace lv::ui {
namespace {

using Cls = SkinClass;

// skinClassOf searches this table in order with a case-insensitive comparison, so spellings here
// matter only up to case. Each entry's class also becomes a key of the map built in ignoredFor. A
// SkinClass left out of this table would make ignoredFor throw std::out_of_range once any of its
// properties reached the ignored check.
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

using NameSet = std::set<std::string, std::less<>>;

// Properties every control stores that change nothing here.
const NameSet kIgnoredEverywhere{"anchors",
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
NameSet makeIgnoredFor(Cls c) {
    // Entries are compared exactly against names the caller has already lowered, so an entry
    // matches only when written in lower case. Dotted names such as pen.mode cover one field of a
    // nested property.
    switch (c) {
    case Cls::Form:
    case Cls::ConfigWindow:
        // Windows also drop left and top here. The builder's own left and top handling skips
        // windows, so without these entries a window's stored position would fail as a property
        // that does not exist.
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
    // An empty set means every stored property of the class must be taken by the common rules or
    // by applyClassProperty, or the build fails.
    case Cls::MyButton:
        return {};
    case Cls::Panel:
        return {"borderstyle", "borderwidth",       "fullrepaint", "locked",
                "autosize",    "verticalalignment", "showcaption"};
    case Cls::PageControl:
        return {"tabposition", "tabheight", "tabwidth",    "style",          "multiline", "hottrack",
                "images",      "ownerdraw", "raggedright", "scrollopposite", "tabindex"};
    case Cls::TabSheet:
        // The builder passes a tab sheet's width and height on to this set. The page control the
        // sheet joins decides its geometry.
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
    // Reached only for a value outside the enumerators; the empty set then ignores nothing beyond
    // the shared list.
    return {};
}

// Made once: every stored property of every control asks.
const NameSet& ignoredFor(Cls c) {
    // Built on the first call, with one set per class in kClasses. A function-local static is
    // initialised once, even when several threads make the first call at the same time.
    static const std::map<Cls, NameSet> sets = [] {
        std::map<Cls, NameSet> all;
        for (const auto& entry : kClasses) all.emplace(entry.second, makeIgnoredFor(entry.second));
        return all;
    }();
    // .at throws std::out_of_range for a class with no kClasses entry, rather than inserting an
    // empty set.
    return sets.at(c);
}

} // namespace

std::optional<SkinClass> skinClassOf(std::string_view className) {
    // Linear scan where the first case-insensitive match wins, so "tedit" and "TEDIT" both give
    // Cls::Edit.
    for (const auto& [name, cls] : kClasses)
        if (skin::sameTextAscii(name, className)) return cls;
    // The configuration window's class is also written with its usual spelling.
    if (skin::sameTextAscii(className, "TfmLVConfigWindow")) return Cls::ConfigWindow;
    // An unknown name gives no value, and the builder turns that into a SkinBuildError naming the
    // line.
    return std::nullopt;
}

bool ignoredProperty(SkinClass cls, std::string_view lowerName) {
    // The caller must pass the name already in lower case, because both sets compare exactly.
    // std::less<> lets a string_view be looked up without building a std::string.
    return kIgnoredEverywhere.contains(lowerName) || ignoredFor(cls).contains(lowerName);
}

// Several classes share one widget type. Form, ConfigWindow and Panel all become SkinPanel, Shape
// and MyShape become TMyShape, and Button and BitBtn become QPushButton. A tab sheet is a plain
// QWidget that the builder later hands to its page control. With a null parent the caller owns the
// widget.
QWidget* createSkinControl(SkinClass cls, QWidget* parent) {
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
    // Reached only for a value outside the enumerators; the builder uses the result without a null
    // check.
    return nullptr;
}

} // namespace lv::ui
