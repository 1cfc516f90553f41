#include "game/common/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Storage.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"
#include "game/common/GMSysFile.h"

namespace GM::Common {

ENG_REGISTER_COMPONENT_AS(SaveNotice, "SaveNotice", SaveNotice);

void SaveNotice::OnCreate() {
    KelUI* top = KelSystem::GetKelUI();
    m_TopUI = top ? top->GetHandle<KelUI>() : eng::Handle<KelUI>();
}

void SaveNotice::OnFrame() {
    KelUI* top = m_TopUI.Get();
    if (m_Left > 0) {
        m_Left -= eng::Time::Delta();
        if (m_Left <= 0 && top) {
            // The node carries the path it was loaded from: the language's variant when there is one.
            top->RemoveUI(PrefabPath);
            top->RemoveUI(std::string(PrefabPath) + "_" + KelSystem::GetCurrentPrefabCode());
        }
    }
    // A browser that keeps no site data takes the files but loses them with the page.
    if (!GMSysFile::CannotSave() && !eng::Storage::WriteBackFailing()) {
        m_Told = false; // a save got through: a later failure is news again
        return;
    }
    if (m_Told || !top) return;
    m_Told = true;
    if (m_Left <= 0) top->AddUI(PrefabPath);
    m_Left = ShowSeconds;
}

} // namespace GM::Common
