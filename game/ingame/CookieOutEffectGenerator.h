#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GM::InGame {

// The short "out" marks at the bottom corner on the side where a cookie fell out.
class CookieOutEffectGenerator {
public:
    static constexpr const char* TemplateName = "out";

    class OutEffect {
    public:
        enum class Seq : int32_t { Declaration = 0, Wait = 1 };

        void Initialize(eng::Vec3 position, float speed, float angle, float wait);
        // False once finished.
        bool OnUpdate();
        // Destroys the mark once.
        void Release();
        eng::SceneObject* GetGameObject() const { return _gameObject.Get(); }

    private:
        eng::Handle<eng::SceneObject> _gameObject;
        eng::Vec3 _direction;
        float _speed = 0;
        float _yAdd = 0;
        Seq _seq = Seq::Declaration;
        float _wait = 0;
        bool _released = false;
    };

    // Releases every effect still running.
    void Initialize();
    // A mark for a cookie lost at `position` (main-camera world).
    void Request(eng::Vec3 position);
    void OnUpdate();
    size_t Count() const { return _outEffects.size(); }
    const OutEffect* At(size_t i) const { return i < _outEffects.size() ? _outEffects[i].get() : nullptr; }

    // Where the mark of a cookie lost at x appears, for the two random draws r1, r2.
    static eng::Vec3 MarkPosition(eng::Vec3 position, float r1, float r2);

private:
    std::vector<std::unique_ptr<OutEffect>> _outEffects;
    std::vector<OutEffect*> _removeOutEffects;
};

} // namespace GM::InGame
