#pragma once

#include "framework/resource/KelAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One registered resource: its key and path, where it comes from and how it loads. Paths under
// "Resources/" come from the packaged resources, other paths are keys of the asset catalogue.
// This base kind loads object templates.
class KelResObject : public std::enable_shared_from_this<KelResObject> {
public:
    using eASSET = KelAsset::eKIND;

    KelResObject() = default;
    KelResObject(std::string key, std::string name);
    virtual ~KelResObject() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::string& Key() const { return mKey; }
    const std::string& LoadName() const { return _resourcesFileName; }
    bool IsResourcesFolder() const { return _isResourcesFolder; }

    virtual void Load() { TypedLoad(eASSET::TEMPLATE); }
    // A streaming read, or a catalogue load on its way, is busy.
    virtual bool LoadBusy() { return bBusy || _catalogueBusy; }
    virtual void LoadAsync() { TypedLoadAsync(eASSET::TEMPLATE); }
    virtual bool LoadAsyncBusy() { return TypedLoadAsyncBusy(eASSET::TEMPLATE); }
    void Unload();

    bool IsLoaded() const { return _loadObject != nullptr; }
    bool IsLoadAsyncRequested() const { return _isResourcesFolder ? mResReq.pending : _addressableRequest; }
    // The bytes of the loaded text asset, else the raw bytes of a stream; null when neither.
    const std::vector<uint8_t>* RowData() const;

    // A resource that may well be absent (a language variant tried before the plain template):
    // its failed load is logged as information, not as an error.
    void SetOptional(bool optional) { _optional = optional; }

    std::shared_ptr<const KelAsset> ResourceGameObject;
    std::shared_ptr<const KelAsset> ResourceText;
    std::shared_ptr<const KelAsset> ResourceFont;
    std::shared_ptr<const KelAsset> ResourceFontTMPFont;
    std::shared_ptr<const KelAsset> ResourceAudioClip;

protected:
    bool _optional = false;
    // A packaged load started asynchronously: it completes on a later frame.
    struct Request {
        bool pending = false;
        eASSET kind = eASSET::TEMPLATE;
        long frame = 0;
    };

    void CheckResourcesFolder();
    void TypedLoad(eASSET kind);
    void TypedLoadAsync(eASSET kind);
    bool TypedLoadAsyncBusy(eASSET kind);
    void CheckAsset(eASSET kind);
    void LoadLog(const std::string& baseString);
    std::shared_ptr<KelAsset> LoadPackaged(eASSET kind) const;
    // The catalogue path: look the key up, then load it; completes on later frames.
    void LoadFromCatalogue(eASSET kind, bool async);

    std::string _name;
    std::shared_ptr<const KelAsset> _loadObject;
    Request mResReq;
    bool _addressableRequest = false;
    bool _addressableAsyncBusy = false;
    bool _catalogueBusy = false; // a synchronous catalogue load has not answered yet
    std::unique_ptr<std::vector<uint8_t>> mResByte;
    std::string mKey;
    std::string _resourcesFileName;
    bool _isResourcesFolder = false;
    bool bBusy = false;
};
