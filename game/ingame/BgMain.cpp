/*
 * Fades the background sprite from one stage colour to the next and swaps the particle effect that
 * goes with it. BgChange switches the effects at once and arms the fade, which OnFrame then runs
 * after a wait; BgReset returns to the start stage without any fade. _beforeParticle remembers the
 * current effect between calls so that the next change can stop it.
 */
#include "game/ingame/BgMain.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/KelSystem.h"
#include "game/ingame/InGame.h"

#include <algorithm>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(GM::InGame::BgMain, "BgMain", BgMain);

void BgMain::DescribeFields(eng::FieldList<BgMain>& f) {
    f.Add("_bg0Color", &BgMain::_bg0Color)
        .Add("_bg60Color", &BgMain::_bg60Color)
        .Add("_bg80Color", &BgMain::_bg80Color)
        .Add("_bg100Color", &BgMain::_bg100Color)
        .Add("_particle0", &BgMain::_particle0)
        .Add("_particle60", &BgMain::_particle60)
        .Add("_particle80", &BgMain::_particle80)
        .Add("_particle100", &BgMain::_particle100)
        .Add("_bgSprite", &BgMain::_bgSprite);
}

void BgMain::OnFirstFrame() {
    // Sets only the colour the first fade starts from; the sprite itself is not touched here.
    _currentColor = _bg0Color;
    if (eng::ParticleSystem* p = _particle0.Get()) {
        p->Play();
        _beforeParticle = p->GetHandle<eng::ParticleSystem>();
    }
}

void BgMain::BgChange(int no) {
    _seq = Seq::Change;
    _changeT = 0;
    _wait = ChangeWait;
    eng::ParticleSystem* before = _beforeParticle.Get();
    if (before) before->Stop();
    // Also the target for any number outside 1 to 3, so going back to the start stage fades as
    // well.
    _changeColor = _bg0Color;
    eng::ParticleSystem* next = nullptr;
    switch (no) {
    case 1:
        _changeColor = _bg60Color;
        next = _particle60.Get();
        break;
    case 2:
        _changeColor = _bg80Color;
        next = _particle80.Get();
        break;
    case 3:
        _changeColor = _bg100Color;
        next = _particle100.Get();
        break;
    default:
        // Back to the start stage: the stopped effect plays again.
        if (before) before->Play();
        return;
    }
    // A stage without an effect clears the handle, so the next change has nothing to stop.
    _beforeParticle = next ? next->GetHandle<eng::ParticleSystem>() : eng::Handle<eng::ParticleSystem>();
    if (next) next->Play();
}

void BgMain::BgReset() {
    _seq = Seq::Default;
    _currentColor = _bg0Color;
    if (eng::SpriteRenderer* s = _bgSprite.Get()) s->SetColor(_bg0Color);
    eng::ParticleSystem* start = _particle0.Get();
    eng::ParticleSystem* before = _beforeParticle.Get();
    if (before && before != start) before->Stop();
    // Starts the effect when another one was current or when it has stopped; one that is already
    // running is not restarted.
    if (start && (before != start || !start->IsPlaying())) start->Play();
    _beforeParticle = start ? start->GetHandle<eng::ParticleSystem>() : eng::Handle<eng::ParticleSystem>();
}

void BgMain::OnFrame() {
    if (InGame::IsPaused()) return; // frozen under the pause card

    if (_seq != Seq::Change) return;
    // The blend begins on the frame after the wait has reached 0.
    if (_wait > 0) {
        _wait = std::max(_wait - KelSystem::DT(), 0.0f);
        return;
    }
    // Capped at 1 so that the last blend lands exactly on the target. At 0.25 the sprite shows
    // three quarters of the old colour and one quarter of the new.
    _changeT = std::min(_changeT + ChangeSpeed * KelSystem::DT(), 1.0f);
    const float t = _changeT;
    eng::Color c{
        _currentColor.r * (1 - t) + _changeColor.r * t, _currentColor.g * (1 - t) + _changeColor.g * t,
        _currentColor.b * (1 - t) + _changeColor.b * t, _currentColor.a * (1 - t) + _changeColor.a * t};
    if (eng::SpriteRenderer* s = _bgSprite.Get()) s->SetColor(c);
    if (_changeT >= 1) {
        _seq = Seq::Default;
        // The reached colour becomes the start of the next fade, which would otherwise begin from
        // the previous stage.
        _currentColor = _changeColor;
    }
}

} // namespace GM::InGame
