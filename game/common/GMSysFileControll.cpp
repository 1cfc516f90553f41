/*
 * Registers UnLock as the class state handler, which clears the busy flag.
 */
#include "game/common/GMSysFileControll.h"

#include "engine/core/ClassState.h"

ENG_REGISTER_CLASS_STATE(GMSysFileControll, &GM::Common::GMSysFileControll::UnLock);
