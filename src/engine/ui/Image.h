#pragma once
// A solid or textured rectangle with rounded corners and an optional radial fill (cooldown dials).
#include "engine/ui/Graphic.h"

struct Texture2D;

class Image : public Graphic {
public:
    float cornerRadius = 0;  // reference pixels
    float fillAmount = 1;    // share of a full turn drawn, clockwise from the top
    const Texture2D* texture = nullptr;  // null: solid colour; the texture must outlive the image

    void Draw(DrawList2D& list, const UiRect& rect, const glm::mat3& toScreen, float alpha) override;
};
