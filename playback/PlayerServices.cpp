/*
 * Builds the player's service table from system facilities: a monotonic clock in microseconds, the
 * library's random functions, a regular-file check and a silent sound output, which the second
 * overload replaces. EffectSound adapts EffectPlayer to TSoundOutput.
 */
#include "playback/PlayerServices.h"

#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/sound/Sound.h"

#include <chrono>
#include <filesystem>

namespace lv {

TPlayerServices SystemPlayerServices() {
    TPlayerServices services;
    // steady_clock does not jump when the wall clock is changed, so spans measured with it stay
    // valid.
    services.Clock = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    services.Random = &lv::Random;
    services.FileExists = [](const std::string& path) {
        // The error_code overload makes an unreadable path report false instead of throwing.
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    };
    services.Sound = std::make_unique<TSilentSound>();
    services.Reseed = &lv::Randomize;
    return services;
}

TPlayerServices SystemPlayerServices(std::unique_ptr<TSoundOutput> sound) {
    // Starts from the defaults and replaces only the sound output.
    TPlayerServices services = SystemPlayerServices();
    services.Sound = std::move(sound);
    return services;
}

namespace {

class EffectSound : public TSoundOutput {
  public:
    void Play(const std::string& file) override {
        // A failed play with no refusal text is ignored; a refusal becomes lv::Error.
        if (!player_.play(file, true) && !player_.refusal().empty()) throw Error(player_.refusal());
    }
    void Stop() override { player_.stop(); }

  private:
    EffectPlayer player_;
};

} // namespace

std::unique_ptr<TSoundOutput> MakeEffectSound() {
    return std::make_unique<EffectSound>();
}

} // namespace lv
