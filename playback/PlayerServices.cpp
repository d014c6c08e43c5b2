#include "playback/PlayerServices.h"

#include "platform/core/Random.h"

#include <chrono>
#include <filesystem>

namespace lv {

TPlayerServices SystemPlayerServices() {
    TPlayerServices services;
    services.Clock = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    services.Random = &lv::Random;
    services.FileExists = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    };
    services.Sound = std::make_unique<TSilentSound>();
    services.Reseed = &lv::Randomize;
    return services;
}

} // namespace lv
