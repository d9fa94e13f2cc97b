// The road's pools of the run's object spawner: hazards, road pieces, bridges and the remaining effects.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/road/ControleCalcada.h"
#include "game/road/MovePonte.h"
#include "game/run/ChuteCampoDeVisao.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/VariaveisUsuario.h"

namespace {

using Tipo = VariaveisDeJogo::TipoGP;

// Tests just the given place and does not search for another free copy, so a busy layout makes the
// caller return null.
engine::GameObject* Livre(PoolDeObjetos& pool, size_t indice) {
    auto* go = pool.at(indice);
    return go && !go->activeInHierarchy() ? go : nullptr;
}

// The pool must not be empty; the callers test that first. They also draw before checking
// CarroVivo, so the random stream moves on even when nothing is placed.
size_t Sorteia(const PoolDeObjetos& pool) {
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
}

bool EventoSemFases(Tipo tipo) {
    return tipo == Tipo::Dodge || tipo == Tipo::Rush || tipo == Tipo::Bullet || tipo == Tipo::Heavy;
}

// The parent comes after the position and keeps the world pose, so the object stays at posicao
// under any parent.
void PoeComoFilho(engine::GameObject& go, const engine::Vector3& posicao, engine::Transform* pai) {
    go.transform().setPosition(posicao);
    go.transform().setEulerAngles(engine::Vector3::zero);
    go.transform().SetParent(pai, true);
    go.SetActive(true);
}

}  // namespace

// A missing player state counts as dead, so the spawners that ask this place nothing.
bool ControlaObjetos::CarroVivo() const {
    auto* v = VariaveisUsuario::Instance.get();
    return v && v->vivo;
}

// The layout pools get one copy per template, so a pool index stands for a layout.
// CriaBarreiraTemplate, CriaPontes and CriaRuas give index 0 a meaning of its own, so reordering
// the template lists changes what they do.
void ControlaObjetos::PreencheEstrada() {
    Tipo tipo = ModoDoJogo::Atual();
    misselTeleguiado.Preenche(missilTele, qtdMisseisTeleguiado, missilContainer.get());
    for (int32_t nivel : NiveisDeObstaculos(EventoSemFases(tipo), fase)) {
        // Levels 1 and 2 have their own lists, and any other level uses the third.
        const auto& misseis = nivel == 1   ? missilTemplateNivel1
                              : nivel == 2 ? missilTemplateNivel2
                                           : missilTemplateNivel3;
        for (const auto* m : misseis)
            misselTemplates.Preenche(m, 1, missilContainer.get());
        const auto& barreiras = nivel == 1   ? barreiraTemplateNivel1
                                : nivel == 2 ? barreiraTemplateNivel2
                                             : barreiraTemplateNivel3;
        for (const auto* b : barreiras)
            barreiraTemplates.Preenche(b, 1, barreiraContainer.get());
    }
    // Kept out of barreiraTemplates so that the random draw of CriaBarreiraTemplate cannot pick
    // it.
    if (barreiraPreChefe)
        barreiraPreChefeObj = &barreiraPreChefe->Instantiate(barreiraContainer.get(), false);
    for (const auto* b : buraco)
        buracos.Preenche(b, 1, buracosContainer.get());
    for (const auto* p : ponte)
        pontes.Preenche(p, 1, pistaContainer.get());
    // Sub-boss stages ride a copy of their sub-boss on every bridge; the last two sub-bosses have none.
    if (qualSubChefe >= 0 && fase != 28 && fase != 29) {
        const auto* modelo = GameCatalog::Resources().LoadSubBossBridgePrefab(qualSubChefe);
        for (const auto& c : pontes.copias()) {
            auto* go = c.get();
            auto* mover = go ? go->GetComponent<MovePonte>() : nullptr;
            // A bridge without a MovePonte or without its carroInimigo anchor is passed over, and
            // without a model every bridge stays empty.
            if (!modelo || !mover || !mover->carroInimigo) continue;
            auto& copia = modelo->Instantiate(mover->carroInimigo.get(), true);
            // The local values are reset so that the copy takes the anchor's pose exactly and
            // moves with the bridge.
            copia.transform().setLocalScale(engine::Vector3::one);
            copia.transform().setLocalPosition(engine::Vector3::zero);
            copia.transform().setLocalEulerAngles(engine::Vector3::zero);
            inimigoSubChefePonte.emplace_back(&copia);
        }
    }
    for (const auto* r : rua)
        ruas.Preenche(r, 1, pistaContainer.get());
}

// Only x and z of the point are used; the mark lies at height 0.01, just above the road plane at
// 0.
void ControlaObjetos::MarcaNoChao(const engine::Vector3& p) {
    marcasPista.Coloca({p.x, 0.01f, p.z}, engine::Vector3::zero);
}

engine::GameObject* ControlaObjetos::CriaExplosaoGrandeOnda(const engine::Vector3& p, bool visivel) {
    auto* go = explosoesGrandeOnda.Coloca(p, engine::Vector3::zero);
    auto* carroJogador = MoveCarro::Instance.get();
    auto* camera = cam.get();
    // The blast kicks the camera out and back to the run's own field of view.
    if (go && visivel && camera && !(carroJogador && carroJogador->vendo3D()))
        ChuteCampoDeVisao::Chuta(*camera);
    // The mark is placed even when no blast copy was free, so it does not depend on go.
    MarcaNoChao(p);
    return go;
}

// Returns null when no copy is free. FimDrone passes the blast container as pai, not the drone, so
// hiding the drone does not hide the puff.
engine::GameObject* ControlaObjetos::CriaExplosaoMinuscula(const engine::Vector3& p, engine::Transform* pai) {
    auto* go = explosoesMinuscula.PrimeiraLivre();
    if (!go) return nullptr;
    PoeComoFilho(*go, p, pai);
    return go;
}

// In this and the next three shots r is the turn about the vertical axis, and the result is null
// if the pool has nothing to give.
engine::GameObject* ControlaObjetos::CriaTiroInimigoLento(const engine::Vector3& p, float r) {
    return tirosInimigoLento.Coloca(p, {0.0f, r, 0.0f});
}
engine::GameObject* ControlaObjetos::CriaTiroInimigoMaisLento(const engine::Vector3& p, float r) {
    return tirosInimigoMaisLento.Coloca(p, {0.0f, r, 0.0f});
}
engine::GameObject* ControlaObjetos::CriaTiroChefe1(const engine::Vector3& p, float r) {
    return tirosInimigoChefe1.Coloca(p, {0.0f, r, 0.0f});
}
engine::GameObject* ControlaObjetos::CriaTiroChefe5(const engine::Vector3& p, float r) {
    return tirosInimigoChefe5.Coloca(p, {0.0f, r, 0.0f});
}

engine::GameObject* ControlaObjetos::CriaImpacto(const engine::Vector3& p, engine::Transform* pai) {
    auto* go = impactos.PrimeiraLivre();
    if (!go) return nullptr;
    go->transform().setPosition(p);
    // The 90 degrees about x lay the effect flat. Its spin comes from Random::Cosmetic() and not
    // from the plain Random calls that pick layouts.
    go->transform().setEulerAngles({90.0f, engine::Random::Cosmetic().Range(0.0f, 370.0f), 0.0f});
    go->SetActive(true);
    // The parent is set last with the world pose kept, so the impact stays at p and then follows
    // pai.
    go->transform().SetParent(pai, true);
    return go;
}

engine::GameObject* ControlaObjetos::CriaVarsk(const engine::Vector3& p, const std::string& texto) {
    auto* go = varsk.PrimeiraLivre();
    if (!go) return nullptr;
    // The world point as the player sees it, in the interface's virtual space.
    engine::Vector3 local{p.x, p.y, 0.0f};
    // The spawner's own camera comes first, then the main one. With neither, the raw x and y of p
    // are used as they are.
    if (auto* c = cam ? cam.get() : engine::Camera::main()) {
        auto tela = c->WorldToScreenPoint(p);
        auto v = engine::ui::Root::ScreenToVirtual({tela.x, tela.y});
        local = {v.x, v.y, 0.0f};
    }
    go->transform().setLocalPosition(local);
    // The copy is still inactive here, so the search has to include inactive children; the text is
    // set before the label shows.
    if (auto* rotulo = go->GetComponentInChildren<engine::ui::Label>(true)) rotulo->setText(texto);
    go->SetActive(true);
    return go;
}

engine::GameObject* ControlaObjetos::CriaMissilTeleguiado(const engine::Vector3& p) {
    if (!CarroVivo()) return nullptr;
    auto* go = misselTeleguiado.PrimeiraLivre();
    if (!go) return nullptr;
    // Only x is taken from p and it is held within the road: 5.0 becomes 3.8, while height and
    // depth are always 0.
    go->transform().setPosition({std::clamp(p.x, -3.8f, 3.8f), 0.0f, 0.0f});
    go->SetActive(true);
    return go;
}

engine::GameObject* ControlaObjetos::CriaMissilTemplate() {
    if (misselTemplates.empty()) return nullptr;
    // One draw: a layout still on the road means no missiles this time.
    size_t i = Sorteia(misselTemplates);
    auto* go = Livre(misselTemplates, i);
    // The player's state is tested after the draw, so a dead player still uses up one random
    // number.
    if (!go || !CarroVivo()) return nullptr;
    go->transform().setPosition(engine::Vector3::zero);
    go->SetActive(true);
    return go;
}

engine::GameObject* ControlaObjetos::CriaBarreiraTemplate(const engine::Vector3& p) {
    if (barreiraTemplates.empty()) return nullptr;
    size_t i = Sorteia(barreiraTemplates);
    auto* go = Livre(barreiraTemplates, i);
    if (!go || !CarroVivo()) return nullptr;
    // Layout 0 is a single lane's barrier; the others span the road and only take the depth.
    go->transform().setPosition(i == 0 ? p : engine::Vector3{0.0f, 0.0f, p.z});
    go->SetActive(true);
    return go;
}

// There is one such barrier: the call gives null while it is still out, or if the stage has no
// template for it. Unlike the random layouts, it does not ask CarroVivo.
engine::GameObject* ControlaObjetos::CriaBarreiraPreChefe(const engine::Vector3& p) {
    auto* go = barreiraPreChefeObj.get();
    if (!go || go->activeInHierarchy()) return nullptr;
    go->transform().setPosition(p);
    go->SetActive(true);
    return go;
}

engine::GameObject* ControlaObjetos::CriaBuracos(float x) {
    if (buracos.empty()) return nullptr;
    size_t i = Sorteia(buracos);
    auto* go = Livre(buracos, i);
    if (!go || !CarroVivo()) return nullptr;
    // The caller chooses only the lane position; each hole starts at depth 30, just above the
    // road, and is laid flat by the next line.
    go->transform().setPosition({x, 0.01f, 30.0f});
    go->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    go->SetActive(true);
    return go;
}

engine::GameObject* ControlaObjetos::CriaPontes(bool chefe) {
    if (!VariaveisUsuario::Instance) {
        engine::Log::Info("variaveis (VariaveisUsuario) É NULL NO CriaPontes() NO SCRIPT ControlaObjetos");
        return nullptr;
    }
    if (pontes.empty()) return nullptr;
    // A boss request takes bridge 0 without a draw, and gets null if that bridge is still on the
    // road.
    size_t i = chefe ? 0 : Sorteia(pontes);
    auto* go = Livre(pontes, i);
    if (!go || !CarroVivo()) return nullptr;
    bool normal = ModoDoJogo::Normal();
    go->transform().setPosition({0.0f, 0.0f, normal ? 30.0f : 40.0f});
    go->transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
    go->SetActive(true);
    return go;
}

// The drawn index says which side the street opens on: 0 is the right, 1 the left, and any other
// both. The checks all come before the first pavement is moved, so a refused call leaves the
// sidewalks and signs as they were.
engine::GameObject* ControlaObjetos::CriaRuas() {
    if (!VariaveisUsuario::Instance) {
        engine::Log::Info("variaveis (VariaveisUsuario) É NULL NO CriaRuas() NO SCRIPT ControlaObjetos");
        return nullptr;
    }
    auto* c = calcada.get();
    if (!c) c = ControleCalcada::Instance.get();
    if (ruas.empty() || !c) return nullptr;
    size_t i = Sorteia(ruas);
    auto* go = Livre(ruas, i);
    if (!go || !CarroVivo()) return nullptr;
    auto* dir = c->calcadaDir.get();
    auto* esq = c->calcadaEsq.get();
    // Only x changes, so the pavement keeps its depth and height while it is out of the way.
    auto afasta = [](engine::Transform* t, float x) {
        if (!t) return;
        auto p = t->position();
        t->setPosition({x, p.y, p.z});
    };
    auto esconde = [](bool tem, const engine::Ref<engine::GameObject>& placa) {
        if (tem && placa) placa->SetActive(false);
    };
    auto p = go->transform().position();
    // The street takes its depth from a pavement on a side it opens: the right one for index 0,
    // otherwise the left.
    engine::Transform* referencia = i == 0 ? dir : esq;
    if (referencia) go->transform().setPosition({p.x, p.y, referencia->position().z});
    // Index 2 passes both this test and the next, so both pavements go out to 20 and -20 and both
    // signs are hidden.
    if (i != 1) {
        afasta(dir, 20.0f);
        esconde(c->temPlacaDir, c->placaDir);
    }
    if (i != 0) {
        afasta(esq, -20.0f);
        esconde(c->temPlacaEsq, c->placaEsq);
    }
    go->SetActive(true);
    return go;
}
