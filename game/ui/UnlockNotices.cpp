/*
 * Gathers what the finished game earned into a list and rotates that list through a single notice
 * object. Show builds the list, instantiates the template and has Present fill in entry 0. From
 * then on OnFrame adds up frame time and asks Present for the next entry, and Present restarts the
 * clock. Missing names or pictures are logged and do not stop the rotation.
 */
#include "game/ui/UnlockNotices.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "game/ingame/InGame.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

namespace {

constexpr const char* kPictures = "Resources/Textures/";

// The picture of a skin record, as the skin page shows it.
std::string SkinPicture(int record) {
    // Any record other than 3 gets the picture of record 2.
    return record == 3 ? "chocochip_3" : "chocochip_2";
}

} // namespace

UnlockNotices* UnlockNotices::Show(eng::SceneObject* screen, float y) {
    if (!screen) return nullptr;
    std::vector<Entry> entries;
    // Skins go in ahead of trophies, so they are shown first. A skin entry has an empty trophy
    // name, a trophy entry has skin 0.
    for (int record : InGame::InGame::SkinsOpenedByClear())
        entries.push_back({"", record});
    for (const std::string& trophy : InGame::InGame::TrophiesWon())
        entries.push_back({trophy, 0});
    if (entries.empty()) return nullptr;

    const std::string code = KelSystem::GetCurrentPrefabCode();
    // A prefab code of "xx" would pick "Resources/Prefabs/Common/UnlockNotice_xx" if that .json
    // exists; an empty code or an absent variant uses the plain template.
    const std::string variant = std::string(kTemplate) + "_" + code;
    const bool hasVariant = !code.empty() && eng::Resources::Exists(variant, {".json"});
    eng::SceneObject* notice = eng::Engine::Get().Instantiate(hasVariant ? variant : kTemplate, screen);
    if (!notice) {
        KelDebug::LogW(std::string("UnlockNotices: cannot add ") + kTemplate + "; nothing earned is told");
        return nullptr;
    }
    if (auto* rect = notice->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0, y});
    auto* self = notice->AddComponent<UnlockNotices>();
    // Both members must be set before Present, which returns early on an empty list or an empty
    // handle.
    self->m_Entries = std::move(entries);
    self->m_Notice = notice->GetHandle();
    self->Present(0);
    return self;
}

std::string UnlockNotices::TrophyName(const std::string& picture) {
    std::string error;
    const eng::Value* names = eng::Resources::LoadJson(kNames, error);
    if (!names) {
        KelDebug::LogW(std::string("UnlockNotices: no trophy names (") + kNames + ": " + error + ")");
        return "";
    }
    const eng::Value& entry = (*names)["trophies"][picture];
    const std::string& ja = entry["ja"].AsString();
    // Japanese is used when the system language is "ja" and the entry has such a name; other cases
    // fall through to English, where an empty name is logged and returned as it is.
    if (eng::SystemInfo::SystemLanguage() == "ja" && !ja.empty()) return ja;
    if (entry["en"].AsString().empty()) KelDebug::LogW("UnlockNotices: no name for the trophy " + picture);
    return entry["en"].AsString();
}

void UnlockNotices::OnFrame() {
    // A single entry stays up with no timer, so its texts and sprite are not set again.
    if (m_Entries.size() < 2) return;
    m_Shown += KelSystem::DT();
    // The modulo wraps round to the start: with 3 entries, index 2 leads to (2 + 1) % 3 = 0.
    if (m_Shown >= kShowSeconds) Present((m_Current + 1) % static_cast<int>(m_Entries.size()));
}

void UnlockNotices::Present(int index) {
    eng::SceneObject* notice = m_Notice.Get();
    if (!notice || index < 0 || index >= static_cast<int>(m_Entries.size())) return;
    m_Current = index;
    m_Shown = 0;
    const Entry& e = m_Entries[static_cast<size_t>(index)];
    const bool skin = e.skin != 0;
    ScreenLookup::SetActive(notice, "HeadingTrophy", !skin);
    ScreenLookup::SetActive(notice, "Name", !skin);
    ScreenLookup::SetActive(notice, "HeadingSkin", skin);
    ScreenLookup::SetActive(notice, "SkinHint", skin);
    if (!skin) ScreenLookup::SetText(notice, "Name", TrophyName(e.trophy));
    const std::string picture = kPictures + (skin ? SkinPicture(e.skin) : e.trophy);
    if (eng::SceneObject* p = ScreenLookup::Find(notice, "Picture"))
        if (auto* image = p->GetComponent<eng::Image>()) {
            // A missing picture leaves the sprite as it was, which may be that of the previous
            // entry.
            if (eng::Resources::Exists(picture, {".svg", ".png"}))
                image->SetSprite(picture);
            else
                KelDebug::LogW("UnlockNotices: no picture " + picture);
        }
}

} // namespace GM::UI
