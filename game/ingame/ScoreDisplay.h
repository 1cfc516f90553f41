#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class Text;
}

namespace GM::InGame {

class InGame;

// One score pop-up: springs up at the cookie's place, bobs, hands its value to the score and
// flies to the score text, fading out.
class ScoreDisplay : public eng::Behaviour {
public:
    enum class Seq : int32_t { Default = 0, Open = 1, Move = 2, Close = 3 };

    eng::Ref<eng::Text> _textScoreCount; // editor-set

    static void DescribeFields(eng::FieldList<ScoreDisplay>& f);

    void OnCreate() override;
    void OnFrame() override;

    void Open(InGame* inGame, int64_t score);
    // The bobbing offset of this frame.
    float Fuwa();

    eng::Vec3 StartPosition;  // canvas position of the cookie
    eng::Vec3 SearchPosition; // canvas position of the score text

    Seq GetSeq() const { return _seq; }
    int64_t Score() const { return _score; }

private:
    void SetLocal(eng::Vec3 p);

    eng::Handle<InGame> _inGame;
    Seq _seq = Seq::Default;
    float _moveT = 0;
    eng::Vec3 _positionSave;
    float _wait = 0;
    int64_t _score = 0;
    eng::Color _baseColor;
    float _rotT = 0;
    int _lr = 0; // 1: the arc bends right, 0: left
};

} // namespace GM::InGame
