/*
 * Schedules what comes down the road. Start sets the bridge and street timers, the first touch
 * makes Inicia add the hazard timers, and Update feeds traffic through Gera. Shared flags keep
 * these paths apart: missiles and barriers hold each other back for 4 s, bridges and streets
 * exclude each other, and the raised section closes lanes 0 and 4. Gera counts a car in,
 * SaiuDaPista counts it out, and LiberaPista and LiberaSegundo open its lane for the next one. The
 * timers name their methods by the strings listed in RegisterMethods.
 */
#include "game/road/ControlaInimigos.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/TrafegoInimigo.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/TutorialGP.h"
#include "game/run/VariaveisUsuario.h"

engine::Ref<ControlaInimigos> ControlaInimigos::Instance;

namespace {
using Tipo = VariaveisDeJogo::TipoGP;

Tipo ModoAtual() {
    return ModoDoJogo::Atual();
}

// Whole seconds with both ends included: Segundos(8, 19) gives 8, 9 and so on up to 19.
float Segundos(int a, int b) {
    return static_cast<float>(engine::Random::RangeInclusive(a, b));
}

bool PistaValida(int32_t pista) {
    return pista >= 0 && pista < ControlaInimigos::kPistas;
}
}  // namespace

void ControlaInimigos::RegisterMethods(engine::MethodTable& m) {
    m.Add("CriaTpl", &ControlaInimigos::CriaTpl);
    m.Add("LiberaMissel", &ControlaInimigos::LiberaMissel);
    m.Add("LiberaBarreira", &ControlaInimigos::LiberaBarreira);
    m.Add("CriaMissilTeleguiadoPreChefe", &ControlaInimigos::CriaMissilTeleguiadoPreChefe);
    m.Add("CriaBarreiraPreChefe", &ControlaInimigos::CriaBarreiraPreChefe);
    m.Add("CriaPonte", &ControlaInimigos::CriaPonte);
    m.Add("CriaRua", &ControlaInimigos::CriaRua);
    m.Add("CriaPonteRua", &ControlaInimigos::CriaPonteRua);
    m.Add("DesovaPonteRua", &ControlaInimigos::DesovaPonteRua);
    m.Add("MostraPontePista", &ControlaInimigos::MostraPontePista);
    m.Add("LimpaTemPonte", &ControlaInimigos::LimpaTemPonte);
    m.Add("LimpaTemRua", &ControlaInimigos::LimpaTemRua);
}

void ControlaInimigos::Awake() {
    // The first instance keeps the place; a later one does not replace it.
    if (!Instance) Instance = this;
}

void ControlaInimigos::OnDestroy() {
    // Another instance being destroyed must not clear the reference to the one in use.
    if (Instance.get() == this) Instance.reset();
}

bool ControlaInimigos::ModoNormal() const {
    return ModoAtual() == Tipo::Normal;
}

bool ControlaInimigos::ModoEvento() const {
    return !ModoNormal();
}

bool ControlaInimigos::PerigosSuspensos() const {
    auto* v = variaveis.get();
    auto* g = gameplay.get();
    // Either flag is enough to suspend the hazards; an object that is not there counts as not
    // suspending them.
    return (v && v->paraEventos) || (g && g->paraEventos);
}

bool ControlaInimigos::Hovercraft() const {
    auto* c = moveCarro.get();
    return c && c->hovercraft;
}

void ControlaInimigos::Start() {
    objetos = ControlaObjetos::Instance;
    controleCarro = ControleCarro::Instance;
    gameplay = ControlaGameplay::Instance;
    variaveis = VariaveisUsuario::Instance;
    moveCarro = MoveCarro::Instance;
    fase = ControleFases::Instance;
    // The period is drawn once, so the bridge timer ticks at the same interval for the whole run,
    // first after 7 s.
    periodoPonte = Segundos(8, 19);
    InvokeRepeating("CriaPonte", 7.0f, periodoPonte);
    if (ModoNormal()) {
        periodoRua = Segundos(6, 17);
        InvokeRepeating("CriaRua", 4.0f, periodoRua);
    }
    // Without a TutorialGP the step stays 0, and then a Normal run gets no CriaTpl schedule and no
    // bridge-street section.
    if (auto* t = TutorialGP::Instance.get()) tutorial = t->tutorial;
}

void ControlaInimigos::Inicia() {
    // Both Update and the car's handler may report the first touch; a second pass would schedule
    // the repeating calls again.
    if (iniciou) return;
    iniciou = true;
    Tipo modo = ModoAtual();
    if (modo == Tipo::Normal && tutorial >= 1) {
        int32_t indice = fase ? fase->faseAtual : 0;
        struct Faixa {
            int a, b, c, d;
        };
        // The first delay is drawn from a to b and the period from c to d. At step 60 or more on
        // stage index 1, the first hazard comes after 10 to 14 s and the next ones every 22 to 31
        // s. A range left at zero, as at step 30, means no schedule.
        Faixa f{0, 0, 0, 0};
        if (tutorial == 40)
            f = {12, 16, 25, 34};
        else if (tutorial == 50)
            f = {12, 16, 24, 33};
        else if (tutorial >= 60)
            f = indice <= 0   ? Faixa{11, 15, 23, 32}
                : indice == 1 ? Faixa{10, 14, 22, 31}
                : indice == 2 ? Faixa{9, 13, 21, 30}
                              : Faixa{7, 10, 7, 9};
        if (f.a > 0) {
            float primeiro = Segundos(f.a, f.b);
            periodoTpl = Segundos(f.c, f.d);
            InvokeRepeating("CriaTpl", primeiro, periodoTpl);
        }
    } else if (modo == Tipo::Dodge) {
        periodoTpl = engine::Random::Range(1.0f, 2.0f);
        InvokeRepeating("CriaTpl", 1.0f, periodoTpl);
    } else if (modo == Tipo::Freestyle) {
        periodoTpl = Segundos(4, 7);
        InvokeRepeating("CriaTpl", 3.0f, periodoTpl);
    }
    // Event modes have no side streets from Start; they get this bridge schedule in addition to
    // the one made there.
    if (modo != Tipo::Normal) {
        periodoPonteEventos = Segundos(6, 13);
        InvokeRepeating("CriaPonte", 5.0f, periodoPonteEventos);
    }
    float primeiro = Segundos(25, 49);
    periodoPonteRua = Segundos(80, 119);
    InvokeRepeating("CriaPonteRua", primeiro, periodoPonteRua);
}

void ControlaInimigos::ReagendaTpl(float primeiro, float periodo) {
    // The old schedule has to go first, or it would keep firing beside the new one.
    CancelInvoke("CriaTpl");
    periodoTpl = periodo;
    InvokeRepeating("CriaTpl", primeiro, periodo);
}

void ControlaInimigos::FatorDificuladade(int32_t qualFator) {
    fatorDificuldade = qualFator;
    // The level and the count are recorded in every mode, before the check that limits the
    // rescheduling to Normal runs past tutorial step 0.
    ++qtdMudancasDificuldade;
    if (!ModoNormal() || tutorial < 1) return;
    switch (qualFator) {
        case 1:
            ReagendaTpl(6.0f, Segundos(6, 8));
            break;
        case 2:
            ReagendaTpl(5.0f, Segundos(6, 7));
            tempoInimigos1 = 0.65f;
            tempoInimigos2 = 0.7f;
            break;
        case 3:
            ReagendaTpl(4.0f, Segundos(5, 7));
            // These are the upper ends of the gaps Update draws: at level 3 a gap is 0 to 0.1 s or
            // 0.2 to 0.3 s, against 0 to 0.6 s or 0.2 to 0.75 s at the start.
            tempoInimigos1 = 0.1f;
            tempoInimigos2 = 0.3f;
            break;
        default:
            break;
    }
}

bool ControlaInimigos::PodeTrafego() const {
    if (ModoAtual() == Tipo::Dodge) return false;
    auto* v = variaveis.get();
    auto* g = gameplay.get();
    // Here a missing object stops the traffic, unlike in PerigosSuspensos, where it does not
    // count.
    if (!v || !g || !v->vivo || !g->primeiroToque) return false;
    return !PerigosSuspensos();
}

void ControlaInimigos::Update() {
    // The first touch starts the hazards even when the car's handler has not done it itself.
    if (!iniciou && gameplay && gameplay->primeiroToque) Inicia();
    if (PodeTrafego()) {
        // Time also adds up while the screen is full, so a new car can come as soon as the count
        // falls below qtdMaxCarros.
        carroTempo += engine::Time::deltaTime();
        if (qtdCarrosTela < qtdMaxCarros) {
            // The gap is drawn afresh on every frame, and the wait ends on the first frame whose
            // draw is not above carroTempo. Real gaps therefore lean towards the short end of the
            // range.
            Tipo modo = ModoAtual();
            if (modo == Tipo::Bullet)
                tempo = engine::Random::Range(0.3f, 0.8f);
            else if (modo == Tipo::Heavy || modo == Tipo::Rush)
                tempo = engine::Random::Range(0.1f, 0.3f);
            else
                tempo = engine::Random::RangeInclusive(0, 1) == 0
                            ? engine::Random::Range(0.0f, tempoInimigos1)
                            : engine::Random::Range(0.2f, tempoInimigos2);
            if (carroTempo >= tempo) {
                Gera(engine::Random::RangeInclusive(0, kPistas - 1));
                // The wait starts over even if Gera made no car, for instance because the lane was
                // taken.
                carroTempo = 0.0f;
            }
        }
    }
    if (qtdCarrosTela < 0) qtdCarrosTela = 0;
}

void ControlaInimigos::Gera(int32_t pista) {
    if (!PistaValida(pista)) return;
    qualPista = pista;
    auto idx = static_cast<size_t>(pista);
    // Repairs the lane before it is judged: a count below zero becomes 0, and an empty lane cannot
    // keep its spawn point marked as taken.
    if (qtdCarrosPista[idx] < 0) qtdCarrosPista[idx] = 0;
    if (qtdCarrosPista[idx] == 0) posicoesTomadas[idx] = false;
    // The raised section leaves only the three middle lanes.
    if (temPontePista) {
        // Lane 0 moves to 1 and lane 4 to 3, and the index follows, so the checks and counts below
        // apply to the lane really used.
        if (pista == 0) pista = 1;
        if (pista == kPistas - 1) pista = kPistas - 2;
        qualPista = pista;
        idx = static_cast<size_t>(pista);
    }
    if (paraTrafego || posicoesTomadas[idx]) return;
    // Marked before it is known whether a car will come. If none does and the lane is empty, the
    // repair above frees it on the next tick drawn for that lane.
    posicoesTomadas[idx] = true;
    int32_t qtd = qtdCarrosPista[idx];
    bool vem = false;
    // An empty lane gets a car at once. With one or two cars it needs the permission set by
    // LiberaSegundo, which is used up here; a lane with three gets none.
    if (qtd == 0) {
        vem = true;
    } else if (qtd <= 2 && geraSegundo[idx]) {
        geraSegundo[idx] = false;
        vem = true;
    }
    if (!vem) return;
    auto* ponto = posicoes[idx].get();
    auto* o = objetos.get();
    if (!ponto) {
        engine::Log::Info("CONTROLAINIMIGOS: posicoes[" + std::to_string(pista) + "] NAO EXISTE");
        return;
    }
    if (!o) {
        engine::Log::Info("CONTROLAINIMIGOS: objetos NAO EXISTE");
        return;
    }
    engine::GameObject* novo = nullptr;
    if (criaRival) {
        // The request is cleared before the attempt, so a bad qualRival is logged once and the
        // next tick goes back to ordinary traffic.
        criaRival = false;
        if (qualRival >= 0 && qualRival < ControlaGameplay::kRivais)
            novo = o->CriaRival(ponto->position(), qualRival, qualFotoRival);
        else
            engine::Log::Warning("CONTROLAINIMIGOS: qualRival " + std::to_string(qualRival) +
                                 " COM PROBLEMA");
    } else {
        novo = o->CriaInimigo(ponto->position());
    }
    // A car may leave at once (no jet ski under the hovercraft): only one on the road is counted.
    if (!novo || !novo->activeInHierarchy()) return;
    carro = novo;
    // The car is told its final lane, since the same number has to come back in SaiuDaPista for
    // the right count to go down.
    TrafegoInimigo::PoePista(*novo, pista);
    ++qtdCarrosTela;
    ++qtdCarrosPista[idx];
    inimigosNaTela.emplace_back(novo);
}

void ControlaInimigos::LiberaPista(int32_t pista) {
    if (PistaValida(pista)) posicoesTomadas[static_cast<size_t>(pista)] = false;
}

void ControlaInimigos::LiberaSegundo(int32_t pista) {
    if (PistaValida(pista)) geraSegundo[static_cast<size_t>(pista)] = true;
}

void ControlaInimigos::SaiuDaPista(engine::GameObject& saiu, int32_t pista, bool removeDaLista) {
    // The screen count goes down even for an invalid lane; just the lane's own data needs a valid
    // index.
    --qtdCarrosTela;
    if (PistaValida(pista)) {
        auto idx = static_cast<size_t>(pista);
        --qtdCarrosPista[idx];
        posicoesTomadas[idx] = false;
    }
    // While Destroi walks the list by index, removing an entry here would shift the rest under it,
    // so the list is left for Destroi to empty.
    if (!removeDaLista || destroindoTodos_) return;
    // References whose car no longer exists are dropped in the same pass.
    std::erase_if(inimigosNaTela,
                  [&saiu](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == &saiu; });
}

void ControlaInimigos::ZeraPistas() {
    for (int32_t i = 0; i < kPistas; ++i) {
        auto idx = static_cast<size_t>(i);
        qtdCarrosPista[idx] = 0;
        posicoesTomadas[idx] = false;
        geraSegundo[idx] = false;
    }
}

void ControlaInimigos::BloqueiaLaterais() {
    for (size_t idx : {size_t{0}, size_t{kPistas - 1}}) {
        // The count has to be above zero: Gera frees the spawn point of a lane that counts 0,
        // which would undo the block. With 2 the mark stays.
        qtdCarrosPista[idx] = 2;
        posicoesTomadas[idx] = true;
    }
}

void ControlaInimigos::LiberaLaterais() {
    for (size_t idx : {size_t{0}, size_t{kPistas - 1}}) {
        qtdCarrosPista[idx] = 0;
        posicoesTomadas[idx] = false;
    }
}

// Hazards.

void ControlaInimigos::CriaTpl() {
    int32_t indice = fase ? fase->faseAtual : 0;
    // Step 30 brings no hazards and step 40 brings guided missiles alone; the mixed draws come
    // after these.
    if (tutorial == 30) return;
    if (tutorial == 40) {
        CriaMissilTeleguiado();
        return;
    }
    // At step 50, or on the first stage, it is an even choice between a single barrier and a
    // guided missile.
    if (tutorial == 50 || indice == 0) {
        if (engine::Random::RangeInclusive(0, 1) == 0)
            CriaBarreiraUnica();
        else
            CriaMissilTeleguiado();
        return;
    }
    // One draw in five favours guided missiles, two favour barriers and one template missiles.
    // Each of these has its own counter: after three calls of its kind, the fourth draw makes the
    // other hazard and resets it. The counters count calls, so a call turned down by the hazard's
    // own checks counts as well.
    switch (engine::Random::RangeInclusive(0, 4)) {
        case 0:
            if (qtdMissilTele < 3) {
                CriaMissilTeleguiado();
                ++qtdMissilTele;
            } else {
                CriaBarreira();
                qtdMissilTele = 0;
            }
            break;
        case 1:
        case 4:
            if (qtdBarreira < 3) {
                CriaBarreira();
                ++qtdBarreira;
            } else {
                CriaMissilTeleguiado();
                qtdBarreira = 0;
            }
            break;
        case 2:
            if (qtdMissil < 3) {
                CriaMissilTemplate();
                ++qtdMissil;
            } else {
                CriaBarreira();
                qtdMissil = 0;
            }
            break;
        default:
            CriaMissilTemplate();
            CriaBarreira();
            break;
    }
}

namespace {
bool PerigoPermitido(const ControlaGameplay* g, const VariaveisUsuario* v) {
    // Without a gameplay object no hazard is allowed, while a missing VariaveisUsuario does not
    // forbid one.
    return g && g->primeiroToque && !(v && v->paraEventos);
}
}  // namespace

void ControlaInimigos::CriaMissilTeleguiado() {
    if (!PerigoPermitido(gameplay.get(), variaveis.get()) || !criaMissil) return;
    // The checks sit here because the method called makes the missile without testing the touch,
    // the stop flag or criaMissil.
    CriaMissilTeleguiadoPreChefe();
}

void ControlaInimigos::CriaMissilTemplate() {
    if (!PerigoPermitido(gameplay.get(), variaveis.get()) || !criaMissil || barreiraLongaNaTela) return;
    if (auto* o = objetos.get()) o->CriaMissilTemplate();
    // Barriers stay off for 4 s after a template missile; CriaBarreira and CriaBarreiraUnica do
    // the same to missiles through criaMissil.
    criaBarreira = false;
    Invoke("LiberaBarreira", 4.0f);
}

namespace {
// A lane's spawn point; without the scene's point, the lane's place 2 units apart across the road.
engine::Vector3 PontoDaPista(
    const std::array<engine::Ref<engine::Transform>, ControlaInimigos::kPistas>& posicoes, int32_t pista) {
    auto* ponto = PistaValida(pista) ? posicoes[static_cast<size_t>(pista)].get() : nullptr;
    // The fallback puts lane 0 at x = -4, lane 2 at 0 and lane 4 at 4, all at z = 60.
    return ponto ? ponto->position() : engine::Vector3{2.0f * static_cast<float>(pista) - 4.0f, 0, 60};
}
}  // namespace

engine::Vector3 ControlaInimigos::PontoDaBarreira(int32_t pista) const {
    engine::Vector3 p = PontoDaPista(posicoes, pista);
    // Barriers start beyond the traffic's spawn point, 7 units in Normal runs and 10 in the other
    // modes.
    p.z += ModoNormal() ? 7.0f : 10.0f;
    return p;
}

void ControlaInimigos::CriaBarreira() {
    if (!PerigoPermitido(gameplay.get(), variaveis.get()) || !criaBarreira || temPontePista ||
        barreiraLongaNaTela)
        return;
    qualPistaBarreira = engine::Random::RangeInclusive(0, kPistas - 1);
    if (auto* o = objetos.get()) o->CriaBarreiraTemplate(PontoDaBarreira(qualPistaBarreira));
    criaMissil = false;
    Invoke("LiberaMissel", 4.0f);
}

void ControlaInimigos::CriaBarreiraUnica() {
    if (!PerigoPermitido(gameplay.get(), variaveis.get()) || !criaBarreira || temPontePista ||
        barreiraLongaNaTela)
        return;
    qualPistaBarreira = engine::Random::RangeInclusive(0, kPistas - 1);
    // Same conditions and same 4 s hold on missiles as CriaBarreira, but it asks the pools for the
    // pre-boss barrier instead of the template.
    if (auto* o = objetos.get()) o->CriaBarreiraPreChefe(PontoDaBarreira(qualPistaBarreira));
    criaMissil = false;
    Invoke("LiberaMissel", 4.0f);
}

void ControlaInimigos::CriaMissilTeleguiadoPreChefe() {
    auto* o = objetos.get();
    if (!o) return;
    // The car model moves across the road; its holder stays at the middle.
    engine::Vector3 origem = engine::Vector3::zero;
    auto* rig = controleCarro.get();
    // The exploding body's position is preferred. Next comes MoveCarro, with x from carPosX and z
    // from its holder; with neither, the missile is given the zero point.
    if (auto* corpo = rig ? rig->rigidyExplosao.get() : nullptr)
        origem = corpo->transform().position();
    else if (auto* c = moveCarro.get())
        origem = {c->carPosX, 0.0f, c->transform().position().z};
    o->CriaMissilTeleguiado(origem);
}

void ControlaInimigos::CriaBarreiraPreChefe() {
    auto* o = objetos.get();
    if (!o) return;
    // Tests neither the touch nor the hold flags, and does not record the lane in
    // qualPistaBarreira.
    engine::Vector3 p = PontoDaPista(posicoes, engine::Random::RangeInclusive(0, kPistas - 1));
    p.z += 7.0f;
    o->CriaBarreiraPreChefe(p);
}

// Bridges and streets.

void ControlaInimigos::CriaPonte() {
    // Waits for the first touch and stays out of the way of a side street, the raised section and
    // the hovercraft.
    if (!gameplay || !gameplay->primeiroToque || temRua || temPontePista || PerigosSuspensos() ||
        Hovercraft())
        return;
    if (auto* o = objetos.get()) o->CriaPontes(false);
    temPonte = true;
    // For these 4.5 s CriaRua makes no street; CriaRua in turn keeps bridges away for 4 s through
    // temRua.
    Invoke("LimpaTemPonte", 4.5f);
}

void ControlaInimigos::CriaRua() {
    if (temPonte || temPontePista || PerigosSuspensos() || Hovercraft()) return;
    if (auto* o = objetos.get()) o->CriaRuas();
    temRua = true;
    Invoke("LimpaTemRua", 4.0f);
}

void ControlaInimigos::CriaPonteRua() {
    // One tick in four is skipped: the draw is 0 to 3 and 0 gives nothing.
    if (engine::Random::RangeInclusive(0, 3) == 0) return;
    if (!gameplay || !gameplay->primeiroToque || PerigosSuspensos() || !criaPonteRua || barreiraLongaNaTela ||
        Hovercraft() || tutorial <= 0)
        return;
    // The flags go up 4 s before the section shows, 2 s here and 2 s in DesovaPonteRua. From now
    // on new bridges, streets and barriers are refused and new cars are kept to lanes 1 to 3,
    // while what is already on the road moves on.
    temPontePista = true;
    temRua = true;
    temPonte = true;
    BloqueiaLaterais();
    Invoke("DesovaPonteRua", 2.0f);
}

void ControlaInimigos::DesovaPonteRua() {
    // For the last 2 s Gera makes no cars at all, which leaves a gap in the traffic for the
    // section to appear in.
    paraTrafego = true;
    Invoke("MostraPontePista", 2.0f);
}

void ControlaInimigos::MostraPontePista() {
    // The section is shown before the traffic restarts, so the first new cars already find it in
    // place.
    if (auto* p = pontePista.get()) p->SetActive(true);
    paraTrafego = false;
}

void ControlaInimigos::CriaPontePreChefe() {
    // Asks for its bridge without CriaPonte's conditions, yet still raises temPonte so that no
    // side street comes for 4.5 s.
    if (auto* o = objetos.get()) o->CriaPontes(true);
    temPonte = true;
    Invoke("LimpaTemPonte", 4.5f);
}

void ControlaInimigos::CriaPreChefe() {
    if (auto* o = objetos.get()) o->CriaPreChefe();
}
void ControlaInimigos::CriaSubChefe() {
    if (auto* o = objetos.get()) o->CriaSubChefe();
}
void ControlaInimigos::CriaChefe() {
    if (auto* o = objetos.get()) o->CriaChefe();
}

void ControlaInimigos::Destroi() {
    // Tells SaiuDaPista to leave the list alone while the cars explode; the counters still go down
    // there.
    destroindoTodos_ = true;
    for (size_t i = 0; i < inimigosNaTela.size(); ++i) {
        auto* go = inimigosNaTela[i].get();
        // A car already back in its pool has done its bookkeeping.
        if (go && !go->activeInHierarchy()) continue;
        bool ok = false;
        // A failure in one car is logged and the loop goes on, so the others still explode and the
        // flag is lowered at the end.
        try {
            ok = go && TrafegoInimigo::Explode(*go);
        } catch (const std::exception& e) {
            engine::Log::Info(std::string("CONTROLAINIMIGOS: inimigosNaTela[i] NAO EXISTE ") + e.what());
            continue;
        }
        if (!ok) engine::Log::Info("CONTROLAINIMIGOS: inimigosNaTela[i] NAO EXISTE");
    }
    inimigosNaTela.clear();
    destroindoTodos_ = false;
}

void ControlaInimigos::Audio(bool nuclear) {
    if (nuclear) {
        if (auto* a = audioNuclear.get()) a->Play();
        return;
    }
    if (audioExplosoes.empty()) return;
    // The sounds are played in turn: with three of them the order is 0, 1, 2, 0. An index outside
    // the list, as after the list has been shortened, starts again at 0.
    if (qtdExplosoes < 0 || static_cast<size_t>(qtdExplosoes) >= audioExplosoes.size()) qtdExplosoes = 0;
    if (auto* a = audioExplosoes[static_cast<size_t>(qtdExplosoes)].get()) a->Play();
    ++qtdExplosoes;
    if (static_cast<size_t>(qtdExplosoes) >= audioExplosoes.size()) qtdExplosoes = 0;
}

void ControlaInimigos::PoeJetski() {
    // Over a copy: a car without a jet ski leaves the road, and the list, on the spot.
    auto carros = inimigosNaTela;
    for (const auto& r : carros)
        if (auto* go = r.get()) TrafegoInimigo::Jetski(*go, true);
}

void ControlaInimigos::TiraJetski() {
    // A copy here too, so that a car leaving the list during the loop cannot upset the iteration.
    auto carros = inimigosNaTela;
    for (const auto& r : carros)
        if (auto* go = r.get()) TrafegoInimigo::Jetski(*go, false);
}
