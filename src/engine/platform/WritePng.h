#pragma once
// Saves RGBA pixels as a PNG (screenshots). GL hands rows bottom-up, so by default they are flipped.
#include <cstdint>
#include <string>
#include <vector>

// False, with a log line, when the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              bool rowsBottomUp = true);
