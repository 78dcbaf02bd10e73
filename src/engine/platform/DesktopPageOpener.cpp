/*
 * Starts one child process per address and keeps its pid in children until Reap has collected it.
 * Reaping happens around each launch and on destruction, without blocking.
 */
#include "engine/platform/DesktopPageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

void DesktopPageOpener::Open(const std::string& address) {
    Reap();
    if (address.empty()) {
        Log::Warning("Pages: asked to open an empty address; ignored");
        return;
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself, so strerror takes rc and
    // not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("Pages: cannot start %s for %s (%s)", program.c_str(), address.c_str(), strerror(rc));
        return;
    }
    launched++;
    children.push_back(int(pid));
    Reap();
}

// Collects finished openers without waiting, so none linger as zombies.
void DesktopPageOpener::Reap() {
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        // Zero means still running. The last pid fills a freed place, so i stays put to check it
        // next.
        if (waitpid(pid_t(children[i]), &status, WNOHANG) != 0) {
            children[i] = children.back();
            children.pop_back();
        } else {
            i++;
        }
    }
}

DesktopPageOpener::~DesktopPageOpener() { Reap(); }
