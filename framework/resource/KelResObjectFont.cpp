#include "framework/resource/KelResObjectFont.h"

KelResObjectFont::KelResObjectFont(std::string key, std::string name)
    : KelResObject(std::move(key), std::move(name)) {
    const std::string ext = ".asset";
    if (_resourcesFileName.size() >= ext.size() &&
        _resourcesFileName.compare(_resourcesFileName.size() - ext.size(), ext.size(), ext) == 0) {
        _resourcesFileName.erase(_resourcesFileName.size() - ext.size());
        mType = eTYPE::TMP_FONT;
    }
}

// Loaded or not is `_loadObject`'s to say (an unloaded packaged member keeps its field).
void KelResObjectFont::Load() {
    TypedLoad(mType == eTYPE::TMP_FONT ? eASSET::TMP_FONT : eASSET::FONT);
}
