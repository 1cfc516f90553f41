#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class KelUI;

namespace GM::Common {

// Tells the player, once for each run of failed saves, that progress cannot be saved: a banner at
// the top that takes no touches and goes by itself. The boot behaviour puts one on its own object.
class SaveNotice : public eng::Behaviour {
public:
    static constexpr const char* PrefabPath = "Resources/Prefabs/Common/SaveNotice";
    static constexpr float ShowSeconds = 4.0f;

    void OnCreate() override;
    void OnFrame() override;
    bool Showing() const { return m_Left > 0; }

private:
    eng::Handle<KelUI> m_TopUI;
    bool m_Told = false; // the current run of failures has been shown
    float m_Left = 0;    // seconds the banner stays up
};

} // namespace GM::Common
