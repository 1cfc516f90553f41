#include "engine/platform/Storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void Storage::Changed() {
#ifdef __EMSCRIPTEN__
    // Every save is written back at once: a timer alone loses the last one when the tab closes.
    EM_ASM({
        if (Module['storeSaves']) Module['storeSaves']();
    });
#endif
}

} // namespace eng
