#pragma once
// What the lighter start-up controllers share: the loading line and the routine that lets the game
// scene take over once its background load is nearly done.
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

class KeyValueStore;
struct SceneLoad;

namespace StartupActivation {
// "Ocean is loading - 90%": the progress (0..1) in whole percent, halves to even.
std::string LoadingLine(float progress);
// Waits a frame, then once per frame until the load is done: at 0.9 or more waits 0.4 s, allows the
// activation and waits two frames. A load not begun yet (an answer given in the first second) is
// waited for frame by frame. `load` is the owner's field, which outlives the routine.
Routine ActivateWhenLoaded(const std::shared_ptr<SceneLoad>& load);
// The lighter controllers take the first-launch answers as given: terms accepted and, unless the
// player answered on an earlier launch, plain ads.
void StoreFirstLaunchAnswers(KeyValueStore& store);
}  // namespace StartupActivation
