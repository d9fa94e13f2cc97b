#pragma once

#include "game/ui/BalaoInfoComum.h"

// A drone's information balloon, "1" to "9".
class BalaoInfoDrone : public BalaoInfoComum<BalaoInfoDrone, 9> {};
