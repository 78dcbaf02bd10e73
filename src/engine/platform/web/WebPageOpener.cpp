#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPageOpener.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

// clang-format off
EM_JS(void, SharkOpenPage, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener");
});
// clang-format on

void WebPageOpener::Open(const std::string& address) {
    // Only web addresses: anything else in the content would be a page we never meant to open.
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        Log::Warning("WebPageOpener: '%s' is not a web address; nothing opened", address.c_str());
        return;
    }
    SharkOpenPage(address.c_str());
}
#endif
