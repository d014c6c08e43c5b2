#pragma once

// Builds a skin window from its textual form description: the classes a skin may use become their
// Qt counterparts and our own skin controls, with the properties skins store.

#include "platform/core/Errors.h"
#include "skin/FormText.h"
#include "ui/skin/FLVFormParent.h"

#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace lv::ui {

// A description the builder cannot take; the message names the line, the component and the property.
class SkinBuildError : public Error {
  public:
    using Error::Error;
};

// Limits for hostile descriptions: positions and sizes are clamped to these.
inline constexpr int kSkinMaxSide = 4096;
inline constexpr int kSkinMaxPosition = 16384;
// A window with more components than this is refused (real windows hold a few dozen).
inline constexpr size_t kSkinMaxComponents = 5000;

// Reads the text (lv::skin::FormError on malformed text) and builds the window (SkinBuildError for a
// class outside the list, a property its class does not have, or a value of the wrong kind).
// The window is made by makeWindow when given (a program's own window class), else a plain
// TfmLVFormParent.
using SkinWindowFactory = std::function<std::unique_ptr<TfmLVFormParent>(QWidget* parent)>;
std::unique_ptr<TfmLVFormParent> CreateFormFromText(std::string_view text, QWidget* parent = nullptr,
                                                    const SkinWindowFactory& makeWindow = {});
std::unique_ptr<TfmLVFormParent> CreateFormFromTree(const skin::FormNode& root, QWidget* parent = nullptr,
                                                    const SkinWindowFactory& makeWindow = {});

// Re-lays out the children of a container that carry an Align value (top, bottom, left, right, client).
void alignChildren(QWidget* container);

} // namespace lv::ui
