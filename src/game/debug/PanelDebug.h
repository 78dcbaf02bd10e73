#pragma once
// The debug commands of the debug panel and the options, and their part of the dump:
//   panel [open|close]   show or hide the debug panel
//   clock SECONDS        move the local clock (negative allowed), as the panel's clock jumps do
//   wipe                 delete the whole save and start the game again from the start-up scene
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Engine;

bool PanelDebugOwns(const std::string& command);
// True once after a wipe: the start-up scene then erases the save again when its controller wakes,
// after the game scene it replaces has written its last moments on the way out.
bool TakeSaveWipe();
// Returns an error text, or "".
std::string PanelDebugCommand(Engine& engine, const std::vector<std::string>& words);
// "options" (vibration, the two volumes in dB, the steering) and "debugPanel" (open, confirming, status).
void DumpOptionsAndPanel(Engine& engine, nlohmann::json& out);
