// The windowed game. Until the window lands this plays the start-up flow headless and prints the state.
#include "app/HeadlessRunner.h"

int RunDesktop(const RunOptions& options, const GameContent& content) {
    RunOptions o = options;
    o.headless = true;
    HeadlessRunner runner(o, content);
    return runner.Run();
}
