#ifdef __EMSCRIPTEN__
// The phone page's files (content and fonts) come in one download, index.data, which the page unpacks
// into Module.sharkFiles before the game starts; the page has no file system.
#include <emscripten/emscripten.h>

#include "engine/core/ReadFile.h"

// clang-format off
EM_JS(int, SharkFileSize, (const char* path), {
    const file = Module.sharkFiles && Module.sharkFiles[UTF8ToString(path)];
    return file ? file.length : -1;
});
EM_JS(void, SharkFileCopy, (const char* path, char* out), {
    HEAPU8.set(Module.sharkFiles[UTF8ToString(path)], out);
});
// clang-format on

bool ReadFile(const std::string& path, std::string& out) {
    out.clear();
    // The package names files from its root: "content/food.json", "assets/DejaVuSans.ttf".
    const char* name = path.c_str();
    while (*name == '/') ++name;
    const int size = SharkFileSize(name);
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    if (size > 0) SharkFileCopy(name, out.data());
    return true;
}
#endif
