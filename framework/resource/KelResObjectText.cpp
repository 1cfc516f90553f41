#include "framework/resource/KelResObjectText.h"

// Whether it is loaded is `_loadObject`'s to say: after an unload a packaged member keeps its
// field, and is loaded again all the same.
void KelResObjectText::Load() {
    TypedLoad(eASSET::TEXT);
}
