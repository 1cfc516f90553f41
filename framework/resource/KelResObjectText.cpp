#include "framework/resource/KelResObjectText.h"

void KelResObjectText::Load() {
    if (!ResourceText) TypedLoad(eASSET::TEXT);
}
