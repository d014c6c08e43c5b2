// libFuzzer target: the textual form reader on the fuzz bytes.

#include "skin/FormText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        lv::skin::parseFormText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const lv::skin::FormError&) {
    }
    return 0;
}
