/*
 * Runs one road missile from warning to impact. OnEnable resets it and starts Inicia, which shows
 * the sign and shadow, waits one step and raises atira; from then on Update moves the missile. A
 * homing missile also has criado set until launch, and meanwhile Update slides its group toward
 * the player. Contact with the player or the rear trigger leads to Destroi, which puts everything
 * back to rest for the next enabling.
 */
#include "game/enemy/MoveMissil.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

namespace {
// Tier of each fixed-lane layout: three per tier, the later tiers with more missiles and less room.
constexpr int kNiveis[MoveMissil::kTemplates] = {1, 1, 1, 2, 2, 2, 3, 3, 3};

void Escala(const engine::Ref<engine::GameObject>& go, const engine::Vector3& s) {
    if (auto* g = go.get()) g->transform().setLocalScale(s);
}
void Anima(const engine::Ref<engine::Animator>& a, bool ligado) {
    if (auto* an = a.get()) an->setEnabled(ligado);
}
}  // namespace

MoveMissil::MoveMissil() = default;

float MoveMissil::TempoDoPasso(float velocidadePista) {
    // A stopped road would divide by zero, so it gets the longest step.
    if (velocidadePista <= 0.0f) return 1.1f;
    // Speed 10 gives 0.8 s; speed 20 gives 0.4, raised to 0.6; speed 5 gives 1.6, cut to 1.1.
    return std::clamp(8.0f / velocidadePista, 0.6f, 1.1f);
}

int MoveMissil::NivelDoTemplate(int n) {
    if (n < 0 || n >= kTemplates) return 0;
    return kNiveis[n];
}

std::vector<std::string> MoveMissil::TemplatesDoNivel(int nivel) {
    std::vector<std::string> nomes;
    // Tier 2, for example, yields Missil-3, Missil-4 and Missil-5; an unknown tier yields an empty
    // list.
    for (int n = 0; n < kTemplates; ++n)
        if (kNiveis[n] == nivel) nomes.push_back("Perigos/Missil-" + std::to_string(n));
    return nomes;
}

void MoveMissil::PegaLinks() {
    // Called from both OnEnable and Start, since the first enabling comes before Start and already
    // needs the links.
    if (ligado_) return;
    ligado_ = true;
    inimigos = ControlaInimigos::Instance;
    variaveis = VariaveisUsuario::Instance;
    controleCarro = ControleCarro::Instance;
    gameplay = ControlaGameplay::Instance;
    objetos = ControlaObjetos::Instance;
    carro = MoveCarro::Instance;
    if (auto* cc = controleCarro.get()) transCarro = &cc->transform();
    if (!trans) trans = &transform();
    if (!transPai) transPai = transform().parent();
}

void MoveMissil::Start() {
    PegaLinks();
    if (auto* p = paiMissil.get(); p && !audioAlerta) audioAlerta = p->GetComponent<engine::AudioSource>();
    forward = transform().forward();
}

void MoveMissil::Escalas() {
    Escala(laser, {1.0f, 0.0f, 0.0f});
    Escala(aviso, engine::Vector3::zero);
    Escala(sombra, engine::Vector3::zero);
}

void MoveMissil::OnEnable() {
    PegaLinks();
    Escalas();
    // A group taken off the road while this missile flew (its last missile ended first) left it where it was:
    // every run of the warning starts from the rest.
    atira = false;
    transform().setLocalPosition(posInicial);
    if (auto* tr = trail.get()) {
        tr->Clear();
        tr->setEmitting(false);
        tr->setEnabled(false);
    }
    if (auto* r = avisoRender.get()) r->setColor(engine::Color::white);
    // Lets Update steer the group until Inicia clears the flag at launch.
    if (teleGuiado) criado = true;
    StartCoroutine(Inicia());
}

void MoveMissil::OnDisable() {
    Escalas();
}

engine::Coroutine MoveMissil::Inicia() {
    co_await engine::WaitForSeconds{0.1f};
    // Only the missile marked as last lets traffic flow again, and it does so before its own delay
    // has passed.
    if (ultimo)
        if (auto* ci = inimigos.get()) ci->paraTrafego = false;
    // Read once per run: a later change of road speed does not alter this warning's timing.
    float t = TempoDoPasso(gameplay ? gameplay->velocidade : 0.0f);
    // Playback speed is the inverse of the step, so the animations stretch with the wait. For t =
    // 0.8 the sign and shadow play at 1.25 and the laser at 1.0.
    if (auto* a = animaAlerta.get()) a->setSpeed(1.0f / t);
    if (auto* a = animaSombra.get()) a->setSpeed(1.0f / t);
    if (auto* a = animaLaser.get()) a->setSpeed(0.8f / t);
    co_await engine::WaitForSeconds{delay};
    if (auto* a = audioAlerta.get()) a->Play();
    Escala(aviso, engine::Vector3::one);
    Escala(sombra, engine::Vector3::one);
    Anima(animaAlerta, true);
    Anima(animaSombra, true);
    co_await engine::WaitForSeconds{t};
    // The group stops following here, in the same moment the missile starts to fly, so the lane
    // can no longer change.
    criado = false;
    Anima(animaLaser, true);
    atira = true;
    if (auto* tr = trail.get()) {
        tr->setEnabled(true);
        tr->setEmitting(true);
    }
    // Half a step into the flight the sign turns red; with t = 0.8 that is 0.4 s after launch. A
    // missile with junto set stays silent.
    co_await engine::WaitForSeconds{t * 0.5f};
    if (auto* r = avisoRender.get()) r->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    if (!junto)
        if (auto* a = audioMissil.get()) a->Play();
}

void MoveMissil::Update() {
    auto* mc = carro.get();
    if (auto* a = transAviso.get()) a->setEulerAngles({mc && mc->vendo3D() ? 45.0f : 90.0f, 0.0f, 0.0f});
    float dt = engine::Time::deltaTime();
    if (teleGuiado && criado)
        if (auto* grupo = transPai.get(); grupo && transCarro) {
            // Only the player's x is followed; y and z head for 0. MoveTowards covers at most 2
            // units per second and stops at the target without overshooting.
            engine::Vector3 alvo{transCarro->position().x, 0.0f, 0.0f};
            grupo->setPosition(
                engine::Vector3::MoveTowards(grupo->position(), alvo, kVelocidadeDoGrupo * dt));
        }
    if (atira) {
        float estrada = gameplay ? gameplay->velocidade : 0.0f;
        auto& t = transform();
        // Road speed 10 moves it 30 units per second along the world direction taken in Start. On
        // a stopped road it hangs still.
        t.setPosition(t.position() + forward * (estrada * dt * 3.0f));
    }
}

void MoveMissil::OnTriggerEnter(engine::Collider& other) {
    // Contacts can still arrive after Destroi has switched the group off; those are ignored.
    if (!gameObject().activeInHierarchy()) return;
    if (other.CompareTag("DestroiTraseiro")) {
        Destroi(false);
        return;
    }
    if (!other.CompareTag("Player")) return;
    auto* v = variaveis.get();
    auto* mc = carro.get();
    // A dead player, or one who has completed the stage, is passed through and the missile flies
    // on.
    if (!v || !v->vivo || (mc && mc->faseCompleta)) return;
    // A shield costs the missile its life instead of the player's: it ends in a small explosion
    // and deals no damage.
    if (CarroInimigo::JogadorEscudado()) {
        Destroi(true);
        return;
    }
    v->Dano(999999, false);
    Destroi(false);
}

void MoveMissil::Destroi(bool explode) {
    Escala(laser, {1.0f, 0.0f, 0.0f});
    Escala(aviso, {0.0f, 0.0f, 1.0f});
    Escala(sombra, {0.0f, 0.0f, 1.0f});
    if (explode)
        if (auto* o = objetos.get()) o->CriaExplosaoPequena(transform().position());
    atira = false;
    criado = false;
    if (auto* tr = trail.get()) {
        tr->Clear();
        tr->setEmitting(false);
        tr->setEnabled(false);
    }
    transform().setLocalPosition(posInicial);
    if (auto* r = avisoRender.get()) r->setColor(engine::Color::white);
    Anima(animaAlerta, false);
    Anima(animaSombra, false);
    Anima(animaLaser, false);
    // Other missiles of a fixed-lane group may still be flying, so an ordinary one only returns to
    // its rest position and stays enabled. The homing or last missile takes the whole group off
    // the road.
    if (teleGuiado || ultimo) {
        if (auto* g = paiMissil.get())
            g->SetActive(false);
        else if (auto* p = transform().parent())
            p->gameObject().SetActive(false);
    }
}
