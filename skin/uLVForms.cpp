/*
 * Reads a skin file of windows stored as count-prefixed line blocks and keeps each window's
 * description lines and parsed actions. LoadFromBytes walks the blocks with countAt, joins each
 * block's lines and passes them to AddForm. PrepareFormText later rewrites a stored description
 * for loading.
 */
#include "skin/uLVForms.h"

#include "platform/core/AsciiText.h"
#include "platform/core/FileIo.h"
#include "skin/SkinError.h"
#include "skin/TextLines.h"

namespace lv {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool startsWithUpper(std::string_view line, std::string_view upperPrefix) {
    if (line.size() < upperPrefix.size()) return false;
    for (size_t i = 0; i < upperPrefix.size(); ++i)
        if (asciiUpper(line[i]) != upperPrefix[i]) return false;
    return true;
}

// "OnClick = FormShow" is an event binding; "Options" and "OnlyText" are not.
bool isEventBinding(std::string_view line) {
    if (!line.starts_with("On")) return false;
    return line.size() < 3 || !(line[2] >= 'a' && line[2] <= 'z');
}

// Reads one count line of the skin file at position p (0-based); line numbers in errors count from 1.
int32_t countAt(const std::vector<std::string_view>& lines, size_t p, const char* what) {
    // Besides parsing, this guarantees that count lines follow index p, so the caller can slice
    // lines[p + 1, p + 1 + count) without further checks.
    if (p >= lines.size())
        throw SkinError(static_cast<int>(p + 1),
                        std::string("the file ends where the ") + what + " should be");
    const auto count = skin::parseCount(lines[p]);
    if (!count)
        throw SkinError(static_cast<int>(p + 1), "'" + std::string(lines[p]) + "' is not a valid " + what);
    if (*count < 0) throw SkinError(static_cast<int>(p + 1), std::string("negative ") + what);
    if (static_cast<size_t>(*count) > lines.size() - p - 1)
        throw SkinError(static_cast<int>(p + 1), std::string("the ") + what + " " + std::to_string(*count) +
                                                     " is larger than the lines that follow");
    return *count;
}

} // namespace

void TLVForm::SetText(std::string_view descriptionText) {
    const auto lines = skin::splitLines(descriptionText);
    if (lines.empty()) throw Error("A skin window description has no lines");
    Text.assign(lines.begin(), lines.end());
    // For example, "object fmMain: TfmMain" gives "fmMain: TfmMain" and then "fmMain". With no ':'
    // the whole rest is kept, and a first line of seven characters or fewer gives an empty name.
    std::string_view name = Text[0].size() > 7 ? std::string_view(Text[0]).substr(7) : std::string_view();
    name = name.substr(0, name.find(':'));
    Name = std::string(trimmed(name));
}

void TLVForms::LoadFromFile(const std::filesystem::path& path) {
    Clear();
    const auto bytes = readFile(path, kMaxFileBytes);
    LoadFromBytes(bytes);
}

void TLVForms::LoadFromBytes(std::span<const uint8_t> bytes) {
    Clear();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a byte-order mark some editors add
    const auto lines = skin::splitLines(text);
    try {
        const int32_t windows = countAt(lines, 0, "window count");
        // Each window is laid out as a description count and its lines, an action count and its
        // lines, then a designer count and its lines. p is the index of the previous window's last
        // line, so the first description count sits at index 1, right after the window count.
        size_t p = 0;
        for (int32_t w = 0; w < windows; ++w) {
            const size_t descriptionAt = p + 1;
            const int32_t d = countAt(lines, descriptionAt, "description line count");
            // A single empty line would join to empty text and fail in SetText without a line
            // number, so it is refused here with one.
            if (d == 0 || (d == 1 && lines[descriptionAt + 1].empty()))
                throw SkinError(static_cast<int>(descriptionAt + 1), "a window description has no lines");
            std::vector<std::string> description(lines.begin() + descriptionAt + 1,
                                                 lines.begin() + descriptionAt + 1 + d);
            const size_t actionsAt = descriptionAt + 1 + d;
            const int32_t a = countAt(lines, actionsAt, "action line count");
            std::vector<std::string> actions;
            actions.reserve(static_cast<size_t>(a));
            for (size_t i = actionsAt + 1; i < actionsAt + 1 + a; ++i)
                actions.emplace_back(lines[i].empty() ? std::string_view(" ") : lines[i]);
            const size_t designerAt = actionsAt + 1 + a;
            const int32_t k = countAt(lines, designerAt, "designer line count");
            p = designerAt + k;
            try {
                AddForm(skin::joinLines(description), skin::joinLines(actions));
            } catch (const SkinError& e) {
                throw SkinError(static_cast<int>(actionsAt + 1 + e.line()), e.message());
            }
        }
    } catch (...) {
        // Any failure, of any type, leaves the collection empty rather than partly filled.
        Clear();
        throw;
    }
}

TLVForm& TLVForms::AddForm(std::string_view descriptionText, std::string_view actionText) {
    auto form = std::make_unique<TLVForm>();
    // Actions are parsed first, so a bad action block throws before SetText runs and no window is
    // added.
    form->Actions.LoadFromText(actionText);
    form->ActionText = std::string(actionText);
    form->SetText(descriptionText);
    Forms.push_back(std::move(form));
    return *Forms.back();
}

const TLVForm* TLVForms::FindFormOrNull(std::string_view name) const {
    for (const auto& form : Forms)
        if (skin::sameTextAscii(form->Name, name)) return form.get();
    return nullptr;
}

const TLVForm& TLVForms::FindForm(std::string_view name) const {
    if (const TLVForm* form = FindFormOrNull(name)) return *form;
    throw Error("The skin has no window named \"" + std::string(name) + "\"");
}

std::string PrepareFormText(const TLVForm& form) {
    std::vector<std::string_view> kept;
    kept.reserve(form.Text.size());
    // The description's own first line is dropped and replaced by this one, which is why the loop
    // starts at index 1.
    const std::string first = "object " + form.Name + ": TfmLVConfigWindow";
    bool visibleRemoved = false;
    for (size_t i = 1; i < form.Text.size(); ++i) {
        // The tests use the trimmed line, but the kept line keeps its indentation.
        const std::string_view line = trimmed(form.Text[i]);
        if (isEventBinding(line)) continue;
        if (startsWithUpper(line, "BORDERICONS") || startsWithUpper(line, "BORDERSTYLE") ||
            startsWithUpper(line, "FORMSTYLE"))
            continue;
        // Only the first line beginning with VISIBLE, in any case, is dropped; later ones are
        // kept.
        if (!visibleRemoved && startsWithUpper(line, "VISIBLE")) {
            visibleRemoved = true;
            continue;
        }
        kept.push_back(form.Text[i]);
    }
    std::string text = first + "\r\n";
    for (const auto line : kept) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace lv
