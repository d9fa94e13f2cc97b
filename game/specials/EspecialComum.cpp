/*
 * Supplies the steps that the special weapons build on: finding links, choosing targets, locating
 * the car and ending. PegaLinks must run first, since the other helpers read the links it fills
 * and fall back or do nothing where one is empty. Termina closes a special by clearing its count
 * and timers, telling the car and switching the object off.
 */
#include "game/specials/EspecialComum.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ChuteCampoDeVisao.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/Rebote.h"
#include "game/run/VariaveisUsuario.h"

CarroInimigo* EspecialComum::Alvo(engine::Collider& outro) {
    if (!outro.CompareTag("Inimigo")) return nullptr;
    auto* carro = CarroInimigo::DoObjeto(outro.gameObject());
    // Bosses give nullptr just as untagged objects do, so callers need a single check.
    if (!carro || carro->chefe) return nullptr;
    return carro;
}

int32_t EspecialComum::DanoPorPoder(int32_t poder, int32_t divisor, int32_t atual) {
    // Integer division: 250 over 50 gives 5, while exactly 100 keeps atual. The divisor test
    // prevents division by zero.
    if (poder > 100 && divisor > 0) return poder / divisor;
    return atual;
}

void EspecialComum::PegaLinks() {
    // Only empty links are filled, so one that is already set is kept.
    if (!trans) trans = &transform();
    if (!controleCarro) controleCarro = ControleCarro::Instance;
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
    if (!carro) carro = MoveCarro::Instance;
    if (!objetos) objetos = ControlaObjetos::Instance;
    if (!inimigos) inimigos = ControlaInimigos::Instance;
    if (!fase) fase = ControleFases::Instance;
    if (!carregando)
        if (auto* rig = controleCarro.get()) carregando = rig->armaEspecialCarrega;
    // Read on each call, unlike the links, so a new level counts from the next call.
    if (auto* v = variaveis.get()) levelEspecial = v->levelEspecial;
    // The level comes from the save: three steps can be bought, anything else plays as the nearest.
    if (levelEspecial < 1 || levelEspecial > kLevelMaximo) {
        engine::Log::Warning("ESPECIALCOMUM: levelEspecial " + std::to_string(levelEspecial) +
                             " COM PROBLEMA");
        // 0 becomes 1 and 7 becomes 3, which bounds the volleys and the beam time.
        levelEspecial = levelEspecial < 1 ? 1 : kLevelMaximo;
    }
}

bool EspecialComum::JogadorVivo() const {
    auto* v = variaveis.get();
    // A missing link counts as dead, so a special ends instead of firing.
    return v && v->vivo;
}

void EspecialComum::Carrega(bool ligado) {
    if (auto* c = carregando.get()) c->SetActive(ligado);
}

engine::Vector3 EspecialComum::PosicaoCarro() const {
    if (auto* c = carro.get()) return c->transform().position();
    return transform().position();
}

engine::Vector3 EspecialComum::PosicaoBoca() const {
    if (auto* rig = controleCarro.get())
        if (auto* boca = rig->armaEspecialTiro.get()) return boca->position();
    return PosicaoCarro();
}

void EspecialComum::Recuo() {
    auto* rig = controleCarro.get();
    auto* arma = rig ? rig->armaEspecialArma.get() : nullptr;
    if (!arma) return;
    if (auto* rebote = arma->GetComponent<Rebote>()) rebote->StartRecoil(0.25f, 15.0f, 8.0f);
}

void EspecialComum::ChuteCamera() {
    if (auto* c = carro.get())
        if (c->vendo3D()) return;
    engine::Camera* cam = nullptr;
    if (auto* o = objetos.get()) cam = o->cam.get();
    // The main camera stands in when objetos supplies none.
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    ChuteCampoDeVisao::Chuta(*cam);
}

void EspecialComum::Termina() {
    disparos = 0;
    // Pending volleys of this special must not fire into the next one.
    CancelInvoke();
    Carrega(false);
    VoltaCarro();
    gameObject().SetActive(false);
}

void EspecialComum::VoltaCarro() {
    if (auto* c = carro.get()) c->VoltaEspecial();
}
