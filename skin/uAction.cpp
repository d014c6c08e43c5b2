/*
 * Names the command numbers and reads an action block into TActionList, whose Items are then
 * searched by control name. A block is a count line followed by five-line records; an empty block
 * yields an empty list and needs no count.
 */
#include "skin/uAction.h"

#include "skin/SkinError.h"
#include "skin/TextLines.h"

namespace lv {

const char* actionKindName(int32_t kind) {
    switch (kind) {
    case akOpenUrl:
        return "Open URL";
    case akShowWindow:
        return "Show window";
    case akNextPicture:
        return "Next picture";
    case akPreviousPicture:
        return "Previous picture";
    case akPreviewSelectedFile:
        return "Preview selected file";
    case akOpenSetting:
        return "Open setting";
    case akCloseWindow:
        return "Close window";
    case akSetAsWallpaper:
        return "Set as a Wallpaper";
    // Numbers 7 and 8, and any number outside the enum, have no name.
    default:
        return "";
    }
}

void TActionList::LoadFromText(std::string_view actionText) {
    Clear();
    const auto lines = skin::splitLines(actionText);
    if (lines.empty()) return;
    const auto count = skin::parseCount(lines[0]);
    if (!count || *count < 0)
        throw SkinError(1, "'" + std::string(lines[0]) + "' is not a valid action count");
    // The count is checked against the lines present before anything is made for it.
    const size_t needed = 1 + static_cast<size_t>(*count) * 5;
    if (needed > lines.size())
        throw SkinError(static_cast<int>(lines.size()),
                        std::to_string(*count) + " actions need " + std::to_string(needed) +
                            " lines, the block has " + std::to_string(lines.size()));
    Items.reserve(static_cast<size_t>(*count));
    for (size_t i = 0; i < static_cast<size_t>(*count); ++i) {
        const size_t first = 1 + i * 5;
        // Record i occupies lines first to first + 4: control name, kind, then the three
        // parameters. Errors name the 1-based line, so the kind at index first + 1 is reported as
        // line first + 2.
        const auto kind = skin::parseCount(lines[first + 1]);
        if (!kind)
            throw SkinError(static_cast<int>(first + 2),
                            "'" + std::string(lines[first + 1]) + "' is not a valid command number");
        TAction action;
        action.Kind = *kind;
        action.Param1 = std::string(lines[first + 2]);
        action.Param2 = std::string(lines[first + 3]);
        action.Param3 = std::string(lines[first + 4]);
        Items.emplace_back(std::string(lines[first]), std::move(action));
    }
}

const TAction* TActionList::Find(std::string_view controlName) const {
    // The returned pointer points into Items and lasts only until Items next changes, for example
    // through LoadFromText or Clear.
    for (const auto& [name, action] : Items)
        if (skin::sameTextAscii(name, controlName)) return &action;
    return nullptr;
}

} // namespace lv
