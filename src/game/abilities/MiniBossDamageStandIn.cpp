// Stands in for the mini-boss's own damage rule until the mini-boss code arrives; that code replaces
// this file with the real MiniBossController::ApplyDamage.
#include "game/world/behaviours/MiniBossController.h"

void MiniBossController::ApplyDamage(double) {}
