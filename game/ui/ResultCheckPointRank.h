#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Text;
}

namespace GM::UI {

// One rank of the check-point panel: its count and a cleared or failed mark.
class ResultCheckPointRank : public eng::Behaviour {
public:
    eng::Ref<eng::Text> _textCount;
    eng::Ref<eng::SceneObject> _clear;
    eng::Ref<eng::SceneObject> _fail;

    static void DescribeFields(eng::FieldList<ResultCheckPointRank>& f);

    void SetCount(int count);
    void SetClear(bool isClear);
};

} // namespace GM::UI
