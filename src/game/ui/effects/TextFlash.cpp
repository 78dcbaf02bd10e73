/*
 * Dims the text's grey level from 1 to 0.5; halfway along the curve gives 0.75.
 */
#include "game/ui/effects/TextFlash.h"

#include "engine/routine/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/effects/PingPong.h"

void TextFlash::Update() {
    if (!txt) return;
    const float b = 1.0f - 0.5f * PingPong::Value(time().time, flashSpeed);
    txt->color = {b, b, b, 1};
}
