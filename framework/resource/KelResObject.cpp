/*
 * Loads one named asset from the packaged resources or the asset catalogue and publishes it in the
 * field for its kind. The name's prefix picks the source; either way the asset goes into
 * _loadObject and CheckAsset then fills the field. TypedLoadAsyncBusy is more than a query: for a
 * packaged asset it does the reading, so an asynchronous load must be polled to finish. While
 * _loadObject is set, further loads do nothing.
 */
#include "framework/resource/KelResObject.h"

#include "engine/core/Time.h"
#include "engine/platform/AssetCatalog.h"
#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"

namespace {
const std::string kResources = "Resources/";

std::initializer_list<const char*> ExtensionsOf(KelAsset::eKIND kind) {
    using K = KelAsset::eKIND;
    // The lists are static because an initializer_list only points at its elements, which must
    // outlive the call.
    static const std::initializer_list<const char*> templ = {".json"};
    static const std::initializer_list<const char*> text = {".txt", ".bytes", ".csv"};
    static const std::initializer_list<const char*> font = {".ttf", ".otf"};
    static const std::initializer_list<const char*> audio = {".wav", ".ogg"};
    switch (kind) {
    case K::TEMPLATE:
        return templ;
    case K::TEXT:
        return text;
    case K::FONT:
    case K::TMP_FONT:
        return font;
    case K::AUDIO:
        return audio;
    default:
        return templ;
    }
}
} // namespace

KelResObject::KelResObject(std::string key, std::string name) : _name(std::move(name)), mKey(std::move(key)) {
    CheckResourcesFolder();
}

void KelResObject::SetName(std::string name) {
    _name = std::move(name);
    CheckResourcesFolder();
}

void KelResObject::CheckResourcesFolder() {
    _isResourcesFolder = _name.compare(0, kResources.size(), kResources) == 0;
    // "Resources/Fonts/Main" becomes "Fonts/Main", while a catalogue key stays whole.
    _resourcesFileName = _isResourcesFolder ? _name.substr(kResources.size()) : _name;
}

const std::vector<uint8_t>* KelResObject::RowData() const {
    // An unloaded packaged resource keeps ResourceText, so _loadObject is tested too. The pointer
    // is borrowed from the asset or from mResByte.
    if (_loadObject && ResourceText) return &ResourceText->bytes;
    return mResByte.get();
}

std::shared_ptr<KelAsset> KelResObject::LoadPackaged(eASSET kind) const {
    std::string path = kResources + _resourcesFileName;
    std::string file = eng::Resources::Locate(path, ExtensionsOf(kind));
    if (file.empty()) // something else under that name loads as an asset of its own kind
        file = eng::Resources::Locate(
            path, {".json", ".txt", ".bytes", ".csv", ".ttf", ".otf", ".wav", ".ogg", ".svg", ".png"});
    if (file.empty()) return nullptr;
    // The file found decides the kind, not the request. Asking for AUDIO where only a .png exists
    // stores a PICTURE asset, which CheckAsset then publishes in no field.
    KelAsset::eKIND found = KelAsset::KindOfFile(file);
    if (kind == eASSET::TMP_FONT && found == eASSET::FONT)
        found = eASSET::TMP_FONT; // the engine draws both kinds of font from the same file
    if (kind == eASSET::TEXT && found == eASSET::TEMPLATE) found = eASSET::TEXT; // any file reads as raw text
    return KelAsset::FromFile(file, found);
}

void KelResObject::CheckAsset(eASSET kind) {
    const KelAsset* a = _loadObject.get();
    // A mismatch yields null, which clears the requested field although the resource still counts
    // as loaded.
    auto fits = [&](eASSET k) { return a && a->kind == k ? _loadObject : nullptr; };
    switch (kind) {
    case eASSET::TEXT:
        ResourceText = fits(eASSET::TEXT);
        break;
    case eASSET::FONT:
        ResourceFont = fits(eASSET::FONT);
        break;
    case eASSET::TMP_FONT:
        ResourceFontTMPFont = fits(eASSET::TMP_FONT);
        break;
    case eASSET::AUDIO:
        ResourceAudioClip = fits(eASSET::AUDIO);
        break;
    default:
        ResourceGameObject = fits(eASSET::TEMPLATE);
        break;
    }
}

void KelResObject::TypedLoad(eASSET kind) {
    if (_loadObject) return;
    KelDebug::Log("ResLoadReq(" + _name + ")");
    if (_isResourcesFolder) {
        _loadObject = LoadPackaged(kind);
        CheckAsset(kind);
        LoadLog("");
        return;
    }
    // This only starts the load; _catalogueBusy stays set until the catalogue answers.
    LoadFromCatalogue(kind, false);
}

void KelResObject::TypedLoadAsync(eASSET kind) {
    if (_loadObject) return;
    if (_isResourcesFolder) {
        // Nothing is read yet. A repeated call keeps the first frame number, so it cannot push
        // completion back.
        if (!mResReq.pending) mResReq = Request{true, kind, eng::Time::FrameCount()};
        return;
    }
    if (!_addressableRequest) LoadFromCatalogue(kind, true);
}

// Runs a location query and then the load, each answering through a callback. The callbacks hold a
// weak pointer, so a resource dropped meanwhile is neither kept alive nor written to. That pointer
// is empty unless a shared_ptr owns the object; without such an owner the callbacks would return
// at once and the busy flag would stay set.
void KelResObject::LoadFromCatalogue(eASSET kind, bool async) {
    std::weak_ptr<KelResObject> weak = weak_from_this();
    std::string key = _resourcesFileName;
    auto load = [weak, kind, async, key] {
        eng::AssetCatalog::Load(key, [weak, kind, async](const std::string& file) {
            auto self = weak.lock();
            if (!self) return; // released while loading
            if (!file.empty()) {
                KelAsset::eKIND found = KelAsset::KindOfFile(file);
                if (kind == eASSET::TMP_FONT && found == eASSET::FONT) found = eASSET::TMP_FONT;
                self->_loadObject = KelAsset::FromFile(file, found);
            }
            self->CheckAsset(kind);
            self->LoadLog(async ? "Async" : "");
            if (async)
                self->_addressableAsyncBusy = false;
            else
                self->_catalogueBusy = false;
        });
    };
    // The flags are set before the query goes out, so that an answer arriving during the call is
    // not overwritten by them.
    if (async) {
        _addressableRequest = true;
        _addressableAsyncBusy = true;
    } else {
        _catalogueBusy = true;
    }
    eng::AssetCatalog::QueryLocations(key, [weak, key, async, load](bool ok, int locations) {
        auto self = weak.lock();
        if (!self) return;
        // An unknown key must clear the busy flag as well, or a caller polling for the end would
        // wait forever.
        if (!ok || locations <= 0) {
            KelDebug::LogW("ResLoadReq InvalidKey(" + key + ")");
            if (async) {
                self->_addressableAsyncBusy = false;
            } else {
                self->_catalogueBusy = false;
                self->LoadLog("");
            }
            return;
        }
        load();
    });
}

bool KelResObject::TypedLoadAsyncBusy(eASSET kind) {
    if (_isResourcesFolder) {
        if (!mResReq.pending) return false;
        // A request made in frame 10 stays busy throughout that frame; the first poll from frame
        // 11 on reads the file and reports it done.
        if (eng::Time::FrameCount() <= mResReq.frame) return true; // finishes on a later frame
        // The kind comes from the caller, so the poll must pass the one the request was made with.
        _loadObject = LoadPackaged(kind);
        CheckAsset(kind);
        LoadLog("");
        mResReq = Request{};
        return false;
    }
    if (_addressableRequest && _addressableAsyncBusy) return true;
    if (_addressableRequest) {
        // The first poll after the answer drops the request, so a failed load can be requested
        // again.
        _addressableRequest = false;
        return false;
    }
    return false;
}

void KelResObject::LoadLog(const std::string& baseString) {
    if (!_loadObject) {
        if (_optional)
            KelDebug::Log("ResLoad" + baseString + "Failure(" + _name + ")");
        else
            KelDebug::LogE("ResLoad" + baseString + "Failure(" + _name + ")");
        return;
    }
    if (ResourceText) KelDebug::Log("ResLoad" + baseString + "Text(" + _name);
    if (ResourceFont) KelDebug::Log("ResLoad" + baseString + "Font(" + _name);
    if (ResourceFontTMPFont) KelDebug::Log("ResLoad" + baseString + "TMPFont(" + _name);
    if (ResourceAudioClip) KelDebug::Log("ResLoad" + baseString + "Audio(" + _name);
}

void KelResObject::Unload() {
    if (!_loadObject) return;
    mResReq = Request{};
    _loadObject.reset();
    // A packaged resource keeps its published fields, and through them the asset, so callers must
    // ask IsLoaded instead of testing a field.
    if (!_isResourcesFolder) {
        ResourceGameObject.reset();
        ResourceText.reset();
        ResourceFont.reset();
        ResourceFontTMPFont.reset();
        ResourceAudioClip.reset();
    }
    KelDebug::Log("UnLoad(" + _name + ")");
}
