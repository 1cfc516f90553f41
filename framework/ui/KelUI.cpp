#include "framework/ui/KelUI.h"

#include "engine/core/TypeRegistry.h"

ENG_REGISTER_COMPONENT(KelUI);
