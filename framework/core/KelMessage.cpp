/*
 * Keeps one static map from key to waiting record. Both posting calls refuse a key that is already
 * in the map, and taking a message erases its entry, which frees the key for the next post.
 */
#include "framework/core/KelMessage.h"

#include "engine/core/ClassState.h"

std::map<std::string, std::shared_ptr<KelMessageData>> KelMessage::m_MesDic;

void KelMessage::Initialize() {
    m_MesDic.clear();
}

bool KelMessage::SendMessage(const std::string& key, const std::string& val) {
    if (ExistMessage(key)) return false;
    auto dat = std::make_shared<KelMessageData>();
    dat->m_stMessage = val;
    m_MesDic.emplace(key, std::move(dat));
    return true;
}

bool KelMessage::SendMessage(const std::string& key, std::shared_ptr<KelMessageData> dat) {
    if (ExistMessage(key)) return false;
    // A null record still marks the key as waiting, so take-on-sight receivers see a message.
    if (!dat) dat = std::make_shared<KelMessageData>();
    m_MesDic.emplace(key, std::move(dat));
    return true;
}

bool KelMessage::ExistMessage(const std::string& key) {
    return m_MesDic.count(key) != 0;
}

std::shared_ptr<KelMessageData> KelMessage::GetMessage(const std::string& key) {
    auto it = m_MesDic.find(key);
    if (it == m_MesDic.end()) return nullptr;
    // The pointer is moved out before the erase, because erasing destroys the map node that `it`
    // refers to.
    auto dat = std::move(it->second);
    m_MesDic.erase(it);
    return dat;
}

ENG_REGISTER_CLASS_STATE(KelMessage, &KelMessage::Initialize);
