/*
 * Parses option values as whole decimal numbers, checks an output file's extension, and turns an
 * lv::Error raised while handling a file into an IoError that names the file. Faults in the user's
 * input are raised as UsageError.
 */
#include "tools/lvtool/Arguments.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Errors.h"
#include "tools/lvtool/Commands.h"

#include <charconv>

namespace lvtool {

int64_t wholeNumber(std::string_view text, std::string_view option, int64_t min, int64_t max) {
    int64_t value = 0;
    // Empty text, a leading '+' or space, trailing characters as in "12x", an overflow such as
    // twenty nines, or a value outside [min, max] all give the same message.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max)
        throw UsageError(std::string(option) + ": a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    return value;
}

uint64_t unsignedNumber(std::string_view text, std::string_view option) {
    uint64_t value = 0;
    // For an unsigned type, from_chars refuses a minus sign, so "-1" fails here.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(option) + ": a whole number from 0 to " + std::to_string(UINT64_MAX));
    return value;
}

void requireExtension(const std::filesystem::path& output, std::string_view extension) {
    if (!lv::equalsIgnoringAsciiCase(output.extension().string(), extension))
        throw UsageError(output.string() + ": the output must end in " + std::string(extension));
}

// Must be called from within a catch handler, since a bare throw; with no active exception ends
// the program. An IoError already names a file and passes through unchanged, other lv::Errors are
// rethrown with the path attached, and any other exception propagates untouched.
void rethrowAboutFile(const std::filesystem::path& path) {
    try {
        throw;
    } catch (const lv::IoError&) {
        throw;
    } catch (const lv::Error& e) {
        throw lv::IoError(path.string(), e.what());
    }
}

} // namespace lvtool
