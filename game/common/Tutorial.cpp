/*
 * Runs a requested tutorial screen as a small state machine stepped once per frame. Request moves
 * it from IDLE to OPEN, the next step adds the screen and enters WAIT, and when the top UI no
 * longer holds the screen the tutorial is saved as finished and the state returns to IDLE. The
 * state is static, so m_Busy admits one request at a time for the whole game.
 */
#include "game/common/Tutorial.h"

#include "engine/core/ClassState.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"
#include "game/common/GameData.h"

namespace GM::Common {

ENG_REGISTER_COMPONENT_AS(Tutorial, "Tutorial", Tutorial);

Tutorial::eSEQ Tutorial::m_Seq = Tutorial::eSEQ::IDLE;
Tutorial::eTYPE Tutorial::m_Type = Tutorial::eTYPE::T1;
bool Tutorial::m_Busy = false;
std::string Tutorial::m_PrefabName;
std::string Tutorial::m_TutorialTag;
eng::Handle<KelUI> Tutorial::m_TopUI;

namespace {

struct TutorialInfo {
    const char* tag;
    const char* prefab;
};

const TutorialInfo kTutorials[] = {
    {"t1", "Resources/Prefabs/Ingame/Tutorial1"},
    {"t2", "Resources/Prefabs/Ingame/Tutorial2"},
    {"t3", "Resources/Prefabs/Ingame/Tutorial3"},
};

const TutorialInfo& Info(Tutorial::eTYPE type) {
    int i = static_cast<int>(type);
    // A type outside the table falls back to the first tutorial instead of reading past the array.
    return kTutorials[i >= 0 && i < 3 ? i : 0];
}

} // namespace

const char* Tutorial::Tag(eTYPE type) {
    return Info(type).tag;
}
const char* Tutorial::PrefabName(eTYPE type) {
    return Info(type).prefab;
}

void Tutorial::ResetClassState() {
    m_Seq = eSEQ::IDLE;
    m_Type = eTYPE::T1;
    m_Busy = false;
    m_PrefabName.clear();
    m_TutorialTag.clear();
    m_TopUI = {};
}

void Tutorial::OnCreate() {
    KelUI* top = KelSystem::GetKelUI();
    m_TopUI = top ? top->GetHandle<KelUI>() : eng::Handle<KelUI>();
    m_Busy = false;
}

bool Tutorial::IsTutorialEnd(eTYPE type) {
    m_TutorialTag = Tag(type);
    return GameData::IsTutorialEnd(m_TutorialTag);
}

void Tutorial::Request(eTYPE type) {
    // The busy test comes first, so a request refused for that reason leaves m_TutorialTag
    // unchanged.
    if (m_Busy || IsTutorialEnd(type)) return;
    m_Type = type;
    m_Seq = eSEQ::OPEN;
    m_Busy = true;
}

void Tutorial::Step() {
    switch (m_Seq) {
    case eSEQ::OPEN: {
        m_PrefabName = PrefabName(m_Type);
        KelUI* top = m_TopUI.Get();
        // The stored handle is empty when no top node existed at OnCreate, or when that node has
        // gone since, so the current one is looked up.
        if (!top) top = KelSystem::GetKelUI();
        if (!top) {
            // Nowhere to show it: count it as seen rather than hold the hand for ever.
            KelDebug::LogW("Tutorial: no top UI node");
        } else {
            m_TopUI = top->GetHandle<KelUI>();
            top->AddUI(m_PrefabName);
        }
        // Reached with or without a top node.
        m_Seq = eSEQ::WAIT;
        break;
    }
    case eSEQ::WAIT: {
        KelUI* top = m_TopUI.Get();
        // Once live, the screen goes by the path it was loaded from, its language variant's.
        const std::string code = KelSystem::GetCurrentPrefabCode();
        // A top node that has gone counts as a closed screen, so the wait cannot hang on it.
        if (top && (top->Exists(m_PrefabName) || (!code.empty() && top->Exists(m_PrefabName + "_" + code))))
            break;
        // Set again because IsTutorialEnd may have been asked about another type while this screen
        // was open, which overwrites the tag.
        m_TutorialTag = Tag(m_Type);
        GameData::SetTutorial(m_TutorialTag);
        GameData::Save();
        if (m_Type == eTYPE::T3) KelSystem::KELTrackEvent("tutorial_end");
        m_Busy = false;
        m_Seq = eSEQ::IDLE;
        break;
    }
    default:
        break;
    }
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(Tutorial, &GM::Common::Tutorial::ResetClassState);
