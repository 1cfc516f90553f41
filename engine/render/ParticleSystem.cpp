/*
 * Simulates and draws particle effects. Enabled effects register themselves in a shared list,
 * which SimulateAll walks to step each one. A step ages and moves the living particles, removes
 * the expired ones, then emits new ones from bursts and from the steady rate, and may finally
 * destroy the owning object. Draw only reads the particles, taking colour and size from the
 * fraction of life each has used, and sends one batch to SDL.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Window.h"
#include "engine/render/Textures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = -9.81f;

// Holds plain pointers without owning them, so an effect has to leave the list before its memory
// goes.
std::vector<ParticleSystem*>& EnabledEffects() {
    static std::vector<ParticleSystem*> s_list;
    return s_list;
}

// A [min, max] pair, or one number for both.
FieldList<ParticleSystem>::Reader RangeField(Vec2 ParticleSystem::*member) {
    return [member](ParticleSystem& p, const Value& v, FieldContext& ctx) {
        if (v.IsNumber()) {
            p.*member = {v.AsFloat(), v.AsFloat()};
            return true;
        }
        Vec2 range;
        if (!ReadField(v, range, ctx)) return false;
        // Stored in ascending order whichever way the data gives it: [3, 1] becomes 1 to 3.
        p.*member = {std::min(range.x, range.y), std::max(range.x, range.y)};
        return true;
    };
}

// Equal ends return the value directly, without drawing a random number.
float Pick(Vec2 range) {
    return range.x == range.y ? range.x : Random::Range(range.x, range.y);
}

// Linear interpolation between keys, which must be in ascending time order. Outside their range
// the nearest end key holds: with value 1 at 0 and 3 at 0.5, t 0.25 gives 2 and t 0.8 gives 3.
template <class Key, class V, class Get>
V Evaluate(const std::vector<Key>& keys, float t, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
            const V a = get(keys[i - 1]), b = get(keys[i]);
            if constexpr (std::is_same_v<V, Color>)
                return {Lerp(a.r, b.r, u), Lerp(a.g, b.g, u), Lerp(a.b, b.b, u), Lerp(a.a, b.a, u)};
            else
                return Lerp(a, b, u);
        }
    return get(keys.back());
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
} // namespace

void ParticleBurst::DescribeFields(FieldList<ParticleBurst>& f) {
    f.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count);
}
void ParticleColorKey::DescribeFields(FieldList<ParticleColorKey>& f) {
    f.Add("time", &ParticleColorKey::time).Add("color", &ParticleColorKey::color);
}
void ParticleSizeKey::DescribeFields(FieldList<ParticleSizeKey>& f) {
    f.Add("time", &ParticleSizeKey::time).Add("size", &ParticleSizeKey::size);
}

void ParticleSystem::DescribeFields(FieldList<ParticleSystem>& f) {
    f.Add("duration", &ParticleSystem::duration)
        .Add("loop", &ParticleSystem::loop)
        .Add("playOnStart", &ParticleSystem::playOnStart)
        .Custom("startLifetime", RangeField(&ParticleSystem::startLifetime))
        .Custom("startSpeed", RangeField(&ParticleSystem::startSpeed))
        .Custom("startSize", RangeField(&ParticleSystem::startSize))
        .Add("startColor", &ParticleSystem::startColor)
        .Add("gravityModifier", &ParticleSystem::gravityModifier)
        .Add("rateOverTime", &ParticleSystem::rateOverTime)
        .Add("bursts", &ParticleSystem::bursts)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("spreadAngle", &ParticleSystem::spreadAngle)
        .Add("radius", &ParticleSystem::radius)
        .Add("colorOverLife", &ParticleSystem::colorOverLife)
        .Add("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Add("texture", &ParticleSystem::texture)
        .Add("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    DescribeRendererFields(f);
}

// Does nothing while already playing, so restarting a cycle midway needs Stop first. Particles
// still alive from an earlier run are kept.
void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    m_played = true;
    m_time = 0;
    m_rateCarry = 0;
    m_firstStep = true;
}

// Without `clear`, only emission ends: Simulate goes on moving and ageing the remaining particles
// until they expire.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

// Adds up to `count` particles and drops what exceeds the cap: with maxParticles 100 and 95 alive,
// a request for 10 adds 5. An unrotated object emits straight up at 90 degrees, and a spreadAngle
// of 30 widens that to 60 to 120.
void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Vec2 origin = t.Position().XY();
    const float up = 90 + t.Rotation();
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < std::max(maxParticles, 0); ++i) {
        Particle p;
        float angle = up;
        if (spreadAngle > 0) angle += Random::Range(-spreadAngle, spreadAngle);
        const Vec2 dir{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
        p.position = origin;
        // The offset follows the particle's own direction, so with a positive speed it starts
        // inside the radius and moves outwards.
        if (radius > 0) p.position += dir * (radius * Random::Value());
        p.velocity = dir * Pick(startSpeed);
        // The floor keeps the lifetime above zero, since Draw divides the age by it.
        p.lifetime = std::max(Pick(startLifetime), 1e-4f);
        p.size = Pick(startSize);
        m_particles.push_back(p);
    }
}

// The half-open range keeps adjoining steps from sharing a burst: one at 0.5 is left out of [0.4,
// 0.5) and fires in [0.5, 0.6).
void ParticleSystem::FireBursts(float from, float to) {
    // Bursts at [from, to); the very first step of a cycle also takes a burst at its start.
    for (const ParticleBurst& b : bursts)
        if ((b.time >= from && b.time < to) || (m_firstStep && b.time <= from)) Emit(b.count);
    m_firstStep = false;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is there first, so particles born this step start where they are born.
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move: at
        // gravityModifier 1 and dt 0.1, a particle at rest gains -0.981 and moves -0.0981.
        p.velocity.y += fall;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles for this
    // step's births.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing) {
        // A zero or negative duration would keep the loop below from ever bringing `to` under the
        // cycle length.
        const float cycle = duration > 0 ? duration : 1e-3f;
        float from = m_time, to = m_time + dt;
        // Splits a step that crosses the end of a cycle. With duration 1, m_time 0.9 and dt 0.3,
        // bursts fire for [0.9, 1) and, when looping, for [0, 0.2). A long step may pass through
        // several cycles.
        while (m_playing && to >= cycle) {
            FireBursts(from, cycle);
            if (!loop) {
                m_playing = false;
                break;
            }
            from = 0;
            to -= cycle;
            m_firstStep = true;
        }
        if (m_playing) {
            FireBursts(from, to);
            m_time = to;
        }
        // The fraction of a particle left over carries into the next step: at rate 25 and dt 0.1,
        // the first step has 2.5 due and emits 2, the next has 3.0 and emits 3.
        m_rateCarry += std::max(rateOverTime, 0.0f) * dt;
        const int due = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(due);
        Emit(due);
    }

    // m_played spares an effect that is waiting for its first Play, which has no particles yet
    // either.
    if (destroyWhenDone && m_played && !IsAlive()) Engine::Get().Destroy(&Object());
}

void ParticleSystem::SimulateAll(float dt) {
    auto& list = EnabledEffects();
    // Index loop: nothing here enables or disables an effect, but stay safe if a destroy did.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->Simulate(dt);
}

// `t` is the fraction of life used, 0 to 1. Without keys the factor is white.
Color ParticleSystem::ColorAt(float t) const {
    return startColor *
           Evaluate(colorOverLife, t, Color::White(), [](const ParticleColorKey& k) { return k.color; });
}

float ParticleSystem::SizeAt(float t) const {
    return Evaluate(sizeOverLife, t, 1.0f, [](const ParticleSizeKey& k) { return k.size; });
}

void ParticleSystem::Draw(const CameraView& view) {
    if (m_particles.empty()) return;
    SDL_Texture* handle = nullptr;
    if (!texture.empty()) {
        // The picture is looked up again whenever the texture epoch changes, so a pointer from an
        // earlier epoch is not reused.
        if (!m_picture || m_pictureEpoch != Textures::Epoch()) {
            m_picture = &Textures::Get(texture);
            m_pictureEpoch = Textures::Epoch();
        }
        handle = Textures::Handle(*m_picture);
        if (handle) {
            SDL_SetTextureColorMod(handle, 255, 255, 255);
            SDL_SetTextureAlphaMod(handle, 255);
        }
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(m_particles.size() * 4);
    indices.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * SizeAt(t);
        // The square's corners lie about 1.414 times `half` from its centre, so a circle of 1.5
        // times `half` covers it and no visible corner is culled.
        if (half <= 0 || !view.MayShow(p.position, half * 1.5f)) continue;
        const Color c = ColorAt(t);
        if (c.a <= 0) continue;
        const SDL_Color colour{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        const Vec2 s = view.WorldToScreen(p.position);
        const float h = half * view.pixelsPerUnit;
        const int base = static_cast<int>(vertices.size());
        // Corners run clockwise from the top left on screen, where y grows downwards, matching
        // texture coordinates that start at the top left. With a null texture the quads are plain
        // colour.
        vertices.push_back({{s.x - h, s.y - h}, colour, {0, 0}});
        vertices.push_back({{s.x + h, s.y - h}, colour, {1, 0}});
        vertices.push_back({{s.x + h, s.y + h}, colour, {1, 1}});
        vertices.push_back({{s.x - h, s.y + h}, colour, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
    }
    if (!indices.empty())
        SDL_RenderGeometry(Window::Renderer(), handle, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    auto& list = EnabledEffects();
    // A second entry would make SimulateAll step this effect twice per call.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // Reset before Play, which sets it again.
    m_played = false;
    if (playOnStart) Play();
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    std::erase(EnabledEffects(), this);
}

// Covers destruction without a prior OnDisabled; erasing an absent pointer does nothing.
ParticleSystem::~ParticleSystem() {
    std::erase(EnabledEffects(), this);
}

} // namespace eng
