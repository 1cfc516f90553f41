#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace eng {

struct Texture;

// A number of particles let out at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void DescribeFields(FieldList<ParticleBurst>& f);
};

// A point of a curve over a particle's life (0 at birth, 1 at death).
struct ParticleColorKey {
    float time = 0;
    Color color;
    static void DescribeFields(FieldList<ParticleColorKey>& f);
};
struct ParticleSizeKey {
    float time = 0;
    float size = 1;
    static void DescribeFields(FieldList<ParticleSizeKey>& f);
};

// A particle effect: bursts and a steady rate let particles out from the object's position within a
// spread about its up direction; they move, fall by gravity times the modifier, and change colour
// and size over their life. Simulated in world space after the animation players, with the engine's
// random source, so a seeded run repeats.
class ParticleSystem : public Renderer {
public:
    static void DescribeFields(FieldList<ParticleSystem>& f);

    void Play();
    // Stops letting particles out; with `clear`, the live ones vanish too.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    // Letting particles out (between Play and Stop, or the end of a cycle that does not loop).
    bool IsPlaying() const { return m_playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    size_t ParticleCount() const { return m_particles.size(); }
    // Lets `count` particles out now.
    void Emit(int count);

    float duration = 5; // seconds a cycle
    bool loop = true;
    bool playOnStart = true;  // plays whenever it becomes enabled
    Vec2 startLifetime{5, 5}; // seconds, min and max
    Vec2 startSpeed{5, 5};    // world units a second, min and max
    Vec2 startSize{1, 1};     // world units, min and max
    Color startColor;
    float gravityModifier = 0; // times the world's gravity
    float rateOverTime = 10;   // particles a second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float spreadAngle = 25;                      // degrees either side of the object's up
    float radius = 0;                            // particles start within this distance of the object
    std::vector<ParticleColorKey> colorOverLife; // multiplies the start colour
    std::vector<ParticleSizeKey> sizeOverLife;   // multiplies the start size
    std::string texture;                         // picture path; plain squares without one
    bool destroyWhenDone = false;                // destroy the object once stopped and empty

    void OnEnabled() override;
    void OnDisabled() override;
    ~ParticleSystem() override;
    void Draw(const CameraView& view) override;

    // Advances every enabled effect (called by the render system after the animation players).
    static void SimulateAll(float dt);
    void Simulate(float dt);

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };
    void FireBursts(float from, float to);
    Color ColorAt(float t) const;
    float SizeAt(float t) const;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_played = false; // has played since it was enabled
    float m_time = 0;      // seconds into the cycle
    float m_rateCarry = 0; // fraction of a particle owed by the rate
    bool m_firstStep = false;
    mutable const Texture* m_picture = nullptr;
    mutable unsigned m_pictureEpoch = 0;
};

} // namespace eng
