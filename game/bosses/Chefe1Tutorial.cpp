/*
 * Turns the first boss fight into a scripted scene when TutorialGP's tutorial is 0; otherwise
 * OnEnable leaves early and Update has nothing to do. OnEnable collects the links and cuts the
 * boss's life, Update watches the width of the life bar, and Congela runs once to freeze the fight
 * and start the timer for Chefe9.
 */
#include "game/bosses/Chefe1Tutorial.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/Chefe1.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/TutorialGP.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"

void Chefe1Tutorial::RegisterMethods(engine::MethodTable& m) {
    m.Add("Chefe9", &Chefe1Tutorial::Chefe9);
}

void Chefe1Tutorial::OnEnable() {
    auto* t = TutorialGP::Instance.get();
    if (!t || t->tutorial != 0) return;
    variaveis = VariaveisUsuario::Instance;
    carro = MoveCarro::Instance;
    gui = ControlaGUIGP::Instance;
    objetos = ControlaObjetos::Instance;
    tutorial = true;
    // Weakened by a fifth, before the body's first frame scales it by the stage.
    if (auto* corpo = inimigo.get()) {
        // The current life is refilled from the reduced maximum, so the bar still starts full: 100
        // becomes 80 for both.
        corpo->vidaInicial =
            static_cast<int32_t>(engine::Mathf::RoundHalfEven(static_cast<double>(corpo->vidaInicial) * 0.8));
        corpo->vida = corpo->vidaInicial;
    } else {
        engine::Log::Info("CHEFE1TUTORIAL: inimigo NAO EXISTE");
    }
}

void Chefe1Tutorial::Update() {
    if (!tutorial || disparou) return;
    auto* corpo = inimigo.get();
    if (!corpo || corpo->vidaInicial <= 0) return;
    // The width the body's life bar shows.
    const float largura = CarroInimigo::kLarguraBarra * static_cast<float>(corpo->vida) /
                          static_cast<float>(corpo->vidaInicial);
    // With a maximum of 80 and a full width of 1.2, 17 life gives 0.255 and 16 gives 0.24, so the
    // freeze comes at 16.
    if (largura <= kLarguraCongela) Congela();
}

void Chefe1Tutorial::Congela() {
    if (auto* g = gui.get()) g->AlertaTutorial(0);
    disparou = true;
    if (auto* corpo = inimigo.get()) corpo->visivel = false;
    auto* c = carro.get();
    if (c) c->faseCompleta = true;
    if (auto* g = gui.get()) g->podePausar = false;
    if (auto* rig = ControleCarro::Instance.get())
        engine::Tweens::MoveX(rig->transform(), 0.0f, 1.1f).SetDelay(0.7f);
    if (auto* b = chefe.get()) {
        // This flag stops Chefe1's volleys and lets its NoPosto drive away once no glide is
        // running; cancelling Move keeps the timer from starting new glides.
        b->tutorial = true;
        b->CancelInvoke("Move");
    }
    if (c) {
        c->tutorial = true;
        c->visao3D(MoveCarro::View3DType::Tutorial);
    }
    Invoke("Chefe9", 3.0f);
}

void Chefe1Tutorial::Chefe9() {
    if (auto* o = objetos.get()) o->CriaChefeTutorial();
}
