/*
 * Blends the image by the game clock from the colour captured at wake toward `end`.
 */
#include "game/ui/effects/ImageFlash.h"

#include "engine/routine/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/PingPong.h"

void ImageFlash::Wake() {
    if (img) start = img->color;
}

void ImageFlash::Update() {
    if (img) img->color = start + (end - start) * PingPong::Value(time().time, flashSpeed);
}
