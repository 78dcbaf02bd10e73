/*
 * Checks that the buffer holds the whole picture, then has stb_image_write encode it as a
 * four-channel PNG, reading rows in either order.
 */
#include "engine/platform/WritePng.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool rowsBottomUp) {
    // The product is taken in size_t so large sizes do not overflow int. A buffer longer than
    // needed is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Error("WritePng: %dx%d does not fit %zu bytes of pixels; %s not written", width, height, rgba.size(),
                   path.c_str());
        return false;
    }
    const int stride = width * 4;
    const uint8_t* first = rgba.data();
    int step = stride;
    if (rowsBottomUp) {
        // A negative stride walks the rows from the last one up, so no copy is needed.
        first = rgba.data() + size_t(height - 1) * size_t(stride);
        // For a 2x3 picture the stride is 8: reading starts at byte 16, then goes to 8 and 0.
        step = -stride;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, first, step)) {
        Log::Error("WritePng: cannot write %s", path.c_str());
        return false;
    }
    return true;
}
