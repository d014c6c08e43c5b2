/*
 * Adds the `config` command group, which reads and writes the player settings through lv::TConfig.
 * Each of get, set and unset takes a KEY that configKey resolves against lv::configKeys(), and an
 * unknown name becomes a UsageError that lists every known one; list walks the same key table. The
 * argument strings live in shared_ptr objects captured by the callbacks, because CLI11 writes into
 * them while parsing and the callbacks run later, after addConfigCommand has returned. set checks
 * the value with lv::checkSettingValue before writing, so a rejected value is never written.
 */
#include "formats/uConfig.h"
#include "platform/core/Errors.h"
#include "tools/lvtool/Commands.h"

#include <iostream>
#include <memory>

namespace lvtool {
namespace {

// Looks the name up, and otherwise throws a UsageError whose list joins every key name with ", ",
// for example "(known: A, B, C)".
const lv::ConfigKey& configKey(const std::string& name) {
    if (const lv::ConfigKey* key = lv::findConfigKey(name)) return *key;
    std::string known;
    for (const lv::ConfigKey& key : lv::configKeys())
        known += (known.empty() ? "" : ", ") + std::string(key.name);
    throw UsageError("unknown setting '" + name + "' (known: " + known + ")");
}

// A sub-command with one KEY argument.
CLI::App* addKeyCommand(CLI::App& config, const char* name, const char* help,
                        std::shared_ptr<std::string>& key) {
    // The string is created here and handed back through key, so that the caller's callback can
    // capture the shared_ptr and keep alive the string the option writes into.
    auto* command = config.add_subcommand(name, help);
    key = std::make_shared<std::string>();
    command->add_option("key", *key, "a CONFIG key, e.g. DURATION or \"TRANSITION EFFECT\"")->required();
    return command;
}

// The key is resolved before the value is checked, so an unknown key is reported even when the
// value is also bad.
void setSetting(const std::string& name, const std::string& value) {
    const lv::ConfigKey& key = configKey(name);
    try {
        lv::checkSettingValue(key, value);
    } catch (const lv::Error& e) {
        // A rejected value becomes a UsageError, so it prints as one line with exit status 2
        // rather than as a failure of the tool.
        throw UsageError(e.what());
    }
    lv::TConfig settings;
    settings.WriteSetting(key, value);
}

} // namespace

void addConfigCommand(CLI::App& app) {
    auto* config = app.add_subcommand("config", "Read and write the player settings in Lumivale.ini "
                                                "($LUMIVALE_WINDIR)");
    // Exactly one of list, get, set or unset must follow `config`.
    config->require_subcommand(1);

    config->add_subcommand("list", "Every setting as KEY=VALUE, with (default) where the file has none")
        ->callback([] {
            // Reads the settings once; each key then prints its effective value, tagged
            // "(default)" when IsSettingStored says the file has no entry for it.
            const lv::TConfig settings;
            for (const lv::ConfigKey& key : lv::configKeys())
                std::cout << key.name << '=' << settings.ReadSetting(key)
                          << (settings.IsSettingStored(key) ? "" : " (default)") << '\n';
        });

    std::shared_ptr<std::string> getKey;
    addKeyCommand(*config, "get", "Print a setting as the player reads it, default included", getKey)
        ->callback([getKey] { std::cout << lv::TConfig().ReadSetting(configKey(*getKey)) << '\n'; });

    std::shared_ptr<std::string> setKey;
    auto* set = addKeyCommand(*config, "set",
                              "Write a setting: booleans 1 or 0, DURATION 10..999, ZOOMDURATION 1..4, SPEED "
                              "a speed of the player's table, FRAMERATE 0..1000; RUN becomes a full path",
                              setKey);
    // Shared for the same reason as the key: the option fills it during parsing and the set
    // callback reads it afterwards.
    auto value = std::make_shared<std::string>();
    set->add_option("value", *value, "the new value")->required();
    set->callback([setKey, value] { setSetting(*setKey, *value); });

    std::shared_ptr<std::string> unsetKey;
    addKeyCommand(*config, "unset", "Remove a setting, so that its default applies again", unsetKey)
        ->callback([unsetKey] {
            // The key is resolved first, so removing an unknown name fails as a usage error
            // instead of reaching RemoveSetting.
            const lv::ConfigKey& key = configKey(*unsetKey);
            lv::TConfig().RemoveSetting(key);
        });
}

} // namespace lvtool
