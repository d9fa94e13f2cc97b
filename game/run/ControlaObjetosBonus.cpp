// Pick-up drops and the drone pools of the run's object spawner.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/drones/Drone.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

namespace {

// Each call takes a number from the shared random stream, so adding, removing or reordering calls
// changes the later draws of a run.
float Valor() {
    return engine::Random::value();
}
int32_t Ate(int32_t n) {
    return engine::Random::RangeInclusive(0, n);
}

void Lista(std::vector<engine::Ref<engine::GameObject>>& lista, engine::GameObject* go) {
    if (!go) return;
    // A pick-up swept at the player's death stays listed; placing it again must not list it twice.
    for (const auto& r : lista)
        if (r.get() == go) return;
    lista.emplace_back(go);
}

// Returns null when the pool has no free copy. The parent is set before the position and angles,
// so the copy ends at world point p with zero angles whatever the parent's own pose is.
engine::GameObject* ColocaFilho(PoolDeObjetos& pool, const engine::Vector3& p, engine::Transform* pai) {
    auto* go = pool.PrimeiraLivre();
    if (!go) return nullptr;
    go->transform().SetParent(pai, true);
    go->transform().setPosition(p);
    go->transform().setEulerAngles(engine::Vector3::zero);
    go->SetActive(true);
    return go;
}

// Unlike ColocaFilho, this sets neither parent nor angles, so a caller that needs a heading must
// turn the returned object itself.
engine::GameObject* ColocaNaPosicao(PoolDeObjetos& pool, const engine::Vector3& p) {
    auto* go = pool.PrimeiraLivre();
    if (!go) return nullptr;
    go->transform().setPosition(p);
    go->SetActive(true);
    return go;
}

}  // namespace

// Settles the kind in a, then places it. A qualBonus of 0 asks for a random kind and any other
// value names one, but a named kind still goes through the filters below, and a refused kind
// usually becomes 0, the coins. Nothing drops once the player is dead.
void ControlaObjetos::CriaBonus(const engine::Vector3& posicao, int32_t qualBonus) {
    auto* variaveis = VariaveisUsuario::Instance.get();
    if (!variaveis || !variaveis->vivo) return;
    if (qtdBonusNaTela < 0) qtdBonusNaTela = 0;
    auto* carro = MoveCarro::Instance.get();
    auto* gameplay = ControlaGameplay::Instance.get();

    int32_t a = qualBonus;
    int32_t b = 1;
    if (a == 0) {
        (void)Valor();  // drawn and unused, kept so the stream stays in step with every run before
        // The rolls run in turn and a later hit replaces an earlier one. Rolls of 0.7, 0.8, 0.5
        // and 0.95 draw a from 0-4, then from 0-5, leave it alone, then draw it from 0-11, and
        // that last draw counts.
        a = Valor() > 0.65f ? Ate(4) : 0;
        if (Valor() > 0.75f) a = Ate(5);
        if (Valor() > 0.85f) a = Ate(8);
        if (Valor() > 0.9f) a = Ate(11);
    }

    // What the player cannot use is redrawn among the plain power-ups.
    if ((a == 4 && dronesDisponiveis.empty()) || (a == 9 && variaveis->levelVeiculo == 0) ||
        (a == 11 && variaveis->levelHovercraft == 0))
        a = Ate(3);
    bool bulletLigado = carro && carro->bullet;
    bool ultraLigado = carro && carro->ultra;
    // Either of the two NaTela flags blocks both kind 8 and kind 7. The count goes up before it is
    // tested, so requests 1 and 2 pass and the third becomes coins.
    if (a == 8) {
        if (!ultraNaTela && !bulletNaTela && !bulletLigado) {
            ++qtdBulletDados;
            if (qtdBulletDados >= 3) a = 0;
        } else {
            a = 0;
        }
    } else if (a == 7) {
        if (!ultraNaTela && !bulletNaTela && !ultraLigado) {
            ++qtdUltraDados;
            if (qtdUltraDados >= 3) a = 0;
        } else {
            a = 0;
        }
    } else if (a == 6) {
        if (variaveis->levelEspecial != 0) {
            // Here the count rises even when especialNaTela refuses the drop, so a refused request
            // also uses up one of the two allowed.
            ++qtdEspeciaisDados;
            if (qtdEspeciaisDados > 2 || especialNaTela) a = 0;
        } else {
            a = 0;
        }
    }

    // Crowding: with two counted pick-ups out, a random drop is coins.
    if (qualBonus != 0 || qtdBonusNaTela <= 1) {
        double varsk = gameplay ? gameplay->varsk : 0.0;
        double meta = gameplay ? gameplay->metaVarsk : 0.0;
        if (a == 11) {
            // With randomHovercraft at 1 the first request passes, as 1 > 1 is false, and the
            // second becomes coins. A request refused because varsk is past 80% of the goal is
            // counted too.
            ++qtdHovercraftsDados;
            if (varsk > meta * 0.8 || qtdHovercraftsDados > randomHovercraft) a = 0;
        } else if (a == 10) {
            ++qtdGemasDadas;
            if (qtdGemasDadas >= 3) a = 0;
        } else if (a == 9) {
            ++qtdVeiculosDados;
            if (varsk > meta * 0.75 || qtdVeiculosDados > randomVeiculo) a = 0;
        }
    } else {
        a = 0;
    }
    if (a == 0) {
        // The second roll overrides the first: 0.5 then 0.7 gives 2 and then 3, while 0.2 then 0.4
        // leaves 1.
        b = Valor() > 0.33f ? 2 : 1;
        if (Valor() > 0.66f) b = 3;
    }

    // Flying or on water the drops are loot only.
    if (carro && (carro->aviao || carro->hovercraft)) {
        // Both rolls are taken before either is tested, so this step spends two random numbers
        // whatever the result. It also replaces a kind named by the caller.
        float p = Valor();
        float q = Valor();
        a = q > 0.96f ? 10 : p > 0.75f ? 5 : 0;
        b = 3;
    }
    // A kind turned to 0 by this line or the next missed the coin roll above, so it drops the
    // initial b of 1, or 3 when flying or on water.
    if (variaveis->paraEventos && (a == 4 || a == 6 || a == 7 || a == 8 || a == 9)) a = 0;
    if (tutorial <= 0 && a >= 9 && a <= 12) a = 0;

    engine::Vector3 p{posicao.x, 0.0f, posicao.z};
    // Lists what it places and passes a null through, which is how the coin loop and
    // colocaOuReserva notice that a pool gave nothing.
    auto coloca = [&](size_t pool) -> engine::GameObject* {
        auto* go = bonusPools[pool].Coloca(p, engine::Vector3::zero);
        Lista(bonusAtivos, go);
        return go;
    };
    // The rare kinds fall back to a pick-up of pool 5 when their single copy is out.
    auto colocaOuReserva = [&](size_t pool) {
        if (!coloca(pool)) coloca(5);
    };
    // Kinds 0-10 match their pool's index, but 11, 12 and 13 go to pools 13, 11 and 12. Kinds 0, 5
    // and 10 leave qtdBonusNaTela alone, so they do not add to the crowding.
    switch (a) {
        case 0:
            for (int32_t i = 0; i < b; ++i)
                if (!coloca(0)) break;
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            ++qtdBonusNaTela;
            coloca(static_cast<size_t>(a));
            break;
        case 5:
            coloca(5);
            break;
        case 6:
            ++qtdBonusNaTela;
            coloca(6);
            especialNaTela = true;
            break;
        case 7:
            ++qtdBonusNaTela;
            coloca(7);
            bulletNaTela = true;
            break;
        case 8:
            ++qtdBonusNaTela;
            coloca(8);
            ultraNaTela = true;
            break;
        case 9:
            ++qtdBonusNaTela;
            colocaOuReserva(9);
            break;
        case 10:
            coloca(10);
            break;
        case 11:
            ++qtdBonusNaTela;
            colocaOuReserva(13);
            break;
        case 12:
            ++qtdBonusNaTela;
            coloca(11);
            break;
        case 13:
            ++qtdBonusNaTela;
            colocaOuReserva(12);
            break;
        default:
            // A drop kind from a car template outside the table gives nothing.
            engine::Log::Info("CONTROLAOBJETOS: qualBonus " + std::to_string(a) + " NAO EXISTE");
            break;
    }
}

// Skips the filters and the crowding count of CriaBonus, though the copy joins the same active
// list. PreencheBonus fills this pool only when the saved mission has a template.
engine::GameObject* ControlaObjetos::CriaMissao(const engine::Vector3& posicao) {
    auto* go = bonusMissao.Coloca({posicao.x, 0.0f, posicao.z}, engine::Vector3::zero);
    Lista(bonusAtivos, go);
    return go;
}

// Only hides the rivals: the list keeps its entries, and one whose object is gone is skipped.
void ControlaObjetos::RetiraRival() {
    for (const auto& r : rivaisAtivos)
        if (auto* go = r.get()) go->SetActive(false);
}

// The drone shots set the position only and return null when no copy is free. PreencheDrones fills
// each of these pools only if its drone kind is owned.
engine::GameObject* ControlaObjetos::CriaTiroDrone1(const engine::Vector3& p) {
    return ColocaNaPosicao(tirosDrone1, p);
}
engine::GameObject* ControlaObjetos::CriaTiroDrone2(const engine::Vector3& p) {
    return ColocaNaPosicao(tirosDrone2, p);
}
engine::GameObject* ControlaObjetos::CriaTiroDrone3(const engine::Vector3& p) {
    return ColocaNaPosicao(tirosDrone3, p);
}
engine::GameObject* ControlaObjetos::CriaTiroDrone6(const engine::Vector3& p) {
    return ColocaNaPosicao(tirosDrone6, p);
}
// The drone blasts become children of pai but start at world point p.
engine::GameObject* ControlaObjetos::CriaExplosaoDrone1(const engine::Vector3& p, engine::Transform* pai) {
    return ColocaFilho(explosoesDrone1, p, pai);
}
engine::GameObject* ControlaObjetos::CriaExplosaoDrone3(const engine::Vector3& p, engine::Transform* pai) {
    return ColocaFilho(explosoesDrone3, p, pai);
}
engine::GameObject* ControlaObjetos::CriaExplosaoDrone5(const engine::Vector3& p, engine::Transform* pai) {
    return ColocaFilho(explosoesDrone5, p, pai);
}
engine::GameObject* ControlaObjetos::CriaExplosaoDrone6(const engine::Vector3& p, engine::Transform* pai) {
    return ColocaFilho(explosoesDrone6, p, pai);
}
engine::GameObject* ControlaObjetos::CriaExplosaoDrone8(const engine::Vector3& p, engine::Transform* pai) {
    return ColocaFilho(explosoesDrone8, p, pai);
}
engine::GameObject* ControlaObjetos::CriaExplosaoDrone9(const engine::Vector3& p, engine::Transform* pai) {
    return ColocaFilho(explosoesDrone9, p, pai);
}

// bonus and qtdBonus are read with the same index as bonusPools, so the three must stay in step.
void ControlaObjetos::PreencheBonus() {
    for (size_t k = 0; k < bonusPools.size(); ++k) {
        bonusPools[k].Preenche(bonus[k], qtdBonus[k], bonusContainer.get());
        // The run's plane and hovercraft allowances are drawn between these pools, whatever they hold.
        if (k == 8) randomVeiculo = Valor() > 0.6f ? 1 : 2;
        if (k == 12) randomHovercraft = Valor() > 0.6f ? 1 : 2;
    }
    auto* jogo = VariaveisDeJogo::Instance.get();
    if (jogo && jogo->temMissao) {
        int32_t missao = SaveGame::Instance().Load<int32_t>("missaoAtual", 0);
        // Saved missions count from 1, so mission 3 uses missoes[2]. The default 0 gives -1, which
        // the first test catches before the list is indexed.
        int32_t i = missao - 1;
        if (i < 0 || static_cast<size_t>(i) >= missoes.size() || !missoes[static_cast<size_t>(i)])
            engine::Log::Info("CONTROLAOBJETOS: missao " + std::to_string(missao) + " NAO EXISTE");
        else
            bonusMissao.Preenche(missoes[static_cast<size_t>(i)], qtdMissao, bonusContainer.get());
    }
}

// IniciaDrone's indice depends on this fill order: with only kinds 1 and 3 owned, places 0 and 1
// hold kind 1 and places 2 and 3 hold kind 3.
void ControlaObjetos::PreencheDrones() {
    // Two copies of each owned kind, in kind order.
    for (size_t t = 0; t < drone.size() && t < niveisDrones.size(); ++t)
        if (niveisDrones[t] > 0) drones.Preenche(drone[t], 2, dronesContainer.get());
    // tipo counts from 1 and must not be 0, since tipo - 1 would wrap around.
    auto tem = [this](size_t tipo) { return tipo <= niveisDrones.size() && niveisDrones[tipo - 1] > 0; };
    if (tem(1)) {
        tirosDrone1.Preenche(tiroDrone1, qtdTirosDrone1, tirosContainer.get());
        explosoesDrone1.Preenche(explosaoDrone1, qtdExplosaoDrone1, explosaoContainer.get());
    }
    if (tem(2)) tirosDrone2.Preenche(tiroDrone2, qtdTirosDrone2, tirosContainer.get());
    if (tem(3)) {
        tirosDrone3.Preenche(tiroDrone3, qtdTirosDrone3, tirosContainer.get());
        explosoesDrone3.Preenche(explosaoDrone3, qtdExplosaoDrone3, explosaoContainer.get());
    }
    if (tem(6)) {
        tirosDrone6.Preenche(tiroDrone6, qtdTirosDrone6, tirosContainer.get());
        explosoesDrone6.Preenche(explosaoDrone6, qtdExplosaoDrone6, explosaoContainer.get());
    }
    if (tem(5)) explosoesDrone5.Preenche(explosaoDrone5, qtdExplosaoDrone5, explosaoContainer.get());
    if (tem(8)) explosoesDrone8.Preenche(explosaoDrone8, qtdExplosaoDrone8, explosaoContainer.get());
    if (tem(9)) explosoesDrone9.Preenche(explosaoDrone9, qtdExplosaoDrone9, explosaoContainer.get());
}

// bonusPools and the drones pool are not part of this sum.
size_t ControlaObjetos::TotalDeCopiasBonus() const {
    return bonusMissao.size() + tirosDrone1.size() + tirosDrone2.size() + tirosDrone3.size() +
           tirosDrone6.size() + explosoesDrone1.size() + explosoesDrone3.size() + explosoesDrone5.size() +
           explosoesDrone6.size() + explosoesDrone8.size() + explosoesDrone9.size();
}

// indice is a place in the drones pool, not a kind. A missing copy ends the call before the side's
// state changes.
void ControlaObjetos::IniciaDrone(size_t indice, bool direita) {
    auto* go = drones.at(indice);
    if (!go) return;
    auto* carro = MoveCarro::Instance.get();
    engine::Transform* ancora = nullptr;
    if (carro) ancora = direita ? carro->droneDir.get() : carro->droneEsq.get();
    // ControleCarro supplies the mount when MoveCarro is absent or has none. With neither, the
    // position is left as it was and Ativa gets a null anchor.
    if (!ancora)
        if (auto* cc = ControleCarro::Instance.get())
            ancora = direita ? cc->droneDir.get() : cc->droneEsq.get();
    if (direita) {
        droneDir = true;
        droneDirObj = go;
    } else {
        droneEsq = true;
        droneEsqObj = go;
    }
    if (ancora) go->transform().setPosition(ancora->position());
    go->SetActive(true);
    auto* drone = go->GetComponent<Drone>();
    if (drone) drone->Ativa(ancora);
    auto& rotina = direita ? rotinaDroneDir : rotinaDroneEsq;
    // The side's earlier timer must stop first: a drone started 5 s into a 7.3 s stay would
    // otherwise be hidden by the old timer 2.3 s later.
    StopCoroutine(rotina);
    if (carro) (direita ? carro->qualDroneDir : carro->qualDroneEsq) = drone ? drone->qualDrone : 0;
    // The stay time is the entry at the copy's place in the pool (two per owned kind), as the times were
    // laid out by kind.
    float t = indice < tempoDrones.size() ? tempoDrones[indice] : 7.3f;
    rotina = StartCoroutine(FimDrone(direita, t));
}

engine::Coroutine ControlaObjetos::FimDrone(bool direita, float t) {
    co_await engine::WaitForSeconds{t};
    // The slot is read after the wait, so this acts on the drone held at that moment.
    auto& obj = direita ? droneDirObj : droneEsqObj;
    if (auto* go = obj.get()) {
        // The puff stays where the drone was, also when the plane had already hidden it.
        CriaExplosaoMinuscula(go->transform().position(), explosaoContainer.get());
        go->SetActive(false);
    }
    (direita ? droneDir : droneEsq) = false;
    // The car is looked up again because it may have gone during the wait; 0 marks the side as
    // having no drone.
    if (auto* carro = MoveCarro::Instance.get()) (direita ? carro->qualDroneDir : carro->qualDroneEsq) = 0;
}
