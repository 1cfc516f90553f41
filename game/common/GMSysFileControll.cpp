#include "game/common/GMSysFileControll.h"
