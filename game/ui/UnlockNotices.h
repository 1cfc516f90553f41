#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace GM::UI {

// Tells on a finish banner what the game just earned: a short notice for each trophy (its picture
// and name) and for each cookie skin a cleared mission opened, one at a time in one place, each
// for a few seconds, round again while the banner stays. In the screen's language.
class UnlockNotices : public eng::Behaviour {
public:
    static constexpr const char* kTemplate = "Resources/Prefabs/Common/UnlockNotice";
    static constexpr const char* kNames = "Resources/Settings/Trophies"; // trophy names by picture
    static constexpr float kShowSeconds = 2.5f;                          // each notice

    // One thing earned: a trophy (its picture, "trophy_c01") or a skin record (2 or 3).
    struct Entry {
        std::string trophy;
        int skin = 0;
    };

    // Adds the notices of the game that has just ended under `screen`, centred at `y` (layout
    // units); null when it earned nothing.
    static UnlockNotices* Show(eng::SceneObject* screen, float y);
    // The trophy's name in the current language, "" when the list has none.
    static std::string TrophyName(const std::string& picture);

    void OnFrame() override;

    const std::vector<Entry>& Entries() const { return m_Entries; }
    int Current() const { return m_Current; }

private:
    // Puts entry `index` on the notice.
    void Present(int index);

    std::vector<Entry> m_Entries;
    eng::Handle<eng::SceneObject> m_Notice;
    int m_Current = -1;
    float m_Shown = 0; // seconds the current entry has shown
};

} // namespace GM::UI
