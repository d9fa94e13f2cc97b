#include "game/bosses/TiroChefe1Tutorial.h"

#include "engine/math/Mathf.h"
#include "game/enemy/TiroInimigo.h"
#include "game/run/TutorialGP.h"

void TiroChefe1Tutorial::Start() {
    auto* t = tiro.get();
    auto* tut = TutorialGP::Instance.get();
    if (!t || !tut || tut->tutorial != 0) return;
    // The intro run's first boss is a lesson: half damage, slow bullets.
    t->dano = static_cast<int32_t>(engine::Mathf::RoundHalfEven(static_cast<double>(t->dano) * 0.5));
    t->velocidade = t->velocidade2 = t->velocidade3 = 8.0f;
}
