#pragma once
// Marks a mini-boss: islands leave it alone. The mini-boss fight gives it its behaviour.
#include "engine/scene/Component.h"

class MiniBossController : public Component {};
