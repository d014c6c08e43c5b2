#pragma once

// The window class every skin window is built as.

#include "ui/skin/FLVFormParent.h"

#include <cstdint>

namespace lv::ui {

class TfmLVCOnfigWindow : public TfmLVFormParent {
  public:
    using TfmLVFormParent::TfmLVFormParent;

    int32_t CurrentIndex = 0;
};

} // namespace lv::ui
