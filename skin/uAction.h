#pragma once

// The command bindings of a skin window: which control runs which command with which arguments.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lv {

// Command numbers an action may carry; any other number does nothing.
enum TActionKind : int32_t {
    akOpenUrl = 0,
    akShowWindow = 1,
    akNextPicture = 2,
    akPreviousPicture = 3,
    akPreviewSelectedFile = 4,
    akOpenSetting = 5,
    akCloseWindow = 6,
    akSetAsWallpaper = 9,
};

// The program's own name of a command, or "" for a number that is no command.
const char* actionKindName(int32_t kind);

struct TAction {
    int32_t Kind = 0;
    std::string Param1 = " ";
    std::string Param2 = " ";
    std::string Param3 = " ";
};

class TActionList {
  public:
    // Clears, then reads "N" and five lines per action (control, kind, three arguments).
    // Throws SkinError naming the line of the block (counted from 1) when the block is malformed.
    void LoadFromText(std::string_view actionText);
    // The first action bound to that control name, compared without regard to case; nullptr when none.
    const TAction* Find(std::string_view controlName) const;
    void Clear() { Items.clear(); }

    std::vector<std::pair<std::string, TAction>> Items; // control name, action; in file order
};

} // namespace lv
