// LVStudio /S as a process, offscreen, with a private settings folder: how it ends on the system's
// termination signals, how it treats a project whose sound is a device, and what it does without a
// private temporary folder.

#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "platform/system/WindowMessage.h"
#include "playback/ErrorLog.h"
#include "studio/FScrSvr.h"
#include "support/TestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace lv::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayerProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path stage = LV_STAGE_PATH; // the staged program folder
        program_ = stage / "LVStudio";
        fs::create_directories(settings());
        fs::create_directories(studio());
        fs::create_directories(runtime());
        fs::permissions(runtime(), fs::perms::owner_all);

        // One project whose sound is a device that never ends; nothing else in the catalog.
        TProject project;
        project.LoadFromFile(stage / "files" / "Sea Coast.lvp");
        project.Sound = "/dev/zero";
        project.SaveToFile(project_);
        TConfig config(settings() / "Lumivale.ini");
        config.AddToCatalog(project_.string());
        config.WriteRun(project_.string());
        config.WriteRandom(false);
        config.WritePath(studio().string() + "/");
        config.WriteAutoWallpaper(true); // the close writes LVWallpaper.bmp: proof that it ran

        env_["LUMIVALE_WINDIR"] = settings().string();
        env_["XDG_RUNTIME_DIR"] = runtime().string();
        env_["QT_QPA_PLATFORM"] = "offscreen";
        env_["SDL_AUDIODRIVER"] = "dummy";
        env_.erase("XDG_CURRENT_DESKTOP");
        env_.erase("LUMIVALE_WALLPAPER_COMMAND");
    }

    fs::path settings() const { return dir_ / "settings"; }
    fs::path studio() const { return dir_ / "studio"; }
    fs::path runtime() const { return dir_ / "runtime"; }

    pid_t start(std::string mode = "/S") {
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            if (!env_.count(name) && !removed(name)) variables.push_back(entry);
        }
        for (const auto& [name, value] : env_) variables.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string path = program_.string();
        char* argv[] = {path.data(), mode.data(), nullptr};
        const std::string errPath = (dir_ / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    bool removed(const std::string& name) const {
        return name == "XDG_CURRENT_DESKTOP" || name == "LUMIVALE_WALLPAPER_COMMAND" ||
               (name == "XDG_RUNTIME_DIR" && !env_.count(name));
    }

    // The exit status once the process ends within the limit; -1 (and the process killed) otherwise.
    static int waitFor(pid_t pid, std::chrono::milliseconds limit,
                       std::chrono::milliseconds* took = nullptr) {
        const auto begin = Clock::now();
        for (;;) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                if (took) *took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() - begin > limit) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Waits until the player has loaded its project: the refused sound is then in the error log.
    bool waitForErrorLog(pid_t pid) {
        const fs::path log = studio() / std::string(kErrorLogName);
        for (int i = 0; i < 3000; ++i) {
            if (slurp(log).find("not a regular file") != std::string::npos) return true;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempDir dir_;
    fs::path program_;
    fs::path project_ = dir_ / "Device Sound.lvp";
    std::map<std::string, std::string> env_;
};

// A termination signal closes the player as a key would: the exit status is 0, the close wrote its
// wallpaper, and the sound device was refused with a line in the error log instead of being read.
TEST_F(PlayerProcess, EndsOnTerminationSignalsWithANormalClose) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(studio() / "LVWallpaper.bmp");
        fs::remove(studio() / std::string(kErrorLogName));
        const pid_t pid = start();
        ASSERT_TRUE(waitForErrorLog(pid)) << slurp(dir_ / "stderr");
        EXPECT_EQ(slurp(studio() / std::string(kErrorLogName)),
                  errorLogLine('5', project_.string(), "Sound not played (not a regular file): /dev/zero"));
        ::kill(pid, signal);
        std::chrono::milliseconds took{};
        // Loosely bounded: the sanitizer build on a shared machine is slow; speed is not measured here.
        EXPECT_EQ(waitFor(pid, std::chrono::seconds(10), &took), 0) << slurp(dir_ / "stderr");
        std::cout << "[          ] ended " << took.count() << " ms after " << strsignal(signal) << '\n';
        EXPECT_TRUE(fs::exists(studio() / "LVWallpaper.bmp"));
    }
}

// The configuration dialog ends on a termination signal too, once it is up (it then answers on its socket).
TEST_F(PlayerProcess, ConfigurationEndsOnTerminationSignals) {
    const pid_t pid = start("/C");
    const ScopedEnv sameRuntime("XDG_RUNTIME_DIR", runtime().string());
    bool up = false;
    for (int i = 0; i < 3000 && !up; ++i) {
        up = PostWindowMessage(kPlayerWindowTitle, {0, 0, 0}); // a message the dialog ignores
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(up) << slurp(dir_ / "stderr");
    ::kill(pid, SIGTERM);
    EXPECT_EQ(waitFor(pid, std::chrono::seconds(10)), 0) << slurp(dir_ / "stderr");
}

// Without XDG_RUNTIME_DIR, another user's folder at the /tmp name is refused and a fresh private
// folder serves instead (gone after the player); when no folder at all can be made, the player says
// why and fails instead of ending quietly.
TEST_F(PlayerProcess, PlantedTemporaryFolderIsAvoidedAndAMissingOneIsAnError) {
    const fs::path tmp = dir_ / "tmp";
    fs::create_directories(tmp / "elsewhere");
    const fs::path planted = tmp / ("lumivale-" + std::to_string(::getuid()));
    fs::create_directory_symlink(tmp / "elsewhere", planted);
    env_.erase("XDG_RUNTIME_DIR");
    env_["TMPDIR"] = tmp.string();
    pid_t pid = start();
    ASSERT_TRUE(waitForErrorLog(pid)) << slurp(dir_ / "stderr");
    ::kill(pid, SIGTERM);
    EXPECT_EQ(waitFor(pid, std::chrono::seconds(10)), 0);
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));
    for (const auto& entry : fs::directory_iterator(tmp)) // Qt may keep a runtime folder of its own here
        EXPECT_EQ(entry.path().filename().string().rfind(planted.filename().string() + "-", 0),
                  std::string::npos)
            << "the fallback outlived the player: " << entry.path();

    env_["TMPDIR"] = (dir_ / "missing" / "tmp").string();
    pid = start();
    EXPECT_EQ(waitFor(pid, std::chrono::seconds(20)), 1);
    EXPECT_NE(slurp(dir_ / "stderr").find("LVStudio: Cannot make a private temporary folder"),
              std::string::npos)
        << slurp(dir_ / "stderr");
}

} // namespace
} // namespace lv::test
