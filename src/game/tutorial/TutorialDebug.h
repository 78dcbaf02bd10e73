#pragma once
// The tutorial's part of the dump.
#include <nlohmann/json_fwd.hpp>

class Engine;

// `tutorial`: the step in force ("finished" once done or skipped), whether it runs, the hand shown
// (-1 for none), the stored end, and the hints on the screen.
void DumpTutorial(Engine& engine, nlohmann::json& out);
