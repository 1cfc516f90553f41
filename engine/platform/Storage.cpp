#include "engine/platform/Storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {
bool s_writeBackFailing = false;
} // namespace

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

bool Storage::WriteBackFailing() {
    return s_writeBackFailing;
}

void Storage::NoteWriteBack(bool stored) {
    s_writeBackFailing = !stored;
}

} // namespace eng

#ifdef __EMSCRIPTEN__
// The page tells how a write-back of the save folder to its store went (1 stored, 0 refused).
extern "C" EMSCRIPTEN_KEEPALIVE void app_saves_stored(int stored) {
    eng::Storage::NoteWriteBack(stored != 0);
}
#endif
