/*
 * Registers the boot loader base class with the engine's type registry.
 */
#include "framework/resource/KelResourceLoader.h"

#include "engine/core/TypeRegistry.h"

ENG_REGISTER_COMPONENT(KelResourceLoader);
