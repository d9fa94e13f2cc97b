#include "game/runscreens/ControlaMissaoGP.h"

engine::Ref<ControlaMissaoGP> ControlaMissaoGP::Instance;
