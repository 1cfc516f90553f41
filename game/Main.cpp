#include "game/Main.h"

float Main::m_sTouchOfsX = 0;
float Main::m_sTouchOfsY = 0;
