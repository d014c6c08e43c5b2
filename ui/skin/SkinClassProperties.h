#pragma once

// The properties particular to each skin class: pictures, states and looks of the controls.

#include "skin/FormText.h"
#include "ui/skin/SkinClasses.h"

#include <QWidget>
#include <string>

namespace lv::ui {

// Applies a property of the control's own class (name in lower case); false when the class has no
// such property of its own. Throws SkinBuildError for a value the property cannot take.
bool applyClassProperty(SkinClass cls, QWidget* w, const skin::FormNode& n, const skin::FormProperty& p,
                        const std::string& name);

} // namespace lv::ui
