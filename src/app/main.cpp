// shark-game: the desktop game in a window, or with --headless the same game without one.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "game/scenes/GameContent.h"

int RunDesktop(const RunOptions& options, const GameContent& content);

int main(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), RunOptions::Usage());
        return 2;
    }
    // Quiet unless asked: the headless runner's output is its dump lines, and a player's terminal
    // wants only what went wrong.
    Log::SetVerbose(options.verbose);
    // The fonts travel beside the binary.
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) Font::directory = (exe.parent_path() / "assets").string();
    GameContent content;
    const std::string folder = options.contentFolder.empty() ? DefaultContentFolder() : options.contentFolder;
    if (!LoadGameContent(folder, content, error)) {
        std::fprintf(stderr, "start-up error: %s\n", error.c_str());
        return 3;
    }
    if (options.headless) {
        HeadlessRunner runner(options, content);
        return runner.Run();
    }
    return RunDesktop(options, content);
}
