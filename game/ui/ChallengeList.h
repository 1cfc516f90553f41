#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <string>
#include <vector>

namespace eng {
class ScrollRect;
}

namespace GM::UI {

// A scrolling list of trophies on the scroll view of its page: one element per row of its table,
// named by the row's "prefab", showing its earned look p + "_on" or its locked look p + "_off".
// Elements no row names stay hidden. The list's position is kept in the game record.
class ChallengeList : public KelGameObject {
public:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Shows baseStr + "_on" and hides baseStr + "_off"; the first argument is not used.
    void ButtonOpen(eng::SceneObject* parentTr, const std::string& baseStr);
    // Hides baseStr + "_on" and shows baseStr + "_off".
    void ButtonClose(eng::SceneObject* parentTr, const std::string& baseStr);

    const std::vector<std::string>& CheckObjectList() const { return m_CheckObjectList; }

protected:
    // What tells the two lists apart: their table, its id column and the trophy records.
    virtual const char* TableName() const = 0;
    virtual const char* IdColumn() const = 0;
    virtual bool IsEarned(int id) const = 0;
    virtual bool HasSavedPos() const = 0;
    virtual float SavedPos() const = 0;
    virtual void SavePos(float pos) const = 0;
    virtual void OnBuilt() {}

private:
    std::vector<std::string> m_CheckObjectList; // every element found under the list's content
    eng::Handle<eng::ScrollRect> m_scrollRect;
    bool m_scrolls = false; // the page has a scroll view whose position it keeps
    // Read every frame: by the time the page is destroyed its content may already be gone.
    float m_lastPos = 1;
};

} // namespace GM::UI
