#pragma once
// Runs the real game binary on a script and a fresh save in a temporary folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

struct ScenarioRun {
    int exitCode = -1;
    std::string output;
};

inline std::string ScenarioFolder() {
    char pattern[] = "/tmp/shark-scenario-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

// Runs a shell command line; the output holds what it wrote to stdout and stderr.
inline ScenarioRun RunCommand(const std::string& commandLine) {
    const std::string command = commandLine + " 2>&1";
    ScenarioRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ScenarioRun RunScenario(const std::string& folder, const std::string& script, const std::string& extraArgs = "") {
    const std::string scriptPath = folder + "/script.txt";
    std::ofstream(scriptPath) << script;
    const std::string scriptArg = script.empty() ? "" : " --script " + scriptPath;
    return RunCommand(std::string(SHARK_GAME_BINARY) + " --headless --store " + folder + "/save.db" + scriptArg + " " +
                      extraArgs);
}
