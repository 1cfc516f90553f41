/*
 * Writes the count of one rank and switches its two marks. References that resolve to nothing are
 * skipped, so a rank lacking one part still updates the others.
 */
#include "game/ui/ResultCheckPointRank.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"

#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ResultCheckPointRank, "ResultCheckPointRank", ResultCheckPointRank);

void ResultCheckPointRank::DescribeFields(eng::FieldList<ResultCheckPointRank>& f) {
    f.Add("_textCount", &ResultCheckPointRank::_textCount)
        .Add("_clear", &ResultCheckPointRank::_clear)
        .Add("_fail", &ResultCheckPointRank::_fail);
}

void ResultCheckPointRank::SetCount(int count) {
    if (eng::Text* t = _textCount.Get()) t->SetText(std::to_string(count));
}

// The marks are set as opposites, so a single call also undoes an earlier result.
void ResultCheckPointRank::SetClear(bool isClear) {
    if (eng::SceneObject* c = _clear.Get()) c->SetActive(isClear);
    if (eng::SceneObject* f = _fail.Get()) f->SetActive(!isClear);
}

} // namespace GM::UI
