/*
 * Runs the life of an enemy body from its pool to the road and back. OnEnable prepares one life,
 * Start scales health, damage and reward once, FixedUpdate moves the body, and hits and contacts
 * lead to Dano or Destroi. Destroi ends a life: it pays the rewards, lowers the counters and
 * restores the state the next OnEnable relies on. Bosses share the health and reward code, but are
 * not moved here and end by notifying their own controllers instead of the lane manager.
 */
#include "game/enemy/CarroInimigo.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/ArmaInimiga.h"
#include "game/enemy/Bomba.h"
#include "game/enemy/ExplosaoCaminhao.h"
#include "game/enemy/Rival.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/ladder/PreChefe.h"
#include "game/ladder/PreChefe2.h"
#include "game/ladder/PreChefe3.h"
#include "game/ladder/SubChefe.h"
#include "game/ladder/SubChefeFinal.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/VariaveisUsuario.h"

namespace {

using Tipo = VariaveisDeJogo::TipoGP;

Tipo ModoAtual() {
    return ModoDoJogo::Atual();
}

// The achievement groups this car can advance, with their ids (lowest drawn id wins).
struct Grupo {
    int32_t ids[3];
    int32_t CarroInimigo::*qual;
    int32_t CarroInimigo::*index;
};
constexpr Grupo kGrupos[] = {
    {{4, 5, 6}, &CarroInimigo::qualAchievBloco2, &CarroInimigo::indexBloco2},
    {{7, 8, 9}, &CarroInimigo::qualAchievBloco3, &CarroInimigo::indexBloco3},
    {{13, 14, 15}, &CarroInimigo::qualAchievBloco5, &CarroInimigo::indexBloco5},
    {{16, 17, 18}, &CarroInimigo::qualAchievBloco6, &CarroInimigo::indexBloco6},
    {{19, 20, 21}, &CarroInimigo::qualAchievBloco7, &CarroInimigo::indexBloco7},
};

// Clamps to plus or minus 2147483647, so health and rewards stop at the limit instead of wrapping
// round.
int32_t Satura(int64_t v) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp<int64_t>(v, -kMax, kMax));
}

const engine::Color kVerde{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

void CarroInimigo::RegisterMethods(engine::MethodTable& m) {
    // The freezing drone shot schedules it by name.
    m.Add("CancelaFreeze", &CarroInimigo::CancelaFreeze);
}

bool CarroInimigo::ModoNormal() {
    return ModoDoJogo::Normal();
}

bool CarroInimigo::JogadorEscudado(bool contaHovercraft) {
    auto* mc = MoveCarro::Instance.get();
    if (!mc) return false;
    return contaHovercraft ? mc->Escudado() : mc->EscudadoSemHovercraft();
}

// Looks on the object itself first and then up its parents, so a hit on a child collider still
// finds the car.
CarroInimigo* CarroInimigo::DoObjeto(engine::GameObject& go) {
    if (auto* c = go.GetComponent<CarroInimigo>()) return c;
    return go.GetComponentInParent<CarroInimigo>();
}

// Built with a template's copy (a load): room for the glowing renderers Start lists on the car's first frame,
// most often in the middle of a run.
CarroInimigo::CarroInimigo() {
    _hitRenderers.reserve(kRenderersDeBrilho);
}

int32_t CarroInimigo::FatorInimigo() {
    auto* f = ControleFases::Instance.get();
    return f ? f->fatorVidaInimigoAtual : 0;
}

// The division truncates: 12345 shows as +12K and 1999999 as +1M, while 9999 is still written in
// full.
std::string CarroInimigo::TextoVarsk(int64_t valor) {
    if (valor > 999999) return "+" + std::to_string(valor / 1000000) + "M";
    if (valor > 9999) return "+" + std::to_string(valor / 1000) + "K";
    return "+" + std::to_string(valor);
}

// fator is a percentage added to base: 15 with factor 50 gives 15 + 750 / 100 = 22. The product is
// taken in 64 bits so that it cannot overflow before Satura clips the sum.
int32_t CarroInimigo::Escala(int32_t base, int32_t fator) {
    // C++ integer division truncates toward zero, as the stage factor wants.
    return Satura(static_cast<int64_t>(base) + static_cast<int64_t>(base) * fator / 100);
}

// A lane-unique car normally moves at its own velocidade, while the others multiply theirs by
// p.pista. The step goes against frente while the player lives and along it once he is dead. For
// pista 20, velocidade 1.2 and dt 0.02 an ordinary car steps 0.48 units, or 0.24 when frozen.
engine::Vector3 CarroInimigo::PassoDoMovimento(const engine::Vector3& frente, const Passo& p) {
    if (p.unico) {
        if (!p.vivo) return frente * (p.dt * p.velocidade);
        // Ultra is tested before the freeze, so a frozen car takes 0.6 of the road speed here and
        // not the 0.5 below.
        if (p.ultra) return -frente * (p.pista * p.dt * p.velocidade * (p.congelado ? 0.6f : 0.3f));
        if (p.congelado) return -frente * (p.dt * p.velocidade * 0.5f);
        return -frente * (p.dt * p.velocidade);
    }
    if (!p.vivo) return frente * (p.pista * p.dt * p.velocidade);
    if (p.congelado) return -frente * (p.pista * p.dt * p.velocidade * 0.5f);
    return -frente * (p.pista * p.dt * p.velocidade);
}

void CarroInimigo::PegaLinks() {
    inimigos = ControlaInimigos::Instance;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    fase = ControleFases::Instance;
    gameplay = ControlaGameplay::Instance;
    carro = MoveCarro::Instance;
    achievs = ControlaAchievsGUI::Instance;
}

// A qual of 0 marks a group with nothing drawn, and ContaAchiev then does nothing. If 4 is not
// drawn and 5 stands at position 2 of the list, the first group gets qual 5 and index 2.
void CarroInimigo::SorteiaAchievs() {
    auto* a = achievs.get();
    if (!a) return;
    for (const auto& g : kGrupos) {
        this->*g.qual = 0;
        this->*g.index = 0;
        for (int32_t id : g.ids) {
            auto it = std::find(a->achievsSorteados.begin(), a->achievsSorteados.end(), id);
            if (it == a->achievsSorteados.end()) continue;
            auto slot = static_cast<int32_t>(it - a->achievsSorteados.begin());
            if (slot > 2) continue;  // only three slots exist
            this->*g.qual = id;
            this->*g.index = slot;
            break;
        }
    }
}

void CarroInimigo::ContaAchiev(int32_t qual, int32_t index, int32_t valor) {
    if (qual == 0) return;
    if (auto* a = achievs.get()) a->ContaAchiev(index, valor);
}

// Starts from varskInicial because varsk already holds an earlier factor; multiplying that again
// would compound the reward from life to life.
void CarroInimigo::RecompensaPeloCarro() {
    int32_t fator = fase ? fase->fatorVarskDoCarroAtual : 1;
    varsk = Satura(static_cast<int64_t>(varskInicial) * fator);
    varskTexto = TextoVarsk(varsk);
}

// The guarded block runs on the first enabling only, and the rest for each life. On that first
// life it comes before Start, which therefore finds the links already taken.
void CarroInimigo::OnEnable() {
    if (!ligado_) {
        ligado_ = true;
        PegaLinks();
        varskInicial = varsk;
        if (gameplay && gameplay->boostDunveld) {
            int32_t fator = fase ? fase->fatorVarskDoCarroAtual : 1;
            // The boosted reward is rounded before the stage factor: 25 x 1.6 = 40, and factor 3
            // makes it 120. Start leaves varsk alone under the boost, so the factor is not applied
            // twice.
            auto impulso =
                static_cast<int64_t>(engine::Mathf::RoundHalfEven(static_cast<float>(varsk) * 1.6f));
            varsk = Satura(fator * impulso);
            varskTexto = TextoVarsk(varsk);
        }
        SorteiaAchievs();
    }

    // Boss bodies are never taken off the road for want of a jet ski: that would end their fight.
    auto* mc = carro.get();
    if (mc && mc->hovercraft && !chefe)
        PoeJetski();
    else
        TirarJetSki();
    if (!gameObject().activeSelf()) return;  // removed for want of a jet ski

    bool impulso = gameplay && gameplay->boostDunveld;
    if (!impulso && varsk > varskInicial) RecompensaPeloCarro();
    if (auto* a = arma.get()) a->Rearma();
    if (temBomba)
        if (auto* b = bomba.get()) {
            b->gameObject().SetActive(true);
            b->Guarda();
        }
    contado_ = false;
    if (auto* o = objetos.get()) {
        if (unicoNaPista) {
            ++o->qtdUnicosNaPista;
            // Remembers that this life raised the counter, so that Destroi lowers it only in that
            // case.
            contado_ = true;
        }
        if (missao) ++o->missaoNaTela;
        if (o->carroPior) {
            int32_t dificuldade = gameplay ? gameplay->fatorDificuldade : 0;
            double extra = dificuldade == 3 ? 0.2 : dificuldade == 2 ? 0.1 : 0.0;
            if (extra > 0.0)
                vida = Satura(vidaInicial +
                              static_cast<int64_t>(engine::Mathf::RoundHalfEven(vidaInicial * extra)));
        }
    }
    jaDeuBonus = false;
    explodidoPorOutro = false;
    StopHitFeedback();
}

void CarroInimigo::Start() {
    Tipo modo = ModoAtual();
    // The three speeds change together because OnBecameVisible may later pick velocidade2 or
    // velocidade3.
    if (modo == Tipo::Bullet && (arma || temBomba)) velocidade = velocidade2 = velocidade3 = 7.0f;
    if (modo == Tipo::Heavy && velocidade > 2.0f) {
        // Heavy trucks fill the lanes at road speed; a car already counted as lane-unique is uncounted.
        if (unicoNaPista && contado_)
            if (auto* o = objetos.get()) --o->qtdUnicosNaPista;
        unicoNaPista = false;
        contado_ = false;
        velocidade = velocidade2 = velocidade3 = 1.2f;
    }
    forward = transform().forward();
    trans = &transform();
    if (!(gameplay && gameplay->boostDunveld)) {
        int32_t fator = fase ? fase->fatorVarskDoCarroAtual : 1;
        varsk = Satura(static_cast<int64_t>(varsk) * fator);
        varskTexto = TextoVarsk(varsk);
    }
    // dano and vidaInicial are overwritten with their scaled values, which works only because
    // Start runs once per body; later lives reuse them. With factor 50, a health of 30 becomes 45.
    if (modo == Tipo::Normal) {
        int32_t fator = fase ? fase->fatorVidaInimigoAtual : 0;
        dano = Escala(dano, fator);
        vidaInicial = Escala(vidaInicial, fator);
    }
    vida = vidaInicial;
    // The renderers whose material can glow. Each has its own material, so that a flash never tints the other
    // cars that share the template's: traffic copies are built with it, anything else takes it here.
    // Traffic also takes the stage group's paint texture onto that copy; a rival keeps its own paint job and
    // a boss its own look.
    static const std::string kSemPintura;
    const std::string& pintura =
        fase && fase->material && !rival && !chefe ? fase->material->mainTexture() : kSemPintura;
    // Kept between cars: the walk is made once per car, most of them first seen mid-run.
    static std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers);
    _hitRenderers.clear();
    for (auto* r : renderers) {
        if (!r->enabled()) continue;
        const auto* shared = r->sharedMaterial().get();
        if (!shared || !shared->HasProperty(kPropriedadeBrilho)) continue;
        auto proprio = r->material();
        if (!pintura.empty()) proprio->setMainTexture(pintura);
        _hitRenderers.emplace_back(r);
    }
    // The list is static and holds raw pointers, so it is emptied before the renderers can go
    // away; its capacity stays for the next car.
    renderers.clear();
}

void CarroInimigo::OnDisable() {
    StopHitFeedback();
}

// Setting visivel opens the body to damage in Dano and lets its gun fire. Cars that are not
// lane-unique stop there; the others choose their speed by difficulty and start the bomb's release
// timer.
void CarroInimigo::OnBecameVisible() {
    visivel = true;
    if (!unicoNaPista) return;
    int32_t dificuldade = gameplay ? gameplay->fatorDificuldade : 0;
    if (dificuldade == 3)
        velocidade = velocidade3;
    else if (dificuldade == 2)
        velocidade = velocidade2;
    if (temBomba)
        if (auto* b = bomba.get()) b->SoltaBomba();
}

void CarroInimigo::FixedUpdate() {
    if (chefe) return;
    auto* v = variaveis.get();
    auto* mc = carro.get();
    Passo p{unicoNaPista,
            v ? v->vivo : true,
            mc && mc->ultra,
            freeze,
            gameplay ? gameplay->velocidade : 0.0f,
            engine::Time::deltaTime(),
            velocidade};
    engine::Vector3 novo = transform().position() + PassoDoMovimento(forward, p);
    if (auto* rb = rigid.get())
        rb->MovePosition(novo);
    else
        transform().setPosition(novo);
    if (freeze && gameObject().activeInHierarchy()) {
        // intervalo runs from 0 to 49 while the car is frozen, so it takes a hit of 1 once in 50
        // steps.
        if (intervalo == 0) Dano(1);
        intervalo = (intervalo + 1) % 50;
    }
}

void CarroInimigo::OnTriggerEnter(engine::Collider& other) {
    if (!gameObject().activeInHierarchy()) return;
    auto& outro = other.gameObject();
    if (outro.CompareTag("Player")) {
        if (!JogadorEscudado())
            if (auto* v = variaveis.get()) v->Dano(dano, true);
        if (!chefe) {
            Destroi(true, true, false);
            if (ModoNormal()) ContaAchiev(qualAchievBloco7, indexBloco7, 1);
        }
        return;
    }
    if (chefe) return;
    if (outro.CompareTag("Inimigo")) {
        // visivel serves as both morto and audio: a collision before the car has come into view
        // removes it with no blast, reward or sound.
        Destroi(visivel, visivel, false);
    } else if (outro.CompareTag("LiberaPista")) {
        if (!unicoNaPista)
            if (auto* ci = inimigos.get()) ci->LiberaPista(pista);
    } else if (outro.CompareTag("GeraSegundo")) {
        if (!unicoNaPista)
            if (auto* ci = inimigos.get()) ci->LiberaSegundo(pista);
    } else if (outro.CompareTag("DestroiTraseiro")) {
        Destroi(false, false, false);
    }
}

void CarroInimigo::AplicaBarra(float largura, const engine::Color& cor) {
    larguraBarra_ = largura;
    if (auto* b = barraVida.get()) {
        b->setColor(cor);
        auto& t = b->transform();
        t.setLocalScale({largura, kAlturaBarra, t.localScale().z});
    }
}

// Hits before the body has come into view are ignored. A hit that brings vida to 0 or below ends
// the car before the bar is touched, since Destroi resets bar and health itself.
void CarroInimigo::Dano(int32_t golpe) {
    if (!visivel) return;
    vida = Satura(static_cast<int64_t>(vida) - golpe);
    if (vida <= 0) {
        Destroi(true, true, false);
        return;
    }
    if (primeiroTiro) {
        primeiroTiro = false;
        if (auto* b = barra.get()) b->gameObject().SetActive(true);
    }
    // The bar shrinks in proportion: 30 of 120 health gives a quarter of kLarguraBarra. A
    // vidaInicial of 0 gives width 0 and avoids the division.
    float largura =
        vidaInicial != 0 ? kLarguraBarra * static_cast<float>(vida) / static_cast<float>(vidaInicial) : 0.0f;
    engine::Color cor = barraVida ? barraVida->color() : kVerde;
    // The tests run in this order so that below 0.4 corMal replaces corAtencao; at 0.8 or more the
    // bar keeps its present colour.
    if (largura < 0.8f) cor = corAtencao;
    if (largura < 0.4f) {
        cor = corMal;
        // Each further hit passes here while the bar is below 0.4, so the isPlaying test keeps the
        // smoke from restarting. Misseis is called again by each of those hits.
        if (auto* f = fumaca.get(); f && !f->isPlaying()) f->Play();
        if (auto* sf = subChefeFinal.get()) sf->Misseis();
    }
    AplicaBarra(largura, cor);
    PlayHitFeedback();
}

void CarroInimigo::Destroi(bool morto, bool audio, bool todos) {
    // Already back in its pool: a second end in the same step (two contacts) must not count twice.
    if (!gameObject().activeSelf()) return;
    auto* gp = gameplay.get();
    auto* o = objetos.get();
    auto* v = variaveis.get();
    bool normal = ModoNormal();
    engine::Vector3 posicao = transform().position();
    if (morto) {
        if (o) {
            if (grande)
                o->CriaExplosaoGrande(posicao);
            else if (onda)
                o->CriaExplosaoGrandeOnda(posicao, visivel);
            else
                o->CriaExplosaoPequena(posicao);
        }
        // A body with explodidoPorOutro set does not set off its own area, so blasts do not chain
        // through it.
        if (explodeOutros && !explodidoPorOutro)
            if (auto* area = areaExplosao.get()) area->Explosao();
        if (auto* sf = subChefeFinal.get()) sf->Cancela();
        if (rival) {
            ContaAchiev(qualAchievBloco2, indexBloco2, 1);
            if (auto* r = GetComponent<Rival>()) r->LiberaFoto();
        } else if (normal && (!v || v->vivo) && !chefao && !jaDeuBonus) {
            // Allows one dropped item per life; OnEnable clears it again.
            jaDeuBonus = true;
            if (o) {
                if (missao)
                    o->CriaMissao(posicao);
                else
                    o->CriaBonus(posicao, qualBonus);
            }
        }
        if (normal && !(v && v->paraEventos)) {
            if (gp) gp->varsk += static_cast<double>(varsk);
            if (o) o->CriaVarsk(posicao, varskTexto);
        }
        if (gp) ++gp->qtdInimigosMortos;
        ContaAchiev(qualAchievBloco3, indexBloco3, 1);
        if (normal && nuclear) ContaAchiev(qualAchievBloco5, indexBloco5, 1);
        if (auto* mc = carro.get(); mc && mc->naPonte) ContaAchiev(qualAchievBloco6, indexBloco6, 1);
    } else if (rival && gp && gp->fim) {
        gp->RetiraGUIRivalFim();
    }
    if (audio)
        if (auto* ci = inimigos.get()) ci->Audio(nuclear);
    // A boss is not handed back to the lane manager; its controllers learn of the end through
    // Destruido.
    if (chefe) {
        if (gp) gp->Luz();
        Destruido();
    } else if (auto* ci = inimigos.get()) {
        ci->SaiuDaPista(gameObject(), pista, !todos);
    }
    if (o) {
        if (unicoNaPista && contado_) --o->qtdUnicosNaPista;
        if (missao) --o->missaoNaTela;
    }
    contado_ = false;
    primeiroTiro = true;
    visivel = false;
    AplicaBarra(kLarguraBarra, kVerde);
    // OnEnable writes vida only when it adds the difficulty bonus, so full health has to be
    // restored here or the car would return with this life's wounds.
    vida = vidaInicial;
    if (auto* b = barra.get()) b->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

// Pre-bosses and sub-bosses return early, so the ten controllers at the end are reached only by
// other bodies. Links left empty are skipped, and those that are set in the chosen group are all
// notified.
void CarroInimigo::Destruido() {
    if (preChefe) {
        if (auto* c = controlaPreChefe.get()) c->Destruido();
        if (auto* c = controlaPreChefe2.get()) c->Destruido();
        if (auto* c = controlaPreChefe3.get()) c->Destruido();
        return;
    }
    if (subChefe) {
        if (auto* c = controlaSubChefe.get()) c->Destruido();
        return;
    }
    for (auto* ref : {&controlaChefe1, &controlaChefe2, &controlaChefe3, &controlaChefe4, &controlaChefe5,
                      &controlaChefe6, &controlaChefe7, &controlaChefe8, &controlaChefe9, &controlaChefe10})
        if (auto* c = ref->get()) c->Destruido();
}

// A body without a jet ski leaves the road at once through Destroi, which is why OnEnable checks
// activeSelf straight after this call.
void CarroInimigo::PoeJetski() {
    auto* j = jetski.get();
    if (!j) {
        Destroi(false, false, false);
        return;
    }
    j->SetActive(true);
    if (auto* n = carroNormal.get()) n->SetActive(false);
}

void CarroInimigo::TirarJetSki() {
    if (auto* j = jetski.get()) j->SetActive(false);
    if (auto* n = carroNormal.get()) n->SetActive(true);
}

// Stops a flash that is still fading, so that two routines do not write the glow at once.
void CarroInimigo::PlayHitFeedback() {
    if (_hitFeedbackCoroutine.IsRunning()) StopCoroutine(_hitFeedbackCoroutine);
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    _hitFeedbackCoroutine = StartCoroutine(HitFeedbackRoutine());
}

// Setting the glow to 0 matters for a pooled car: one that ended in mid-flash would otherwise come
// back still lit.
void CarroInimigo::StopHitFeedback() {
    if (_hitFeedbackCoroutine.IsRunning()) StopCoroutine(_hitFeedbackCoroutine);
    _hitFeedbackCoroutine = {};
    SetColorGlow(0.0f);
}

// Writes to the materials the renderers took in Start, so the flash stays on this car. Until Start
// has filled the list, no renderer is changed.
void CarroInimigo::SetColorGlow(float glowPercentage) {
    _hitGlow = glowPercentage;
    for (const auto& ref : _hitRenderers)
        if (auto* r = ref.get()) r->material()->SetFloat(kPropriedadeBrilho, glowPercentage);
}

// Waits a frame, then fades from 0.6 at 6 per second, which takes about 0.1 s; at 60 frames a
// second the first value written is 0.6 - 0.1 = 0.5. The max makes the last write exactly 0 when a
// long frame overshoots.
engine::Coroutine CarroInimigo::HitFeedbackRoutine() {
    co_await engine::WaitForFrame{};
    float brilho = 0.6f;
    while (brilho > 0.0f) {
        brilho -= 0.6f / 0.1f * engine::Time::deltaTime();
        SetColorGlow(std::max(brilho, 0.0f));
        co_await engine::WaitForFrame{};
    }
}
