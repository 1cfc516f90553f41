#pragma once

#include "framework/resource/KelAsset.h"
#include "framework/resource/KelResObject.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class KelResObjectFont;
class KelResObjectAudio;

// The registry of everything loaded, by group and key. Groups load and release as a whole; a key
// is unique within its group, and the first registration of a key keeps its path.
class KelResource {
public:
    static bool AddResObjectWithGroup(const std::string& groupName, const std::string& resID,
                                      const std::string& resPath);
    // Marks a registered resource as one that may be absent: a failed load is not an error.
    static void MarkOptional(const std::string& groupName, const std::string& resID);
    static bool AddResObjectTextWithGroup(const std::string& groupName, const std::string& resID,
                                          const std::string& resPath);
    static bool AddResObjectFontWithGroup(const std::string& groupName, const std::string& resID,
                                          const std::string& resPath);
    static bool AddResObjectAudioWithGroup(const std::string& groupName, const std::string& resID,
                                           const std::string& resPath);
    static bool AddResObjectStreamWithGroup(const std::string& groupName, const std::string& resID,
                                            const std::string& resPath);

    static void LoadGroup(const std::string& groupName, const std::function<void()>& completeCallBack = {});
    static void LoadAsyncGroup(const std::string& groupName);
    // Polling is what completes the members' asynchronous loads.
    static bool LoadBusyGroup(const std::string& groupName);
    static void UnLoadGroup(const std::string& groupName);
    static void ReleaseGroup(const std::string& groupName);

    static std::shared_ptr<const KelAsset> GetObject(const std::string& groupName, const std::string& resID);
    // The first member with that key in registry order decides, loaded or not.
    static std::shared_ptr<const KelAsset> GetObject(const std::string& resID);
    // Valid while the member stays registered and loaded.
    static const std::vector<uint8_t>* GetRowData(const std::string& groupName, const std::string& resID);
    static std::shared_ptr<KelResObjectFont> GetFontObject(const std::string& groupName,
                                                           const std::string& resID);
    static std::shared_ptr<KelResObjectAudio> GetAudioObject(const std::string& groupName,
                                                             const std::string& resID);
    static std::string GetResourcePath(const std::string& groupName, const std::string& resID);
    static bool ExistResource(const std::string& resourcePath);
    static bool ExistGroup(const std::string& groupName) { return FindGroup(groupName) != nullptr; }

    static void Init() {}
    static void Reset() {}
    // Forgets every group (tests).
    static void ClearForTest();

private:
    using Group = std::vector<std::shared_ptr<KelResObject>>;
    static bool Add(const std::string& groupName, std::shared_ptr<KelResObject> obj);
    static Group* FindGroup(const std::string& groupName);
    static KelResObject* Find(const std::string& groupName, const std::string& resID);

    static std::vector<std::pair<std::string, Group>> m_ResGroupDic; // in creation order
};
