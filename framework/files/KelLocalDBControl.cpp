#include "framework/files/KelLocalDBControl.h"
