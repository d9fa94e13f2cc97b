/*
 * Defines the shared ControlaMissaoGP reference, which starts out empty.
 */
#include "game/run/ControlaMissaoGP.h"

engine::Ref<ControlaMissaoGP> ControlaMissaoGP::Instance;
