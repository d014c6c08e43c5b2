/*
 * Starts a program directly through posix_spawnp, with stdin opened on /dev/null and, when asked,
 * stdout sent into a pipe that the parent drains before it waits for the exit status.
 * programInPath walks the PATH list on its own and checks each folder for an executable file of
 * that name.
 */
#include "platform/system/RunProgram.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lv {

std::optional<int> runProgram(const std::vector<std::string>& args, std::string* output) {
    if (args.empty()) return std::nullopt;
    std::vector<char*> argv;
    // The spawn interface takes non-const char pointers; argv points into args, which must not
    // change until the spawn returns.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the child; the dup2 action gives the child a
    // stdout without that flag.
    if (output && ::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        ::close(pipeFds[1]);
        // Output is drained before waitpid, so a child that fills the pipe buffer cannot block
        // while the parent waits for it.
        if (spawned == 0) {
            char buffer[4096];
            ssize_t n;
            // Loops until end of file or a real error; EINTR reads again.
            while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0) output->append(buffer, static_cast<size_t>(n));
        }
        ::close(pipeFds[0]);
    }
    if (spawned != 0) return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    // A child ended by a signal gives nothing rather than a status.
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

bool programInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty PATH entry means the current folder: ":/bin" first tries "./name".
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

} // namespace lv
