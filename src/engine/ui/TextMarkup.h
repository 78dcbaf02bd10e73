#pragma once
// Colour markup in texts: <color=#RRGGBB>...</color> or #RRGGBBAA, nested. Markup that does not pair
// up (an unclosed tag, a bad colour, a stray </color>) stays in the text as the characters it is.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

struct MarkupRun {
    std::string text;
    bool colored = false;  // false: the text's own colour
    glm::vec4 color{1, 1, 1, 1};
};

namespace TextMarkup {
// Consecutive runs of one colour; empty runs are left out.
std::vector<MarkupRun> Parse(std::string_view source);
// The text as the player reads it.
std::string Strip(std::string_view source);
// "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) for anything else.
bool ParseHexColor(std::string_view hex, glm::vec4& out);
}  // namespace TextMarkup
