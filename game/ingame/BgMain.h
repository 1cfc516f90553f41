#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class ParticleSystem;
class SpriteRenderer;
} // namespace eng

namespace GM::InGame {

// The play field's background: a tinted picture and one ambient particle effect per stage. At
// every check point it pauses, fades to the next stage's tint and swaps the effect.
class BgMain : public eng::Behaviour {
public:
    enum class Seq : int32_t { Default = 0, Change = 1 };

    static constexpr float ChangeWait = 2.0f;  // seconds before the fade
    static constexpr float ChangeSpeed = 3.0f; // fades per second

    // Editor fields: the start stage and the stages after check points 1, 2 and 3.
    eng::Color _bg0Color, _bg60Color, _bg80Color, _bg100Color;
    eng::Ref<eng::ParticleSystem> _particle0, _particle60, _particle80, _particle100;
    eng::Ref<eng::SpriteRenderer> _bgSprite;

    static void DescribeFields(eng::FieldList<BgMain>& f);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Stage `no` (1 to 3); any other number goes back to the start stage's tint.
    void BgChange(int no);
    // Straight back to the start stage, without the pause and fade (a new game in place).
    void BgReset();

    Seq GetSeq() const { return _seq; }
    eng::Color CurrentColor() const { return _currentColor; }
    eng::ParticleSystem* BeforeParticle() const { return _beforeParticle.Get(); }

private:
    Seq _seq = Seq::Default;
    float _changeT = 0;
    float _wait = 0;
    eng::Color _changeColor;
    eng::Color _currentColor;
    eng::Handle<eng::ParticleSystem> _beforeParticle;
};

} // namespace GM::InGame
