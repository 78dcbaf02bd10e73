/*
 * Sets the scale outright from the clock each frame, so the scale the element had before waking is
 * replaced.
 */
#include "game/ui/effects/SizePingPong.h"

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/ui/effects/PingPong.h"

void SizePingPong::Wake() {
    if (!rect) rect = gameObject;
    rect->transform.SetLocalScale(startSize);
}

void SizePingPong::Update() {
    rect->transform.SetLocalScale(startSize + (endSize - startSize) * PingPong::Value(time().time, pingPongSpeed));
}
