/*
 * Registers the shared busy flag's UnLock with the engine's class-state mechanism.
 */
#include "framework/files/KelLocalDBControl.h"

#include "engine/core/ClassState.h"

ENG_REGISTER_CLASS_STATE(KelLocalDBControl, &KelLocalDBControl::UnLock);
