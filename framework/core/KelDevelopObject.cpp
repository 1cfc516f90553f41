/*
 * Removes its scene object when created in a release build; a later SetDevelopBuild changes
 * nothing for it.
 */
#include "framework/core/KelDevelopObject.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/KelDebug.h"

ENG_REGISTER_COMPONENT(KelDevelopObject);

void KelDevelopObject::OnCreate() {
    if (!KelDebug::IsDevelopBuild()) eng::Engine::Get().Destroy(&Object());
}
