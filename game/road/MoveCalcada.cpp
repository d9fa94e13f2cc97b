/*
 * Slides sidewalk pieces along their forward axis and recycles them at the Calcada zone. A
 * recycled piece reads its side's last piece from ControleCalcada, goes one length beyond it and
 * registers itself as the new last, so that shared record keeps the chain going. Recycling may
 * also show a sign, while traffic lights are drawn on enable.
 */
#include "game/road/MoveCalcada.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/road/ControlaInimigos.h"
#include "game/road/ControleCalcada.h"
#include "game/road/MoveAgua.h"
#include "game/road/Rolagem.h"

void MoveCalcada::Awake() {
    Inicializa();
}

void MoveCalcada::Inicializa() {
    // The guard keeps the first recorded x, which recycling returns to, from being overwritten by
    // a shifted one.
    if (iniciado_) return;
    iniciado_ = true;
    trans = &transform();
    forward = transform().forward();
    posXInicial = transform().position().x;
    posInicial = {posXInicial, 0.0f, 49.0f};
}

void MoveCalcada::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    calcada = ControleCalcada::Instance;
    inimigos = ControlaInimigos::Instance;
}

void MoveCalcada::OnEnable() {
    if (!temSemaforo || semaforos.empty()) return;
    for (const auto& s : semaforos)
        if (auto* go = s.get()) go->SetActive(false);
    qualSemaforo = -1;
    // Traffic lights are looks only: cosmetic draws.
    auto& sorte = engine::Random::Cosmetic();
    // About one enable in ten leaves all lights off, with qualSemaforo at -1.
    if (sorte.Value() < 0.9f) {
        qualSemaforo = sorte.Range(0, static_cast<int>(semaforos.size()));
        if (auto* go = semaforos[static_cast<size_t>(qualSemaforo)].get()) go->SetActive(true);
    }
}

void MoveCalcada::Update() {
    if (!Rolagem::Vivo(variaveis.get()) || Rolagem::Acabou(variaveis.get())) return;
    // A right-side piece is turned around, so the sign flips to keep both sides travelling the
    // same way.
    float passo = Rolagem::Passo(gameplay.get(), invertido ? -2.5f : 2.5f);
    transform().setPosition(transform().position() + forward * passo);
}

void MoveCalcada::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Calcada")) return;
    if (rua) {
        for (const auto& s : semaforos)
            if (auto* go = s.get()) go->SetActive(false);
        gameObject().SetActive(false);
        return;
    }
    auto* c = calcada ? calcada.get() : ControleCalcada::Instance.get();
    auto* ini = inimigos ? inimigos.get() : ControlaInimigos::Instance.get();
    float z = transform().position().z + kComprimento;
    if (c) {
        auto& ultima = invertido ? c->calcadaDir : c->calcadaEsq;
        // With the last piece at z 40, this one goes to 50. If it is itself the last, or none is
        // recorded, it moves 10 on from its own z.
        if (auto* t = ultima.get(); t && t != &transform()) z = t->position().z + kComprimento;
        ultima = &transform();
    }
    transform().setPosition({posInicial.x, posInicial.y, z});
    if (c) {
        if (temPlaca) {
            (invertido ? c->temPlacaDir : c->temPlacaEsq) = true;
            (invertido ? c->placaDir : c->placaEsq) = placa;
            bool bloqueada = (ini && (ini->temPonte || ini->temPontePista)) ||
                             (gameplay && gameplay->paraEventos) || (agua && agua->naAgua);
            // A blocked sign skips the draw; otherwise about one recycle in a hundred shows it.
            bool mostra = !bloqueada && engine::Random::Cosmetic().Value() > 0.99f;
            if (auto* p = placa.get()) p->SetActive(mostra);
        } else {
            c->temPlacaDir = c->temPlacaEsq = false;
        }
    }
    // Must follow the placement above, which sets x back to posInicial.x and would undo the bridge
    // shift.
    if (ini && ini->alteraCalcada) {
        auto p = transform().position();
        transform().setPosition({invertido ? 20.0f : -20.0f, p.y, p.z});
    }
}
