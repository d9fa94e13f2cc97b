#include "game/ladder/SubChefeFinal.h"

#include "engine/core/GameObject.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"

void SubChefeFinal::RegisterMethods(engine::MethodTable& m) {
    m.Add("Laser", &SubChefeFinal::Laser);
    m.Add("DesativaLaser", &SubChefeFinal::DesativaLaser);
    m.Add("Carrega", &SubChefeFinal::Carrega);
}

void SubChefeFinal::OnEnable() {
    if (!variaveis) {
        variaveis = VariaveisUsuario::Instance;
        gameplay = ControlaGameplay::Instance;
        inimigos = ControlaInimigos::Instance;
    }
    Invoke("Carrega", 1.5f);
    Invoke("Laser", 2.0f);
}

void SubChefeFinal::OnDisable() {
    // The beam cycle ends with the body; timers would otherwise run on while it is back in the pool.
    CancelInvoke();
    if (auto* l = laser.get()) l->SetActive(false);
    if (auto* c = carregando.get()) c->SetActive(false);
}

void SubChefeFinal::Laser() {
    if (auto* l = laser.get()) l->SetActive(true);
    Invoke("DesativaLaser", 2.0f);
}

void SubChefeFinal::DesativaLaser() {
    if (auto* l = laser.get()) l->SetActive(false);
    if (auto* c = carregando.get()) c->SetActive(false);
    Invoke("Carrega", 1.5f);
    Invoke("Laser", 2.0f);
}

void SubChefeFinal::Carrega() {
    if (auto* c = carregando.get()) c->SetActive(true);
}

void SubChefeFinal::Misseis() {
    auto* i = inimigos.get();
    if (!i) return;
    // One barrage: every further hit below the mark used to stack another repeating timer.
    if (i->IsInvoking("CriaMissilTeleguiadoPreChefe")) return;
    i->InvokeRepeating("CriaMissilTeleguiadoPreChefe", 0.0f, kPeriodoMisseis);
}

void SubChefeFinal::Cancela() {
    if (auto* i = inimigos.get()) i->CancelInvoke();
}
