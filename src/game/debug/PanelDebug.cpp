/*
 * Handles the panel, clock and wipe commands and adds the options and the debug panel to the state
 * dump. PanelDebugOwns tells which commands belong here; PanelDebugCommand checks the arguments
 * before it acts and returns an error text or an empty string. A wipe also sets saveWipePending, a
 * flag that outlives the scene change and that TakeSaveWipe reads and clears.
 */
#include "game/debug/PanelDebug.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/debug/DebugPanel.h"
#include "game/scenes/GameScenes.h"
#include "game/shark/PlayerController.h"

namespace {
DebugPanel* Panel(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    return scene ? scene->FindComponent<DebugPanel>() : nullptr;
}
bool saveWipePending = false;
// The longest jump a clock takes: about 100 years either way, so a tick count never overflows.
constexpr double kLongestJumpSeconds = 3.2e9;
}  // namespace

bool TakeSaveWipe() {
    const bool pending = saveWipePending;
    saveWipePending = false;
    return pending;
}

bool PanelDebugOwns(const std::string& command) { return command == "panel" || command == "clock" || command == "wipe"; }

// words must hold at least the command itself. A command other than panel and clock is treated as
// wipe, so a name that PanelDebugOwns rejects must not get here.
std::string PanelDebugCommand(Engine& engine, const std::vector<std::string>& words) {
    const std::string& cmd = words[0];
    if (cmd == "panel") {
        if (words.size() > 2 || (words.size() == 2 && words[1] != "open" && words[1] != "close"))
            return "debug panel takes open or close";
        DebugPanel* panel = Panel(engine);
        if (!panel) return "debug panel: the game scene is not running";
        if (words.size() == 2 && words[1] == "close") panel->Close();
        else panel->Open();
        return "";
    }
    if (cmd == "clock") {
        if (words.size() != 2) return "debug clock needs seconds, e.g. 3600 or -60";
        char* end = nullptr;
        // strtod sets errno on a range error such as 1e999 but does not clear it, so an old value
        // would reject a good number.
        errno = 0;
        const double seconds = std::strtod(words[1].c_str(), &end);
        // An empty word also leaves end on the terminator, so it needs its own test; "60s" stops
        // at the s, and "inf" and "nan" parse but are not finite.
        if (words[1].empty() || *end != '\0' || errno != 0 || !std::isfinite(seconds) || std::fabs(seconds) > kLongestJumpSeconds)
            return "debug clock: '" + words[1] + "' is not a number of seconds within 100 years";
        if (!engine.clock || !engine.clock->Shift(static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)))))
            return "debug clock: this clock cannot be moved";
        return "";
    }
    // wipe
    if (words.size() != 1) return "debug wipe takes no arguments";
    if (!engine.store) return "debug wipe: there is no save";
    engine.store->DeleteAll();  // the start-up scene is built from a fresh save
    saveWipePending = true;
    engine.LoadScene(kStartupScene);
    return "";
}

void DumpOptionsAndPanel(Engine& engine, nlohmann::json& out) {
    nlohmann::json options = nlohmann::json::object();
    // Without a haptics object vibration is reported as on, while a volume the mixer cannot give
    // is left out.
    options["vibration"] = !engine.haptics || engine.haptics->enabled;
    if (engine.audio) {
        float db = 0;
        if (engine.audio->mixer.GetFloat("GlobalVolume", db)) options["sound"] = db;
        if (engine.audio->mixer.GetFloat("MusicVolume", db)) options["music"] = db;
    }
    if (PlayerController* p = PlayerController::instance) options["sensitivity"] = p->swipeMulti;
    out["options"] = options;
    if (DebugPanel* panel = Panel(engine))
        out["debugPanel"] = nlohmann::json{{"open", panel->isOpen()}, {"confirming", panel->confirming()},
                                           {"status", panel->status()}, {"spawn", panel->spawnTemplate()}};
}
