#pragma once

// A skin (.lui): its windows, each a textual form description with the command bindings of its controls.

#include "skin/uAction.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class TLVForm {
  public:
    // Stores the description's lines; Name := the first line without its first seven characters
    // ("object "), up to the first ":". A description needs at least one line.
    void SetText(std::string_view descriptionText);

    std::string Name;
    std::vector<std::string> Text;
    TActionList Actions;
    std::string ActionText; // the block the actions were read from, kept for inspection
};

class TLVForms {
  public:
    // Larger skin files are refused before they are read.
    static constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;

    // Clears, then reads a whole skin file. Throws IoError when it cannot be read and SkinError
    // (naming the line) when it is malformed; on an error the collection is left empty.
    void LoadFromFile(const std::filesystem::path& path);
    void LoadFromBytes(std::span<const uint8_t> bytes);

    TLVForm& AddForm(std::string_view descriptionText, std::string_view actionText);
    // The first window of that name, compared without regard to case; throws lv::Error when the skin has
    // none.
    const TLVForm& FindForm(std::string_view name) const;
    const TLVForm* FindFormOrNull(std::string_view name) const;
    void Clear() { Forms.clear(); }

    std::vector<std::unique_ptr<TLVForm>> Forms; // in file order
};

// The description made loadable: its first line names the configuration window class, event bindings,
// frame style lines and the first visibility line are removed. Lines joined with CR LF, each ended by one.
std::string PrepareFormText(const TLVForm& form);

} // namespace lv
