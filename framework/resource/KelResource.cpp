/*
 * Keeps resources in named groups and loads, polls, unloads or releases each group as a unit.
 * Registration wraps a path in the class for its kind and hands it to Add, which creates the group
 * on first use. A load is started for the group and followed by polling LoadBusyGroup until it
 * returns false; the getters then look objects up by key. All this state is one static list used
 * without a lock, so calls must not overlap between threads.
 */
#include "framework/resource/KelResource.h"

#include "engine/core/ClassState.h"
#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"
#include "framework/resource/KelResObjectAudio.h"
#include "framework/resource/KelResObjectFont.h"
#include "framework/resource/KelResObjectStream.h"
#include "framework/resource/KelResObjectText.h"

#include <algorithm>

// A new or released group can move the others in this vector, so a Group pointer must not be kept
// across either. The order of registration is also the search order of the GetObject that takes no
// group.
std::vector<std::pair<std::string, KelResource::Group>> KelResource::m_ResGroupDic;

namespace {
const std::string kRule = ")----------------------------------";
}

void KelResource::ClearForTest() {
    m_ResGroupDic.clear();
}

KelResource::Group* KelResource::FindGroup(const std::string& groupName) {
    for (auto& [name, group] : m_ResGroupDic)
        if (name == groupName) return &group;
    return nullptr;
}

// The pointer is borrowed: the group owns the object, and releasing the group may destroy it.
KelResObject* KelResource::Find(const std::string& groupName, const std::string& resID) {
    Group* group = FindGroup(groupName);
    if (!group) return nullptr;
    for (auto& obj : *group)
        if (obj->Key() == resID) return obj.get();
    return nullptr;
}

bool KelResource::Add(const std::string& groupName, std::shared_ptr<KelResObject> obj) {
    Group* group = FindGroup(groupName);
    if (!group) group = &m_ResGroupDic.emplace_back(groupName, Group{}).second;
    // The first registration of a key wins within its group, and a duplicate is dropped. The same
    // key may stand in another group.
    for (auto& existing : *group)
        if (existing->Key() == obj->Key()) return false;
    group->push_back(std::move(obj));
    return true;
}

bool KelResource::AddResObjectWithGroup(const std::string& g, const std::string& id,
                                        const std::string& path) {
    // Shared ownership is required here, because a catalogue load takes a weak pointer to its own
    // object.
    return Add(g, std::make_shared<KelResObject>(id, path));
}
void KelResource::MarkOptional(const std::string& g, const std::string& id) {
    // An id not registered yet is passed over silently, so this has to follow the registration,
    // and to come before the load whose log it should affect.
    if (KelResObject* obj = Find(g, id)) obj->SetOptional(true);
}

bool KelResource::AddResObjectTextWithGroup(const std::string& g, const std::string& id,
                                            const std::string& path) {
    return Add(g, std::make_shared<KelResObjectText>(id, path));
}
bool KelResource::AddResObjectFontWithGroup(const std::string& g, const std::string& id,
                                            const std::string& path) {
    return Add(g, std::make_shared<KelResObjectFont>(id, path));
}
bool KelResource::AddResObjectAudioWithGroup(const std::string& g, const std::string& id,
                                             const std::string& path) {
    return Add(g, std::make_shared<KelResObjectAudio>(id, path));
}
bool KelResource::AddResObjectStreamWithGroup(const std::string& g, const std::string& id,
                                              const std::string& path) {
    return Add(g, std::make_shared<KelResObjectStream>(id, path));
}

void KelResource::LoadGroup(const std::string& groupName, const std::function<void()>& completeCallBack) {
    Group* group = FindGroup(groupName);
    if (!group) return;
    KelDebug::Log("<< LoadGroup(" + groupName + kRule);
    Group members = *group; // a load may register more members
    for (auto& obj : members)
        obj->Load();
    // This runs once every Load has returned, which may be before catalogue assets arrive;
    // LoadBusyGroup tells when they have.
    if (completeCallBack) completeCallBack();
}

void KelResource::LoadAsyncGroup(const std::string& groupName) {
    Group* group = FindGroup(groupName);
    if (!group) return;
    KelDebug::Log("<< LoadGroup(" + groupName + kRule);
    Group members = *group;
    for (auto& obj : members)
        obj->LoadAsync();
}

bool KelResource::LoadBusyGroup(const std::string& groupName) {
    Group* group = FindGroup(groupName);
    if (!group) return false;
    Group members = *group;
    for (auto& obj : members)
        if (obj->LoadBusy() || obj->LoadAsyncBusy()) return true;
    return false;
}

void KelResource::UnLoadGroup(const std::string& groupName) {
    Group* group = FindGroup(groupName);
    if (!group) return;
    KelDebug::Log("<< UnLoadGroup(" + groupName + kRule);
    // The members stay registered and can be loaded again, unlike after ReleaseGroup.
    for (auto& obj : *group)
        obj->Unload();
}

void KelResource::ReleaseGroup(const std::string& groupName) {
    auto it = std::find_if(m_ResGroupDic.begin(), m_ResGroupDic.end(),
                           [&](const auto& p) { return p.first == groupName; });
    if (it == m_ResGroupDic.end()) return;
    KelDebug::Log("<< ReleaseGroup(" + groupName + kRule);
    // Moving the members out first keeps them alive past the erase, so they can still be unloaded.
    // One held elsewhere survives the release, but unloaded.
    Group members = std::move(it->second);
    m_ResGroupDic.erase(it);
    for (auto& obj : members)
        obj->Unload();
}

std::shared_ptr<const KelAsset> KelResource::GetObject(const std::string& groupName,
                                                       const std::string& resID) {
    KelResObject* obj = Find(groupName, resID);
    // The field alone would not do, since an unloaded packaged resource keeps it. A miss is not
    // logged here, unlike in the overload without a group.
    return obj && obj->IsLoaded() ? obj->ResourceGameObject : nullptr;
}

std::shared_ptr<const KelAsset> KelResource::GetObject(const std::string& resID) {
    for (auto& [name, group] : m_ResGroupDic)
        for (auto& obj : group)
            if (obj->Key() == resID) {
                // The search ends at the first match. With the same key in groups A and B, an
                // unloaded entry in A gives an error and null even when B's is loaded.
                if (obj->IsLoaded() && obj->ResourceGameObject) return obj->ResourceGameObject;
                KelDebug::LogE("<< GetObject Not found(" + name + ")(" + resID + kRule);
                return nullptr;
            }
    KelDebug::LogE("<< GetObject Not found(" + resID + kRule);
    return nullptr;
}

const std::vector<uint8_t>* KelResource::GetRowData(const std::string& groupName, const std::string& resID) {
    KelResObject* obj = Find(groupName, resID);
    // The bytes remain the resource's property; copy them if they must outlast it.
    return obj ? obj->RowData() : nullptr;
}

std::shared_ptr<KelResObjectFont> KelResource::GetFontObject(const std::string& groupName,
                                                             const std::string& resID) {
    KelResObject* obj = Find(groupName, resID);
    // The borrowed pointer becomes an owning one, and the cast gives null when the key names
    // another kind of resource. The object is returned whether or not it is loaded.
    return obj ? std::dynamic_pointer_cast<KelResObjectFont>(obj->shared_from_this()) : nullptr;
}

std::shared_ptr<KelResObjectAudio> KelResource::GetAudioObject(const std::string& groupName,
                                                               const std::string& resID) {
    KelResObject* obj = Find(groupName, resID);
    return obj ? std::dynamic_pointer_cast<KelResObjectAudio>(obj->shared_from_this()) : nullptr;
}

std::string KelResource::GetResourcePath(const std::string& groupName, const std::string& resID) {
    KelResObject* obj = Find(groupName, resID);
    // This is the path as registered, with its "Resources/" prefix, not the shortened LoadName.
    return obj ? obj->Name() : std::string();
}

bool KelResource::ExistResource(const std::string& resourcePath) {
    const std::string prefix = "Resources/";
    if (resourcePath.compare(0, prefix.size(), prefix) != 0)
        return false; // only the packaged resources can be looked at
    // Only ".json" is asked for, so this answers for templates and not for fonts, sounds or texts.
    return eng::Resources::Exists(resourcePath, {".json"});
}

ENG_REGISTER_CLASS_STATE(KelResource, &KelResource::ClearForTest);
