/*
 * Builds a trophy list from a table and carries its scroll position from one visit to the next.
 * OnCreate hides all the elements, then shows those the rows name, asking the subclass which are
 * earned. OnFirstFrame restores the saved position, OnFrame keeps reading the current one, and
 * OnDestroyed stores the last reading.
 */
#include "game/ui/ChallengeList.h"

#include "engine/ui/ScrollRect.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/GameExtData.h"
#include "game/common/GameExtTable.h"

namespace GM::UI {

using Common::GameData;

namespace {

void SetActiveFound(eng::SceneObject* root, const std::string& name, bool active) {
    if (eng::SceneObject* o = KelUIHelper::FindObject(root, name)) o->SetActive(active);
}

} // namespace

void ChallengeList::OnCreate() {
    eng::ScrollRect* scroll = Object().GetComponent<eng::ScrollRect>();
    m_scrollRect = scroll ? scroll->GetHandle<eng::ScrollRect>() : eng::Handle<eng::ScrollRect>();
    // A plain flag, since the handle may already be empty when OnDestroyed needs to know.
    m_scrolls = scroll != nullptr;
    eng::SceneObject* root = &Object();
    // This pass has to come before the table is read; run afterwards, it would hide the rows'
    // elements again.
    KelUIHelper::EnumObject(root, "Viewport/Content", [this, root](const std::string& name) {
        m_CheckObjectList.push_back(name);
        SetActiveFound(root, name, false);
    });
    const Common::GameExtTable& table = Common::GameExtData::Get(TableName());
    // Rows with no prefab, or with one not found on the page, are skipped. If two rows name the
    // same prefab, the later one decides its look.
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
        const std::string prefab = table.GetStr("prefab", row);
        eng::SceneObject* element = prefab.empty() ? nullptr : KelUIHelper::FindObject(root, prefab);
        if (!element) continue;
        element->SetActive(true);
        if (IsEarned(table.GetInt(IdColumn(), row)))
            ButtonOpen(root, prefab);
        else
            ButtonClose(root, prefab);
    }
    OnBuilt();
}

void ChallengeList::OnFirstFrame() {
    // The elements place themselves when created, after this list: the saved position is taken
    // back once all of them stand.
    if (eng::ScrollRect* scroll = m_scrollRect.Get(); scroll && HasSavedPos())
        scroll->SetVerticalNormalizedPosition(SavedPos());
    // Reads the position back at once, so m_lastPos holds the restored value even if the page
    // closes before another frame.
    OnFrame();
}

void ChallengeList::OnFrame() {
    if (eng::ScrollRect* scroll = m_scrollRect.Get()) m_lastPos = scroll->VerticalNormalizedPosition();
}

void ChallengeList::OnDestroyed() {
    // The scroll view may be destroyed first with the page; the position read last is kept.
    if (!m_scrolls) return;
    // The position goes into the record first, so that the Save below includes it.
    SavePos(m_lastPos);
    GameData::Save();
}

void ChallengeList::ButtonOpen(eng::SceneObject*, const std::string& baseStr) {
    SetActiveFound(&Object(), baseStr + "_on", true);
    SetActiveFound(&Object(), baseStr + "_off", false);
}

void ChallengeList::ButtonClose(eng::SceneObject*, const std::string& baseStr) {
    SetActiveFound(&Object(), baseStr + "_on", false);
    SetActiveFound(&Object(), baseStr + "_off", true);
}

} // namespace GM::UI
