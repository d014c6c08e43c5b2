#pragma once

// The classes a skin window may use, the stored properties that change nothing here, and the Qt
// control each class becomes.

#include <QWidget>
#include <optional>
#include <string_view>

namespace lv::ui {

enum class SkinClass {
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

// The class of a name, compared without regard to case; nothing for a class outside the list.
std::optional<SkinClass> skinClassOf(std::string_view className);

// Whether a property (lower-case name) is one the class stores without an effect here.
bool ignoredProperty(SkinClass cls, std::string_view lowerName);

// A new control of the class; tab sheets and page controls are joined by the builder.
QWidget* createSkinControl(SkinClass cls, QWidget* parent);

} // namespace lv::ui
