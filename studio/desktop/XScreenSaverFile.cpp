#include "studio/desktop/XScreenSaverFile.h"

#include <optional>
#include <vector>

namespace lv {
namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool continues(const std::string& line) {
    // An odd number of trailing backslashes joins the next line to this one.
    size_t backslashes = 0;
    for (auto it = line.rbegin(); it != line.rend() && *it == '\\'; ++it) ++backslashes;
    return backslashes % 2 == 1;
}

std::string trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool isResource(const std::string& line, std::string_view name) {
    const std::string trimmed = trim(line);
    return trimmed.size() > name.size() && trimmed.compare(0, name.size(), name) == 0 &&
           trim(trimmed.substr(name.size())).starts_with(':');
}

// The list's entries: the record's text after "programs:", with the continuations removed, split at
// the "\n" escapes that end each entry.
std::vector<std::string> programEntries(const std::vector<std::string>& record) {
    std::string joined;
    for (size_t i = 0; i < record.size(); ++i) {
        std::string line = record[i];
        if (i == 0) line = line.substr(line.find(':') + 1);
        if (continues(line)) line.pop_back();
        joined += line;
    }
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        const size_t end = joined.find("\\n", start);
        const std::string entry = trim(joined.substr(start, end == std::string::npos ? end : end - start));
        if (!entry.empty()) entries.push_back(entry);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return entries;
}

std::vector<std::string> programsRecord(const std::vector<std::string>& entries) {
    std::vector<std::string> record{"programs:\t\t\t\t\t\t\t\t      \\"};
    for (const std::string& entry : entries) record.push_back("  " + entry + "\t\\n\\");
    record.back().pop_back(); // the last entry ends the record
    return record;
}

// "  -  GL:  \"Label\"  command": the label is the first double-quoted text.
std::optional<std::string> entryLabel(const std::string& entry) {
    const size_t open = entry.find('"');
    if (open == std::string::npos) return std::nullopt;
    const size_t close = entry.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return entry.substr(open + 1, close - open - 1);
}

// Changes only the lines that must change: our entry's own line, or the list's last line (which then
// continues) and a new line after it. False when the list is laid out otherwise (our entry shares a
// line with another); the caller then writes the list anew.
bool editRecordInPlace(std::vector<std::string>& lines, size_t first, size_t count, std::string_view label,
                       const std::string& ours, bool added) {
    std::string quoted(1, '"'); // built by appends: GCC 12's -Wrestrict misreads "\"" + string
    quoted.append(label).push_back('"');
    if (!added) {
        for (size_t i = first + 1; i < first + count; ++i) {
            std::string& line = lines[i];
            if (line.find(quoted) == std::string::npos) continue;
            std::string body = line;
            const bool more = continues(body);
            if (more) body.pop_back();
            const std::string trimmed = trim(body);
            const bool endsEntry = trimmed.ends_with("\\n");
            const std::string entry = endsEntry ? trimmed.substr(0, trimmed.size() - 2) : trimmed;
            if (entry.find("\\n") != std::string::npos) return false; // more than one entry here
            line = "  " + ours + (endsEntry ? "\t\\n" : "") + (more ? "\\" : "");
            return true;
        }
        return false;
    }
    // The record's last line ends the last entry with "\n" (or not at all): it now continues.
    std::string& last = lines[first + count - 1];
    if (count == 1 && trim(last.substr(last.find(':') + 1)).empty()) {
        last = "programs:\t\t\t\t\t\t\t\t      \\"; // an empty list
    } else if (trim(last).ends_with("\\n")) {
        last += "\\";
    } else {
        last += "\\n\\";
    }
    lines.insert(lines.begin() + static_cast<ptrdiff_t>(first + count), "  " + ours + "\t\\n");
    return true;
}

void setResource(std::vector<std::string>& lines, std::string_view name, const std::string& value) {
    for (std::string& existing : lines)
        if (isResource(existing, name) && !continues(existing)) {
            // The value changes; the name and the spacing after its colon stay as the user has them.
            const size_t colon = existing.find(':');
            const size_t start = existing.find_first_not_of(" \t", colon + 1);
            existing = existing.substr(0, start == std::string::npos ? existing.size() : start) + value;
            return;
        }
    lines.push_back(std::string(name) + ":\t\t" + value);
}

} // namespace

std::string selectInXScreenSaverFile(std::string_view file, std::string_view label,
                                     std::string_view command) {
    const bool finalNewline = file.empty() || file.back() == '\n';
    std::vector<std::string> lines = splitLines(file);
    const std::string ours = "\"" + std::string(label) + "\"  " + std::string(command);

    // The programs record, if there is one: its first line and how many lines it spans.
    size_t first = lines.size(), count = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (isResource(lines[i], "programs")) {
            first = i;
            count = 1;
            while (first + count < lines.size() && continues(lines[first + count - 1])) ++count;
            break;
        }
    std::vector<std::string> entries;
    if (count > 0)
        entries =
            programEntries(std::vector<std::string>(lines.begin() + static_cast<ptrdiff_t>(first),
                                                    lines.begin() + static_cast<ptrdiff_t>(first + count)));
    size_t selected = entries.size();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entryLabel(entries[i]) == std::string(label)) {
            selected = i;
            break;
        }
    const bool added = selected == entries.size();
    if (added)
        entries.push_back(ours);
    else
        entries[selected] = ours;

    if (count == 0) {
        const std::vector<std::string> record = programsRecord(entries);
        lines.insert(lines.end(), record.begin(), record.end());
    } else if (!editRecordInPlace(lines, first, count, label, ours, added)) {
        const std::vector<std::string> record = programsRecord(entries);
        lines.erase(lines.begin() + static_cast<ptrdiff_t>(first),
                    lines.begin() + static_cast<ptrdiff_t>(first + count));
        lines.insert(lines.begin() + static_cast<ptrdiff_t>(first), record.begin(), record.end());
    }
    setResource(lines, "mode", "one");
    setResource(lines, "selected", std::to_string(selected));

    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || finalNewline) out += '\n';
    }
    return out;
}

} // namespace lv
