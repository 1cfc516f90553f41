#include "game/ingame/InGame.h"

#include "engine/core/TypeRegistry.h"

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(InGame, "InGame", InGame);

eng::Handle<eng::SceneObject> InGame::m_gObj;
bool InGame::m_IsGameOver = false;
bool InGame::m_IsMissionMode = false;
int InGame::m_MissionNo = 0;

bool InGame::SetLayer(eng::SceneObject* gObj) {
    if (!gObj)
        return true;
    for (size_t i = 0; i < gObj->ChildCount(); ++i)
        SetLayer(gObj->Child(i));
    gObj->SetLayer(PlayFieldLayer);
    return true;
}

void InGame::PlayApplaud(const std::string&) {}

void InGame::CookieDeleteParticleRequest(eng::Vec3) {}

} // namespace GM::InGame
