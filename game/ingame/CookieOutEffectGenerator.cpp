/*
 * Shows a short-lived mark near the bottom of the screen for each requested position. Request
 * creates an effect that owns one scene object, and OnUpdate steps the effects until they report
 * their end and are dropped. Initialize also serves as the teardown, since it releases whatever is
 * still showing.
 */
#include "game/ingame/CookieOutEffectGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GM::InGame {

namespace {

constexpr float MarkSide = 2.0f;  // world units left or right of the centre
constexpr float MarkY = -5.0f;    // near the bottom edge of the main camera
constexpr float SinkSpeed = 3.0f; // sink growth per second
constexpr float MoveScale = 0.1f;
constexpr float MarkWait = 1.0f; // seconds a mark stays

} // namespace

// Only the sign of x picks the side, and 0 goes right; the height passed in is ignored. For x =
// -1.2, r1 = 0.75 and r2 = 0.5 the mark lands at x = -1.75, y = -5.
eng::Vec3 CookieOutEffectGenerator::MarkPosition(eng::Vec3 position, float r1, float r2) {
    float side = position.x < 0 ? -MarkSide : MarkSide;
    return {side + (r1 - 0.5f), (r2 - 0.5f) * 0.5f + MarkY, position.z};
}

void CookieOutEffectGenerator::Initialize() {
    for (auto& e : _outEffects)
        e->Release();
    _outEffects.clear();
    _removeOutEffects.clear();
}

void CookieOutEffectGenerator::Request(eng::Vec3 position) {
    float r1 = eng::Random::Value();
    float r2 = eng::Random::Value();
    auto effect = std::make_unique<OutEffect>();
    effect->Initialize(MarkPosition(position, r1, r2), 0, 0, MarkWait);
    _outEffects.push_back(std::move(effect));
}

void CookieOutEffectGenerator::OnUpdate() {
    // Finished effects are noted first and erased after the loop, so the vector doesn't change
    // during the walk. The noted pointers dangle after the erase, hence the clear.
    for (auto& e : _outEffects)
        if (!e->OnUpdate()) _removeOutEffects.push_back(e.get());
    if (_removeOutEffects.empty()) return;
    std::erase_if(_outEffects, [this](const std::unique_ptr<OutEffect>& e) {
        return std::find(_removeOutEffects.begin(), _removeOutEffects.end(), e.get()) !=
               _removeOutEffects.end();
    });
    _removeOutEffects.clear();
}

void CookieOutEffectGenerator::OutEffect::Initialize(eng::Vec3 position, float speed, float angle,
                                                     float wait) {
    _seq = Seq::Declaration;
    _speed = speed;
    // Without a template there is no object, but the effect still runs through its states and ends
    // normally.
    if (std::shared_ptr<const KelAsset> asset = KelResource::GetObject(TemplateName))
        if (eng::SceneObject* o = asset->Instantiate(nullptr)) {
            o->GetTransform().SetPosition(position);
            _gameObject = o->GetHandle();
        }
    // Up, turned by `angle` about the backward axis: clockwise on the screen.
    float rad = angle * std::numbers::pi_v<float> / 180.0f;
    // An angle of 0 points up and 90 points right.
    eng::Vec3 dir{std::sin(rad), std::cos(rad), 0};
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    _direction = len > 0.00001f ? dir * (1 / len) : eng::Vec3{};
    _yAdd = 0;
    _wait = wait;
}

bool CookieOutEffectGenerator::OutEffect::OnUpdate() {
    const float dt = KelSystem::DT();
    switch (_seq) {
    case Seq::Declaration:
        // Request passes a speed of 0, so this state lasts a single update and the mark then stays
        // put.
        _speed -= dt;
        if (_speed <= 0) _seq = Seq::Wait;
        _yAdd += SinkSpeed * dt;
        if (eng::SceneObject* o = _gameObject.Get()) {
            eng::Vec3 p = o->GetTransform().Position() + _direction * (_speed * MoveScale);
            p.y -= _yAdd * dt;
            o->GetTransform().SetPosition(p);
        }
        return true;
    case Seq::Wait:
        // The release comes on the first update that finds the time used up, one after the update
        // that used it up.
        if (_wait > 0) {
            _wait -= dt;
            return true;
        }
        Release();
        return false;
    }
    return false;
}

void CookieOutEffectGenerator::OutEffect::Release() {
    // Keeps a second call from doing anything.
    if (_released) return;
    _released = true;
    if (eng::SceneObject* o = _gameObject.Get()) eng::Engine::Get().Destroy(o);
    _gameObject.Reset();
}

} // namespace GM::InGame
