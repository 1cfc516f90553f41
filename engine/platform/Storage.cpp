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

void Storage::Offer(const std::string& file) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module['offerFile']) Module['offerFile'](UTF8ToString($0));
        },
        file.c_str());
#else
    (void)file;
#endif
}

} // namespace eng
