#pragma once
// Something a widget draws: a colour and whether touches land on it.
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

struct DrawList2D;

class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
    glm::vec4 tint{1, 1, 1, 1};  // set by a button for its pressed and disabled looks

    // Appends this graphic's quads for its rect (see RectTransform::Compute); `alpha` is what the
    // enclosing canvas groups leave of it.
    virtual void Draw(DrawList2D& list, const UiRect& rect, const glm::mat3& toScreen, float alpha) = 0;

    RectTransform* rectTransform() const;

protected:
    glm::vec4 DrawColor(float alpha) const {
        glm::vec4 c = color * tint;
        c.a *= alpha;
        return c;
    }
};
