#pragma once

// Reading option values and naming the file an error belongs to.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lvtool {

// A whole decimal number from min to max; throws UsageError "OPTION: a whole number from MIN to MAX".
int64_t wholeNumber(std::string_view text, std::string_view option, int64_t min, int64_t max);
uint64_t unsignedNumber(std::string_view text, std::string_view option);

// Refuses (UsageError) an output file whose extension is not `extension` in any letter case.
void requireExtension(const std::filesystem::path& output, std::string_view extension);

// Runs work; an lv::Error that does not name a file is reported as one of path.
template <typename Work>
auto aboutFile(const std::filesystem::path& path, Work&& work) -> decltype(work());

[[noreturn]] void rethrowAboutFile(const std::filesystem::path& path);

template <typename Work>
auto aboutFile(const std::filesystem::path& path, Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        rethrowAboutFile(path);
    }
}

} // namespace lvtool
