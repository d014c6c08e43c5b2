/*
 * Turns a parsed form tree into a live Qt window. Builder::build makes the window, checks that the
 * root is a form class and applies the root's properties. It then recurses depth first through the
 * children, creating each widget, applying its properties and attaching it before building its own
 * children. Font, colors and alignment are gathered in a Target and applied once after each node's
 * whole property list. Hiding, alignment, tab captions and the active page travel as dynamic
 * properties that finish and alignChildren read once the tree is complete.
 */
#include "ui/skin/SkinFormBuilder.h"

#include "platform/core/AsciiText.h"
#include "skin/TextLines.h"
#include "ui/skin/SkinClassProperties.h"
#include "ui/skin/SkinClasses.h"
#include "ui/skin/SkinValues.h"
#include "ui/skin/StandardControls.h"
#include "ui/skin/UjetButton.h"
#include "ui/skin/uLVThumbnail2.h"
#include "ui/skin/uMyButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace lv::ui {
namespace {

using skin::FormNode;
using skin::FormProperty;
using skin::FormValue;
using Cls = SkinClass;
using namespace skinvalue;

// A label sizes itself to its caption unless the skin says AutoSize = False.
bool autoSizes(const QLabel* label) {
    // An absent lvAutoSize counts as true, and word wrap turns auto sizing off whatever the stored
    // value.
    const QVariant stored = label->property("lvAutoSize");
    return (!stored.isValid() || stored.toBool()) && !label->wordWrap();
}

class Builder {
  public:
    std::unique_ptr<TfmLVFormParent> build(const FormNode& root, QWidget* parent,
                                           const SkinWindowFactory& makeWindow) {
        // An empty factory gives a plain TfmLVFormParent. window_ must be set before any applyAll,
        // because applyAll records components in it.
        auto window = makeWindow ? makeWindow(parent) : std::make_unique<TfmLVFormParent>(parent);
        window_ = window.get();
        const Cls cls = classOf(root);
        if (cls != Cls::ConfigWindow && cls != Cls::Form)
            throw SkinBuildError("line " + std::to_string(root.line) + ": Class " + root.className +
                                 " cannot be a window (component " + root.name + ")");
        window->setObjectName(QString::fromStdString(root.name));
        window->setAutoFillBackground(true);
        // The root's properties go first with isRoot set, so frame options reach the window and
        // the root is kept out of its own component list.
        applyAll(root, cls, window.get(), true);
        for (const auto& child : root.children) buildChild(child, window.get());
        // finish runs once after the whole tree exists, because page selection, hiding and
        // alignment all need every child in place.
        finish(window.get());
        return window;
    }

  private:
    static Cls classOf(const FormNode& node) {
        if (const auto cls = skinClassOf(node.className)) return *cls;
        throw SkinBuildError("line " + std::to_string(node.line) + ": Class " + node.className +
                             " not found (component " + node.name + ")");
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
        int64_t tag = 0;
    };

    void applyAll(const FormNode& node, Cls cls, QWidget* widget, bool isRoot) {
        // Starts from the widget's current font, so each font.* property changes only the field it
        // names.
        Target t{node, cls, widget, widget->font(), false, std::nullopt, std::nullopt, 0, 0};
        for (const auto& p : node.properties) apply(t, p, isRoot);
        // The font is set once after the loop, so font.name, font.height and font.style combine
        // whatever their order in the list.
        if (t.fontChanged) widget->setFont(t.font);
        QPalette palette = widget->palette();
        if (t.fontColor)
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, *t.fontColor);
        // Edit and MyMemo take the color on the Base role, behind their text; other classes take
        // it on the Window role, which is painted only with auto-fill on. lvTransparent is read
        // after the whole list has been applied.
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
        // Align code 0 (alNone) leaves lvAlign unset, so alignChildren skips the widget.
        if (t.align) widget->setProperty("lvAlign", t.align);
        if (auto* label = qobject_cast<SkinLabel*>(widget); label && autoSizes(label)) {
            label->adjustSize();
        }
        // Every node except the root is recorded with its name, class, widget, Tag and line.
        if (!isRoot) window_->components.push_back({node.name, node.className, widget, t.tag, node.line});
    }

    // The checks run in a fixed order: common geometry and state, then font, color and caption
    // where the class has them, then root frame options, then the class's own properties, then the
    // ignored list. A property none of them takes fails as not existing, and reordering the checks
    // changes which handler wins a shared name.
    void apply(Target& t, const FormProperty& p, bool isRoot) {
        const FormNode& n = t.node;
        const std::string name = asciiLowerCase(p.name);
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

        if (name == "left" && !window) return w->move(position(n, p), w->y());
        if (name == "top" && !window) return w->move(w->x(), position(n, p));
        if (name == "width" && !(c == Cls::TabSheet)) {
            const int v = side(n, p);
            // For a window the stored width is reduced by 8 and kept at least 1, so Width = 408
            // gives 400 and Width = 5 gives 1. Height does the same with 34.
            return w->resize(window ? std::max(1, v - 8) : v, w->height());
        }
        if (name == "height" && !(c == Cls::TabSheet)) {
            const int v = side(n, p);
            return w->resize(w->width(), window ? std::max(1, v - 34) : v);
        }
        // ClientWidth and ClientHeight set the size directly, so whichever of Width or ClientWidth
        // comes later in the list wins.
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
            // A TJetButton takes its enabled state through setButtonEnabled instead of
            // QWidget::setEnabled.
            if (auto* jet = qobject_cast<TJetButton*>(w)) return jet->setButtonEnabled(on);
            return w->setEnabled(on);
        }
        if (name == "hint") return w->setToolTip(text(n, p));
        // Checked to be a boolean, but has no effect.
        if (name == "showhint") return (void)boolean(n, p);
        if (name == "cursor") {
            // Only crHandPoint gives a distinct cursor; any other identifier gives the arrow, and
            // a non-identifier fails.
            w->setCursor(ident(n, p) == "crhandpoint" ? Qt::PointingHandCursor : Qt::ArrowCursor);
            return;
        }
        if (name == "align" && !window && c != Cls::TabSheet) {
            static const std::array<std::string_view, 6> kAligns{"alnone", "altop",   "albottom",
                                                                 "alleft", "alright", "alclient"};
            const std::string v = ident(n, p);
            // The index doubles as the Target's align code: altop gives 1 and alclient gives 5. An
            // unknown identifier falls to fail, which throws.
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
        // Frame options are taken only on the root. A form class nested as a child is a SkinPanel,
        // not a TfmLVFormParent.
        if (window && isRoot) {
            if (applyFrameOption(static_cast<TfmLVFormParent*>(w), n, p, name)) return;
            if (name == "caption") return;
        }
        if (applyClassProperty(c, w, n, p, name)) return;
        if (ignoredProperty(c, name)) return;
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
            // The height is taken as its absolute value and clamped to 1..512 pixels, so -13 gives
            // 13. A value of 0 leaves the size unchanged.
            if (h != 0) t.font.setPixelSize(static_cast<int>(std::clamp<int64_t>(std::abs(h), 1, 512)));
        } else if (name == "font.size") {
            const int64_t pt = integer(n, p);
            // Converted by 96/72 with the same clamp, so Size = 9 gives 864 / 72 = 12 pixels and
            // Size = 1000 gives 512.
            if (pt != 0)
                t.font.setPixelSize(static_cast<int>(std::clamp<int64_t>(std::abs(pt) * 96 / 72, 1, 512)));
        } else if (name == "font.color") {
            t.fontColor = color(n, p);
            // Returns before fontChanged is set, because the color goes to the palette and not to
            // the font.
            return;
        } else if (name == "font.style") {
            // All four flags are set, so a style list replaces the whole style: [fsBold] on an
            // italic font makes it bold and not italic.
            if (p.value.kind != FormValue::Kind::Set) fail(n, p, "Invalid property value");
            const auto has = [&](std::string_view style) {
                return std::any_of(p.value.set.begin(), p.value.set.end(),
                                   [&](const std::string& s) { return skin::sameTextAscii(s, style); });
            };
            t.font.setBold(has("fsBold"));
            t.font.setItalic(has("fsItalic"));
            t.font.setUnderline(has("fsUnderline"));
            t.font.setStrikeOut(has("fsStrikeOut"));
        } else if (!ignoredProperty(t.cls, name)) {
            fail(n, p, "Property " + p.name + " does not exist");
        }
        t.fontChanged = true;
    }

    // The widget's type decides where the caption goes; windows set their title.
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

    void buildChild(const FormNode& node, QWidget* parent) {
        // built_ counts every node below the root across the whole recursion. With a limit of
        // 5000, the 5001st node throws before its widget is created.
        if (++built_ > kSkinMaxComponents)
            throw SkinBuildError("line " + std::to_string(node.line) + ": the window has more than " +
                                 std::to_string(kSkinMaxComponents) + " components");
        const Cls cls = classOf(node);
        auto* tabs = qobject_cast<QTabWidget*>(parent);
        // A tab sheet needs a page control as parent, and a page control accepts nothing else.
        // This rejects both a TTabSheet under a panel and a TButton directly inside a
        // TPageControl.
        if ((cls == Cls::TabSheet) != (tabs != nullptr))
            throw SkinBuildError("line " + std::to_string(node.line) + ": " + node.name +
                                 (cls == Cls::TabSheet
                                      ? " (TTabSheet) must stand in a TPageControl"
                                      : " cannot stand in a TPageControl: only TTabSheet can"));
        // A tab sheet is created without a parent; addTab below reparents it into the page
        // control.
        QWidget* widget = createSkinControl(cls, tabs ? nullptr : parent);
        widget->setObjectName(QString::fromStdString(node.name));
        if (cls == Cls::Form || cls == Cls::ConfigWindow)
            static_cast<SkinPanel*>(widget)->BevelOuter = SkinPanel::Bevel::None;
        // A label starts at its size hint, and applyAll may then resize it to its caption.
        if (cls == Cls::Label) widget->resize(widget->sizeHint());
        applyAll(node, cls, widget, false);
        if (tabs) {
            // The tab takes the caption kept in lvCaption, so the sheet's properties must be
            // applied before addTab.
            const int index = tabs->addTab(widget, widget->property("lvCaption").toString());
            if (widget->property("lvTabHidden").toBool()) tabs->setTabVisible(index, false);
        }
        // Children are built after the node's own properties. The JetButton and MyButton steps
        // below run only once all children exist.
        for (const auto& child : node.children) buildChild(child, widget);
        if (auto* jet = qobject_cast<TJetButton*>(widget)) jet->loaded();
        if (auto* button = qobject_cast<TMyButton*>(widget)) button->applyAutoSize();
    }

    static void finish(QWidget* container) {
        // Selects the page whose name matches lvActivePage, compared without regard to case. With
        // no match the current tab stays.
        for (auto* tabs : container->findChildren<QTabWidget*>()) {
            const QString active = tabs->property("lvActivePage").toString();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName().compare(active, Qt::CaseInsensitive) == 0)
                    tabs->setCurrentIndex(i);
        }
        // Hiding waits until the tree is complete, so a hidden widget still gets its children and
        // its place in the layout.
        for (auto* child : container->findChildren<QWidget*>())
            if (child->property("lvHidden").toBool()) child->hide();
        // The window is aligned before its descendants, so its directly aligned children already
        // have their sizes when their own children are placed.
        alignChildren(container);
        for (auto* child : container->findChildren<QWidget*>()) alignChildren(child);
    }

    TfmLVFormParent* window_ = nullptr;
    size_t built_ = 0;
};

} // namespace

// Places children with lvAlign 1 to 5 in one pass per kind: top, bottom, left, right, then client,
// each taking its strip of the free rectangle. In a 400 x 300 container, a top child 20 high gets
// (0,0,400,20) and a left child 100 wide gets (0,20,100,280). A client child then fills
// (100,20,300,280).
void alignChildren(QWidget* container) {
    QRect free = container->rect();
    // A QTabWidget lays out its own pages, so its children are left alone.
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
                // QRect::bottom() is top + height - 1, hence the +1: with a free bottom of 299 and
                // a child 20 high, the child starts at y 280 and free's bottom becomes 279.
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
                // free is not reduced here, so several client children all get the same rectangle
                // and overlap.
                child->setGeometry(free);
                break;
            }
        }
    }
}

std::unique_ptr<TfmLVFormParent> CreateFormFromTree(const skin::FormNode& root, QWidget* parent,
                                                    const SkinWindowFactory& makeWindow) {
    return Builder().build(root, parent, makeWindow);
}

std::unique_ptr<TfmLVFormParent> CreateFormFromText(std::string_view text, QWidget* parent,
                                                    const SkinWindowFactory& makeWindow) {
    // Parse errors are thrown by parseFormText before any widget exists.
    return CreateFormFromTree(skin::parseFormText(text), parent, makeWindow);
}

} // namespace lv::ui
