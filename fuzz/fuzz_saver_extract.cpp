// libFuzzer target: the saver runtime's payload extraction on a program file made of the fuzz bytes.
// Whatever the payload says, every file lands inside the work folder.

#include "FuzzSupport.h"
#include "formats/uCreatorProject.h"
#include "saver/SaverFiles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path program = lv::fuzz::programInFreshBox(data, size);
    const fs::path box = program.parent_path();
    const fs::path work = box / "work";
    fs::create_directories(work);
    // The program's own check comes first; it must never read past the file either.
    lv::SaverPayloadIntact(program);
    lv::TLVCProject project;
    lv::ExtractSaverFiles(project, program, work / "");
    // Only the work folder and the program may be in the box.
    for (const auto& entry : fs::directory_iterator(box))
        if (entry.path() != work && entry.path() != program) std::abort();
    // Resolved, not compared as text: "work/.." and "work/." name folders outside the work folder.
    const fs::path realWork = fs::canonical(work);
    auto inside = [&](const std::string& file) {
        return file.empty() || fs::weakly_canonical(file).parent_path() == realWork;
    };
    for (const std::string& file : project.FileList.Files)
        if (!inside(file)) std::abort();
    if (!inside(project.Setting.PreviewFile)) std::abort();
    lv::DeleteSaverFiles(work / "");
    return 0;
}
