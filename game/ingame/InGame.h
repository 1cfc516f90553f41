#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace GM::InGame {

// The play screen's controller. Only the class-wide queries the cookies, the generator and the
// camera rely on are here so far; the game flow fills in the rest.
class InGame : public eng::Behaviour {
public:
    // Every descendant of `gObj` (children first) and then `gObj` itself on the play-field layer.
    static bool SetLayer(eng::SceneObject* gObj);
    static eng::SceneObject* GetGameObject() { return m_gObj.Get(); }
    static bool IsGameOver() { return m_IsGameOver; }
    static bool IsMissionMode() { return m_IsMissionMode; }
    static int GetMissionNo() { return m_MissionNo; }
    static void PlayApplaud(const std::string& name);

    // The vanish particle of a cleared cookie.
    void CookieDeleteParticleRequest(eng::Vec3 position);

    static constexpr int PlayFieldLayer = 9;

    static eng::Handle<eng::SceneObject> m_gObj;
    static bool m_IsGameOver;
    static bool m_IsMissionMode;
    static int m_MissionNo;
};

} // namespace GM::InGame
