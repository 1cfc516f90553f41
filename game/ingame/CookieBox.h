#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/core/KelGameObject.h"
#include "game/ingame/CookieGenerator.h"

#include <cstdint>
#include <memory>

namespace GM::InGame {

// The behaviour on the cookie box at the top of the screen: shows the box template, owns the
// cookie generator, tells it where new cookies start and runs it every frame.
class CookieBox : public KelGameObject {
public:
    enum class eSEQ : int32_t { IDLE = 0, BOX_UP_CHECK = 1, BOX_UP = 2 };

    // Called by the cookie manager after placing the box, at every game start and restart.
    void Initialize();

    void OnFirstFrame() override {}
    void OnFrame() override;
    void OnDestroyed() override;

    static CookieGenerator* GetGenerator() { return m_CookieGenerator.get(); }
    eng::SceneObject* GetBoxObject() const { return m_CookieBoxObj.Get(); }
    eng::Vec3 GetBoxPosition() const { return m_CookieBoxPos; }

private:
    void RefreshPosition();

    static std::unique_ptr<CookieGenerator> m_CookieGenerator; // none while no box exists
    eng::Handle<eng::SceneObject> m_CookieBoxObj;
    eng::Vec3 m_CookieBoxPos;
};

} // namespace GM::InGame
