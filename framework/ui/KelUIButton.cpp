#include "framework/ui/KelUIButton.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelSystem.h"

ENG_REGISTER_COMPONENT(KelUIButton);

void KelUIButton::OnCreate() { KelSystem::AddKelUIButton(this); }
void KelUIButton::OnDestroyed() { KelSystem::RemoveKelUIButton(this); }
