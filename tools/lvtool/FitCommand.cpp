/*
 * Adds `fit`, which loads a .lvp, resizes its picture, mask and wave values to WxH with
 * lv::FitProject and saves the result to another .lvp. The size and the output extension are
 * checked before the input is read, so bad arguments fail without loading anything.
 */
#include "engine/uResizer.h"
#include "formats/uLVProject.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/SizeArgument.h"

#include <memory>
#include <string>
#include <string_view>

namespace lvtool {

void addFitCommand(CLI::App& app) {
    auto* command = app.add_subcommand("fit", "Fit a project (picture, mask, wave values) to a size");
    auto file = std::make_shared<std::string>();
    auto size = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    // Without the flag the project is fitted to exactly WxH; with it, proportions are kept inside
    // WxH.
    auto proportional = std::make_shared<bool>(false);
    command->add_option("file", *file, "the .lvp file")->required();
    command->add_option("size", *size, "WxH, e.g. 1024x768")->required();
    command->add_option("output", *output, "OUT.lvp")->required();
    command->add_flag("--proportional", *proportional, "keep the picture's proportions inside WxH");
    command->callback([file, size, output, proportional] {
        const lv::PictureSize target = parseSizeArgument(*size);
        requireExtension(*output, ".lvp");
        lv::TProject project;
        aboutFile(*file, [&] { project.LoadFromFile(*file); });
        // The fit changes the loaded project in place, which is then saved as a whole.
        lv::FitProject(*proportional, project, target.width, target.height);
        project.SaveToFile(*output);
    });
}

} // namespace lvtool
