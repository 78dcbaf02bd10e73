#pragma once
// Runs the real game binary on a script and a fresh save in a temporary folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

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

// Starts past the first-run tutorial, as every scenario but the tutorial's own wants.
inline ScenarioRun RunScenario(const std::string& folder, const std::string& script, const std::string& extraArgs = "",
                               bool skipTutorial = true) {
    const std::string scriptPath = folder + "/script.txt";
    std::ofstream(scriptPath) << script;
    const std::string scriptArg = script.empty() ? "" : " --script " + scriptPath;
    return RunCommand(std::string(SHARK_GAME_BINARY) + " --headless --store " + folder + "/save.db" + scriptArg +
                      (skipTutorial ? " --skip-tutorial " : " ") + extraArgs);
}

// The dump lines a run printed, in order (log lines and summaries left out).
inline std::vector<nlohmann::json> ScenarioDumps(const std::string& output) {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{' && line.find("\"scene\":") != std::string::npos)
            dumps.push_back(nlohmann::json::parse(line, nullptr, false));
    return dumps;
}

// `n` quick taps in the middle of the screen, eight frames each.
inline std::string ScenarioTaps(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "touch down 0.5 0.5\nframes 4\ntouch up\nframes 4\n";
    return s;
}
