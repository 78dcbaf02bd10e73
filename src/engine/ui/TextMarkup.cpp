/*
 * Splits a marked-up string into runs of text with one colour each. Tokenize cuts the source into
 * tags and plain stretches that together cover it without gaps, Pair marks the tags that match,
 * and Parse walks the tokens with a stack of colours. Tags left unmarked go through the same path
 * as plain text, which is how broken markup stays visible.
 */
#include "engine/ui/TextMarkup.h"

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Token {
    enum Kind { Plain, Open, Close } kind = Plain;
    size_t begin = 0, end = 0;  // the source characters of the token
    glm::vec4 color{1, 1, 1, 1};
    // Set by Pair; Parse shows an Open or Close token as text while this is false.
    bool paired = false;
};

// Splits the source into plain characters and well-formed tags (not yet paired).
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    size_t plainStart = 0;
    auto flushPlain = [&](size_t upTo) {
        if (upTo > plainStart) tokens.push_back(Token{Token::Plain, plainStart, upTo});
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            i++;
            continue;
        }
        if (s.substr(i, kClose.size()) == kClose) {
            flushPlain(i);
            tokens.push_back(Token{Token::Close, i, i + kClose.size()});
            i += kClose.size();
            plainStart = i;
            continue;
        }
        if (s.substr(i, kOpen.size()) == kOpen) {
            const size_t valueStart = i + kOpen.size();
            const size_t close = s.find('>', valueStart);
            glm::vec4 color;
            // If this fails, plainStart stays where it was, so the '<' joins the surrounding plain
            // text and the scan resumes at the next character. A valid tag later in the string is
            // still found.
            if (close != std::string_view::npos && TextMarkup::ParseHexColor(s.substr(valueStart, close - valueStart), color)) {
                flushPlain(i);
                tokens.push_back(Token{Token::Open, i, close + 1, color});
                i = close + 1;
                plainStart = i;
                continue;
            }
        }
        i++;
    }
    flushPlain(s.size());
    return tokens;
}

// Pairs opening and closing tags; the unpaired ones are then shown as plain text.
void Pair(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); i++) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            // A closing tag takes the latest opening tag still waiting, so pairs nest. In
            // "<color=#FF0000>a<color=#00FF00>b</color>" the green tag is paired and the red one
            // is shown as text.
            tokens[open.back()].paired = true;
            tokens[i].paired = true;
            open.pop_back();
        }
    }
}

}  // namespace

bool TextMarkup::ParseHexColor(std::string_view hex, glm::vec4& out) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    // Alpha keeps its 1 when only six digits are given: "#FF8000" becomes 1, 128/255, 0, 1.
    // Writing to `out` waits until the digits have all been read, so a bad one leaves it
    // untouched.
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c * 2 + 1 < hex.size(); c++) {
        const int hi = HexDigit(hex[1 + c * 2]), lo = HexDigit(hex[2 + c * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<MarkupRun> TextMarkup::Parse(std::string_view source) {
    std::vector<Token> tokens = Tokenize(source);
    Pair(tokens);
    std::vector<MarkupRun> runs;
    // The colours of the open tags, innermost last. Pair gives each paired closing tag an earlier
    // opening one, so pop_back never meets an empty stack.
    std::vector<glm::vec4> colors;
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const bool colored = !colors.empty();
        const glm::vec4 color = colored ? colors.back() : glm::vec4(1, 1, 1, 1);
        // Joins neighbours of the same colour, so "a</color>b", three tokens, comes out as one
        // run.
        if (!runs.empty() && runs.back().colored == colored && runs.back().color == color) {
            runs.back().text.append(text);
            return;
        }
        runs.push_back(MarkupRun{std::string(text), colored, color});
    };
    for (const Token& t : tokens) {
        const std::string_view text = source.substr(t.begin, t.end - t.begin);
        if (t.kind == Token::Plain || !t.paired)
            append(text);
        else if (t.kind == Token::Open)
            colors.push_back(t.color);
        else
            colors.pop_back();
    }
    return runs;
}

std::string TextMarkup::Strip(std::string_view source) {
    std::string out;
    for (const MarkupRun& r : Parse(source)) out += r.text;
    return out;
}
