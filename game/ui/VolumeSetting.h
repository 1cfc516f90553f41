#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

class KelUIButton;

namespace GM::UI {

// One volume row of the settings page, music or effects: its child button named ...Down lowers
// the level, ...Up raises it (0 to full), "Level" shows it; every step is heard and saved at once.
class VolumeSetting : public KelGameObject {
public:
    bool m_Music = false; // this row sets the music level; otherwise the effects level

    static void DescribeFields(eng::FieldList<VolumeSetting>& f);
    void OnCreate() override;

    int Level() const { return m_Level; }

private:
    void Step(int by);
    void ShowLevel();

    eng::Handle<KelUIButton> m_Down, m_Up;
    int m_Level = 0;
};

} // namespace GM::UI
