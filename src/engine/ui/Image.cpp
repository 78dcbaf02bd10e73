/*
 * Appends one quad per visible image, its corners taken to the screen by the matrix and its size
 * and radius scaled to match.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

void Image::Draw(DrawList2D& list, const UiRect& r, const glm::mat3& m, float alpha) {
    const glm::vec4 c = DrawColor(alpha);
    if (c.a <= 0 || fillAmount <= 0) return;
    Quad2D q;
    const glm::vec2 local[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    for (int i = 0; i < 4; i++) {
        const glm::vec3 p = m * glm::vec3(local[i], 1);
        q.corners[i] = {p.x, p.y};
    }
    q.uv[0] = {0, 0};
    q.uv[1] = {1, 0};
    q.uv[2] = {1, 1};
    q.uv[3] = {0, 1};
    q.color = c;
    q.texture = texture;
    // Column lengths give the scale along each axis even under rotation. With scales 2 and 3, a
    // radius of 10 becomes 20.
    const glm::vec2 scale{glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
    q.size = glm::abs(r.size) * scale;
    q.cornerRadius = std::max(0.0f, cornerRadius) * std::min(scale.x, scale.y);
    q.radialFill = std::min(fillAmount, 1.0f);
    list.quads.push_back(q);
}
