// libFuzzer target: the .lui skin reader, then every window made loadable and read as a form.

#include "FuzzSupport.h"
#include "platform/core/Errors.h"
#include "skin/FormText.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = lv::fuzz::writeInput("in.lui", data, size);
    lv::TLVForms skin;
    try {
        skin.LoadFromFile(file);
    } catch (const lv::Error&) {
        if (!skin.Forms.empty()) std::abort(); // a refused file leaves nothing half-read
        return 0;
    }
    const lv::PlaceholderValues values{"It's\r\n<Website>", "A'B", "http://x/'"};
    for (const auto& form : skin.Forms) {
        if (form->Text.empty()) std::abort();
        if (!skin.FindFormOrNull(form->Name)) std::abort();
        try {
            lv::skin::parseFormText(lv::ReplacePlaceholders(PrepareFormText(*form), values));
        } catch (const lv::skin::FormError&) {
        }
    }
    return 0;
}
