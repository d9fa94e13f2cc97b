#pragma once

#include "engine/core/Behaviour.h"

// The other mobile platform's sign-in start; nothing to do on this one.
class IniciaGC : public engine::Behaviour {};
