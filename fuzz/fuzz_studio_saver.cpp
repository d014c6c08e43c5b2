// libFuzzer target: the single-project screensaver's unpacking, on a program file made of the fuzz
// bytes. Whatever the package and its project say, files land only inside the work folder, and
// nothing of them is left when the unpacked files go.

#include "FuzzSupport.h"
#include "studiosaver/StudioSaverPayload.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdlib.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path program = lv::fuzz::programInFreshBox(data, size);
    const fs::path box = program.parent_path();
    const fs::path work = box / "work";
    try {
        const lv::TStudioSaverFiles files(program, work);
        for (const auto& entry : fs::recursive_directory_iterator(box)) {
            const fs::path relative = entry.path().lexically_relative(box);
            if (entry.path() != program && *relative.begin() != "work") std::abort();
        }
    } catch (const std::exception&) {
    }
    // Gone again, whether it unpacked or refused.
    if (fs::exists(work)) std::abort();
    return 0;
}
