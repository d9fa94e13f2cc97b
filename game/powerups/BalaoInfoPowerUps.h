#pragma once

#include "game/ui/BalaoInfoComum.h"

// A power-up's information balloon, "1" to "7".
class BalaoInfoPowerUps : public BalaoInfoComum<BalaoInfoPowerUps, 7> {};
