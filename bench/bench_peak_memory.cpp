// Runs a program and prints the peak resident memory of that process alone, read from its VmHWM in
// /proc as it exits. The ru_maxrss a parent gets from wait4 would not do: at exec, Linux folds the
// resident size of the process that started it into the child's figure, so a large harness (the
// benchmark report's Python) shows its own peak instead of the game's.
// Usage: bench_peak_memory PROGRAM [ARGS...]. The program's output passes through; then one JSON
// line follows on stdout: {"peakMemoryKB":N,"measuredBy":"..."}. The exit status is the program's.
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {
// The VmHWM line of /proc/PID/status in kB, or -1 when it cannot be read.
long PeakOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        // Traced, the program stops just after its exec and again as it exits, with its memory still there.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "cannot run %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }

    long peakKb = -1;
    bool optionsSet = false;
    int status = 0;
    rusage usage{};
    for (;;) {
        if (wait4(pid, &status, 0, &usage) < 0) {
            std::perror("wait4");
            return 2;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        int signal = WSTOPSIG(status);
        const int event = status >> 16;
        if (signal == SIGTRAP && !optionsSet) {
            // The stop after the first exec. A wrapper script may exec again: those stops are ours too.
            optionsSet = ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                                PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) == 0;
            signal = 0;
        } else if (signal == SIGTRAP && event == PTRACE_EVENT_EXEC) {
            signal = 0;
        } else if (signal == SIGTRAP && event == PTRACE_EVENT_EXIT) {
            peakKb = PeakOf(pid);
            signal = 0;
        }
        ptrace(PTRACE_CONT, pid, nullptr, signal);
    }

    const char* measuredBy = "VmHWM at exit";
    if (peakKb < 0) {
        // Without tracing (refused here), the parent's figure is the one left; it says so.
        peakKb = usage.ru_maxrss;
        measuredBy = "ru_maxrss from wait4 (includes this launcher's own peak)";
        std::fprintf(stderr, "bench_peak_memory: could not read the program's VmHWM at exit; using %s\n", measuredBy);
    }
    std::printf("{\"peakMemoryKB\":%ld,\"measuredBy\":\"%s\"}\n", peakKb, measuredBy);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
