/*
 * Holds the player's life and upgrade levels for a run and carries out damage, death and
 * continuing. Awake loads the levels, which Start needs to work out the full life. Dano lowers or
 * restores vidaAtual and hands over to Morreu at zero; Morreu turns the car into a flying wreck
 * and schedules the screen that follows; Continua puts the car back. The vivo flag ties them
 * together, letting a death run once until Continua sets it again.
 */
#include "game/run/VariaveisUsuario.h"
#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/CameraShake.h"
#include "game/run/ChuteCampoDeVisao.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/runscreens/ControlaGUIGP.h"

engine::Ref<VariaveisUsuario> VariaveisUsuario::Instance;

namespace {
using Tipo = VariaveisDeJogo::TipoGP;
Tipo ModoAtual() {
    return ModoDoJogo::Atual();
}
}  // namespace

// Invoke and InvokeRepeating find these methods by text, so each name must match the string used
// in the calls below.
void VariaveisUsuario::RegisterMethods(engine::MethodTable& m) {
    m.Add("TelaGUI", &VariaveisUsuario::TelaGUI);
    m.Add("TelaGUITutorial", &VariaveisUsuario::TelaGUITutorial);
    m.Add("RemoveBonus", &VariaveisUsuario::RemoveBonus);
    m.Add("LiberaMexer", &VariaveisUsuario::LiberaMexer);
    m.Add("AchievCronometro", &VariaveisUsuario::AchievCronometro);
}

// Takes the levels from one of three sources: fixed values for the introduction, keys carrying the
// event car's number, or the keys of the current car. With eventos set and carroEvento 3,
// levelTiro comes from histArma3 instead of armaAtual. The power-up levels share their keys
// between the last two.
void VariaveisUsuario::LeNiveis(bool eventos, int32_t carroEvento, bool introducao) {
    auto& s = SaveGame::Instance();
    if (introducao) {
        levelTiro = 4;
        levelTiroLateral = 8;
        levelArmadura = 10;
        levelEspecial = 1;
        levelVeiculo = levelHovercraft = levelUltra = levelTiroPU = 5;
        levelMagneto = levelDobro = levelBullet = levelVida = 5;
        return;
    }
    std::string n = std::to_string(carroEvento);
    // A negative level from a damaged save would take life away (armour) or run timers backwards: it plays
    // as level 0. Armour past the garage's last level would make the car all but unbreakable: it plays as
    // that level.
    auto le = [&s](const std::string& chave, int32_t padrao, int32_t maximo = INT32_MAX) {
        // A stored -3 gives 0 and a value over maximo gives maximo, both with a warning; the save
        // itself is left as it was.
        int32_t nivel = s.Load<int32_t>(chave, padrao);
        if (nivel >= 0 && nivel <= maximo) return nivel;
        engine::Log::Warning("VARIAVEISUSUARIO: " + chave + " " + std::to_string(nivel) + " COM PROBLEMA");
        return nivel < 0 ? 0 : maximo;
    };
    levelTiro = le(eventos ? "histArma" + n : "armaAtual", 1);
    levelTiroLateral = le(eventos ? "histLateral" + n : "lateralAtual", 0);
    levelArmadura = le(eventos ? "histArmadura" + n : "armaduraAtual", 0, kNivelMaximoArmadura);
    levelEspecial = le(eventos ? "histEspecial" + n : "especialAtual", 0);
    levelVeiculo = le("nivelVeiculo", 0);
    levelHovercraft = le("nivelHovercraft", 0);
    levelUltra = le("nivelUltra", 0);
    levelTiroPU = le("nivelTiro", 0);
    levelMagneto = le("nivelMagneto", 0);
    levelDobro = le("nivelDobro", 0);
    levelBullet = le("nivelBullet", 0);
    levelVida = le("nivelVida", 0);
}

void VariaveisUsuario::Awake() {
    if (!Instance) Instance = this;
    tutorial = SaveGame::Instance().Load<int32_t>("tutorial", 0);
    bool eventos = ModoAtual() != Tipo::Normal;
    int32_t carroEvento = ControlaObjetos::Instance ? ControlaObjetos::Instance->qualCarroEvento : 0;
    LeNiveis(eventos, carroEvento, !eventos && tutorial <= 0);
}

void VariaveisUsuario::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void VariaveisUsuario::Start() {
    auto* rig = ControleCarro::Instance.get();
    // While the car lives this collider is a trigger and does not block as a solid; Morreu makes
    // it solid for the wreck and Continua turns it back.
    if (rig)
        if (auto* col = rig->colliderExplosao.get()) col->setIsTrigger(true);
    bool eventos = ModoAtual() != Tipo::Normal;
    auto* jogo = VariaveisDeJogo::Instance.get();
    if (jogo) {
        int32_t carroEvento = ControlaObjetos::Instance ? ControlaObjetos::Instance->qualCarroEvento : 0;
        engine::Color padrao(1.0f, 0.92156863f, 0.015686275f, 1.0f);
        // The colour is kept in VariaveisDeJogo because Continua paints the car from it again.
        jogo->cor = SaveGame::Instance().Load<engine::Color>(
            eventos ? "histCor" + std::to_string(carroEvento) : std::string("corAtual"), padrao);
    }
    if (eventos)
        vida = 200.0f;
    else if (rig)
        vida = static_cast<float>(rig->VidaAtual());
    else
        engine::Log::Info("VARIAVEISUSUARIO: ControleCarro NAO EXISTE");
    // Each armour level adds 2% of the base life: 200 at level 10 becomes 240. The levels must be
    // loaded by now, and vidaAtual is copied after the bonus so the run starts full.
    vida = vida + vida * 0.02f * static_cast<float>(levelArmadura);
    vidaAtual = vida;
    if (rig)
        rig->SetColor(!eventos && tutorial <= 0 ? engine::Color(1.0f, 0.5f, 0.0f, 1.0f)
                                                : (jogo ? jogo->cor : engine::Color::white));
    if (auto* achievs = ControlaAchievsGUI::Instance.get()) {
        // The first of the three found among the drawn achievements wins, and the break keeps a
        // second timer from starting. Number and slot are stored together, so a nonzero
        // qualAchievBloco9 means indexBloco9 was set too.
        for (int32_t procurado : {25, 26, 27}) {
            const auto& lista = achievs->achievsSorteados;
            auto it = std::find(lista.begin(), lista.end(), procurado);
            if (it != lista.end()) {
                qualAchievBloco9 = procurado;
                indexBloco9 = static_cast<int32_t>(it - lista.begin());
                InvokeRepeating("AchievCronometro", 0.0f, 1.0f);
                break;
            }
        }
    }
}

// Applies a hit, or heals when dano is negative: -30 on 190 of 200 gives 220, cut back to 200.
// Nothing happens once the stage is complete or while tutorial is 0 or less.
void VariaveisUsuario::Dano(int32_t dano, bool tremeCam) {
    auto* carro = MoveCarro::Instance.get();
    if ((carro && carro->faseCompleta) || tutorial <= 0) return;
    bool golpe = dano > 0;
    bool absorvido = false;
    // The shield drone is spent on any hit, but absorbs it only when the damage is below the full
    // life. With vida 200, a hit of 150 leaves vidaAtual alone, while one of 200 goes through and
    // kills.
    if (golpe && droneEscudo) {
        if (carro)
            carro->ParaDroneEscudo();
        else
            droneEscudo = false;
        absorvido = static_cast<float>(dano) < vida;
    }
    bool efeitos = false;
    if (!absorvido) {
        vidaAtual -= static_cast<float>(dano);
        if (vidaAtual > vida) vidaAtual = vida;
        if (golpe) {
            efeitos = true;
            if (tremeCam) {
                ++qtdTremidaForte;
                if (auto* shake = CameraShake::Instance.get()) shake->ShakeCamera(0.2f, 0.1f);
            } else if (podeMexer) {
                // podeMexer limits light shakes to one a second, until LiberaMexer opens it again;
                // strong shakes skip this limit.
                ++qtdTremidaLeve;
                if (auto* shake = CameraShake::Instance.get()) shake->ShakeCamera(0.05f, 0.08f);
                podeMexer = false;
                Invoke("LiberaMexer", 1.0f);
            }
            Pisca(0.2f);
        }
    }
    preenchimentoBarra = vida > 0.0f ? vidaAtual / vida : 0.0f;
    if (vidaAtual <= 0.0f) {
        Morreu();
    } else if (efeitos) {
        if (auto* som = audioAtingido.get(); som && !som->isPlaying()) som->Play();
    }
}

void VariaveisUsuario::Pisca(float alfa, float duracao) {
    auto* flash = danoAlpha.get();
    if (!flash) return;
    flash->to = alfa;
    // A duration given here stays for later calls, so Continua has to put 0.4 back after the 0.8
    // used at death.
    if (duracao > 0.0f) flash->duration = duracao;
    flash->ResetToBeginning();
    flash->PlayForward();
}

void VariaveisUsuario::Morreu() {
    auto* carro = MoveCarro::Instance.get();
    // vivo makes death happen once, however many hits land afterwards; a completed stage can no
    // longer be lost.
    if (!vivo || (carro && carro->faseCompleta)) return;
    vivo = false;
    engine::Time::setTimeScale(1.0f);
    if (carro) {
        carro->qtdDroneCura = 0;
        carro->qtdDroneEscudo = 0;
        carro->ParaBonus();
        carro->visao2D();
        carro->tocando = false;
    }
    auto* achievs = ControlaAchievsGUI::Instance.get();
    // A timed achievement cut short by death starts over, but one that has reached its target
    // keeps its count. The index is checked against the list before it is used.
    if (achievs && qualAchievBloco9 != 0 && indexBloco9 >= 0 &&
        static_cast<size_t>(indexBloco9) < achievs->achievsRecolhidos.size() &&
        achievs->achievsRecolhidos[static_cast<size_t>(indexBloco9)] < achievs->AlvoDoSlot(indexBloco9))
        achievs->ResetaAchiev(indexBloco9);
    if (auto* shake = CameraShake::Instance.get()) shake->ShakeCamera(0.4f, 0.2f);
    if (auto* c = camObj.get()) ChuteCampoDeVisao::Chuta(*c);
    if (auto* som = audioMorte.get()) som->Play();
    auto* rig = ControleCarro::Instance.get();
    auto* objetos = ControlaObjetos::Instance.get();
    if (rig) {
        if (auto* fogo = rig->particulaExplosao.get()) fogo->Play();
        if (auto* f = rig->farol.get()) f->SetActive(false);
    }
    if (objetos) {
        // The blast where the car stands (the body the steering moves), before the wreck flies.
        engine::Vector3 onde = transform().position();
        if (auto* corpo = rig ? rig->rigidyExplosao.get() : nullptr)
            onde = corpo->transform().position();
        else if (carro)
            onde = carro->transform().position();
        objetos->CriaExplosaoGrande(onde);
        // Swept at once, and again below in case a drop lands in between.
        objetos->RetiraBonus();
        objetos->RetiraRival();
    }
    if (levelEspecial > 0) ParaEspecial();
    Pisca(0.2f, 0.8f);
    // The wreck flies: gravity turns from down the road to down.
    engine::Physics::setGravity(engine::Vector3(0.0f, -9.8f, 0.0f));
    // This collider and the car's below become solid, so that the falling wreck has something to
    // land on.
    if (auto* col = colliderPista.get()) col->setIsTrigger(false);
    if (rig) {
        if (auto* col = rig->colliderExplosao.get()) col->setIsTrigger(false);
        rig->SetShadowEnabled(false);
        rig->LigaRodas(false);
        if (auto* corpo = rig->rigidyExplosao.get()) {
            corpo->setUseGravity(true);
            // One draw scales the main throw, so its shape stays alike: for r of 3000 the lift is
            // 6000, the push along -z 750, and the turns -10200 about z and 5700 about y. The
            // sideways force is drawn apart.
            float r = engine::Random::Range(2100.0f, 3400.0f);
            corpo->AddForce({0.0f, 2.0f * r, 0.0f});
            corpo->AddForce({0.0f, 0.0f, -0.25f * r});
            corpo->AddTorque({0.0f, 0.0f, -3.4f * r});
            corpo->AddTorque({0.0f, 1.9f * r, 0.0f});
            corpo->AddForce({engine::Random::Range(-600.0f, 600.0f), 0.0f, 0.0f});
        }
    }
    if (objetos) {
        if (auto* d = objetos->droneDirObj.get()) d->SetActive(false);
        if (auto* e = objetos->droneEsqObj.get()) e->SetActive(false);
    }
    // A player still in the tutorial gets its alert after 2 seconds; others get the death screen
    // after 0.8.
    if (tutorial < 2)
        Invoke("TelaGUITutorial", 2.0f);
    else
        Invoke("TelaGUI", 0.8f);
    Invoke("RemoveBonus", 0.1f);
}

// Undoes the physical side of Morreu: gravity points down the road again, the colliders turn back
// into triggers, shadow and wheels return, and life is filled. A new death is possible once vivo
// is true.
void VariaveisUsuario::Continua() {
    ++qtdContinues;
    auto* rig = ControleCarro::Instance.get();
    engine::Physics::setGravity(engine::Vector3(0.0f, 0.0f, -9.8f));
    if (auto* col = colliderPista.get()) col->setIsTrigger(true);
    if (rig) {
        if (auto* corpo = rig->rigidyExplosao.get()) {
            // The body still carries the speed and spin of the throw, which would send the car off
            // again after it is put back.
            corpo->setVelocity(engine::Vector3::zero);
            corpo->setAngularVelocity(engine::Vector3::zero);
            corpo->setUseGravity(false);
        }
        if (auto* col = rig->colliderExplosao.get()) col->setIsTrigger(true);
        rig->SetShadowEnabled(true);
        rig->LigaRodas(true);
        if (VariaveisDeJogo::Instance) rig->SetColor(VariaveisDeJogo::Instance->cor);
        if (auto* fogo = rig->particulaExplosao.get()) fogo->Stop();
        // Morreu switched farol off; it comes back on for estagio 7 or a Rush run and is left off
        // elsewhere.
        bool noite = ControleFases::Instance && ControleFases::Instance->estagio == 7;
        if (noite || ModoAtual() == Tipo::Rush)
            if (auto* f = rig->farol.get()) f->SetActive(true);
        // Back on the road at the car's home, under the car holder; the body that flew comes back with it.
        rig->transform().setLocalPosition(engine::Vector3(0.0f, 0.0f, 0.2f));
        rig->transform().setLocalEulerAngles(engine::Vector3::zero);
        if (auto* corpo = rig->rigidyExplosao.get()) {
            // The rig has to be moved first, since the body copies its world position and
            // rotation.
            corpo->transform().setPosition(rig->transform().position());
            corpo->transform().setRotation(rig->transform().rotation());
        }
    }
    vidaAtual = vida;
    if (auto* flash = danoAlpha.get()) flash->duration = 0.4f;
    if (auto* carro = MoveCarro::Instance.get()) {
        carro->angulo = 0.0f;
        carro->carPosX = 0.0f;
    }
    preenchimentoBarra = 1.0f;
    vivo = true;
    if (auto* gui = ControlaGUIGP::Instance.get()) {
        gui->TiraTelaMorto(true);
        if (auto* lente = gui->colLente.get()) lente->setEnabled(false);
        gui->morreu = false;
    }
    if (!animaDano) {
        if (auto* flash = danoAlpha.get()) flash->PlayReverse();
        animaDano = true;
    }
    if (auto* carro = MoveCarro::Instance.get()) carro->InvencivelContinue();
}

// Does nothing unless a special is present; otherwise the car is told first, then the special's
// object and its charge effect are switched off.
void VariaveisUsuario::ParaEspecial() {
    auto* objetos = ControlaObjetos::Instance.get();
    if (!objetos || !objetos->especial) return;
    if (auto* carro = MoveCarro::Instance.get()) carro->VoltaEspecial();
    if (auto* e = objetos->especial.get()) e->SetActive(false);
    if (auto* rig = ControleCarro::Instance.get())
        if (auto* carga = rig->armaEspecialCarrega.get()) carga->SetActive(false);
}

void VariaveisUsuario::TelaGUI() {
    if (auto* gui = ControlaGUIGP::Instance.get()) {
        gui->morreu = true;
        gui->IniciaTelaMorto();
    }
}

void VariaveisUsuario::TelaGUITutorial() {
    if (auto* gui = ControlaGUIGP::Instance.get()) gui->AlertaTutorial(1);
}

// Runs 0.1 seconds after death as the second sweep, catching what appeared after the one in
// Morreu.
void VariaveisUsuario::RemoveBonus() {
    if (auto* objetos = ControlaObjetos::Instance.get()) {
        objetos->RetiraBonus();
        objetos->RetiraRival();
    }
}

// Called once a second from Start on, it adds 1 to the chosen achievement while the player is
// alive, the car is touched and the stage unfinished. Without a car the touch and stage tests are
// left out.
void VariaveisUsuario::AchievCronometro() {
    auto* achievs = ControlaAchievsGUI::Instance.get();
    auto* carro = MoveCarro::Instance.get();
    if (!achievs || qualAchievBloco9 == 0 || !contaAchiev || !vivo || paraEventos) return;
    if (carro && (carro->faseCompleta || !carro->tocando)) return;
    achievs->ContaAchiev(indexBloco9, 1);
    if (static_cast<size_t>(indexBloco9) < achievs->achievsRecolhidos.size() &&
        achievs->achievsRecolhidos[static_cast<size_t>(indexBloco9)] >= achievs->AlvoDoSlot(indexBloco9)) {
        // Saved at the moment the target is met. The timer keeps firing, but contaAchiev makes the
        // later ticks return early.
        achievs->SalvaAchievs();
        contaAchiev = false;
    }
}
