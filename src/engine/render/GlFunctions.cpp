/*
 * Fills the function table by asking the loader for each listed name with "gl" put in front.
 */
#include "engine/render/GlFunctions.h"

#include "engine/core/Log.h"

bool GlFunctions::Load(GlLoader loader) {
    if (!loader) {
        Log::Error("GL: no function loader given");
        return false;
    }
    // A missing call does not stop the loading, so one run logs every absent name.
    bool ok = true;
#define ENGINE_GL_LOAD(ret, name, args)                                          \
    name = reinterpret_cast<ret(GL_APIENTRY*) args>(loader("gl" #name));        \
    if (!name) {                                                                \
        Log::Error("GL: the driver has no gl%s", #name);                        \
        ok = false;                                                             \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return ok;
}
