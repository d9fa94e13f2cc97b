/*
 * Runs the screens around a run: start, pause, death, final steps and ad search. qualTela holds
 * the current one and decides what a tap on the lens or the back key does. Start begins loading
 * the Menu scene in the background, and Permite later lets it take over. Closing screens are
 * switched off by tween callbacks, while timers called by method name drive other steps, so a
 * manual step cancels those timers first. Pausing slows the engine's time scale, which closing the
 * pause sets again.
 */
#include "game/runscreens/ControlaGUIGP.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/TutorialGP.h"
#include "game/runscreens/ControlaMissaoGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/runscreens/TweensGP.h"
#include "sdk/ads/ShowBanner.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

engine::Ref<ControlaGUIGP> ControlaGUIGP::Instance;

namespace {

using engine::Vector3;
using Tipo = VariaveisDeJogo::TipoGP;

constexpr int32_t kPersonagens = 45;

// A remote revive price term: the key's value, or its in-code default (1) when the value is negative (a
// negative price would pay gems) or there is no configuration.
int32_t TermoRemoto(const char* chave) {
    using Manager = Zendrel::RemoteConfig::RemoteConfigManager;
    constexpr int32_t kPadrao = 1;
    if (!Manager::InstanceExists()) return kPadrao;
    int32_t valor = 0;
    if (!Manager::Instance().TryGetInt(chave, valor)) return 0;
    if (valor < 0) {
        engine::Log::Warning(std::string("CONTROLAGUIGP: ") + chave + " " + std::to_string(valor) +
                             " COM PROBLEMA");
        return kPadrao;
    }
    return valor;
}

// Limits the value instead of letting it wrap: 2,000,000,000 × 3 becomes 2,147,483,647.
int32_t Satura(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Invoke and CancelInvoke refer to methods by these strings, so renaming one means changing its
// string here and in CancelaTimers too.
void ControlaGUIGP::RegisterMethods(engine::MethodTable& m) {
    m.Add("TiraAlertaPreChefe", &ControlaGUIGP::TiraAlertaPreChefe);
    m.Add("TiraAlertaChefe", &ControlaGUIGP::TiraAlertaChefe);
    m.Add("TiraAlertaTutorialNiveis", &ControlaGUIGP::TiraAlertaTutorialNiveis);
    m.Add("TiraAlertaMissao", &ControlaGUIGP::TiraAlertaMissao);
    m.Add("TiraAlertaAchiev", &ControlaGUIGP::TiraAlertaAchiev);
    m.Add("TiraAlertaTutorial", &ControlaGUIGP::TiraAlertaTutorial);
    m.Add("ContaAchiev", &ControlaGUIGP::ContaAchiev);
    m.Add("Cronometro", &ControlaGUIGP::Cronometro);
    m.Add("TelaRivais", &ControlaGUIGP::TelaRivais);
    m.Add("TelaPrincipal", &ControlaGUIGP::TelaPrincipal);
    m.Add("VoltaMenu", &ControlaGUIGP::VoltaMenu);
}

void ControlaGUIGP::Awake() {
    // The first instance keeps the place; a later one leaves without asking for the interstitial.
    if (Instance) return;
    Instance = this;
    if (ServicosDoGP::permiteInterstitial) ServicosDoGP::permiteInterstitial();
}

void ControlaGUIGP::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the registered instance.
    if (Instance.get() == this) Instance.reset();
}

int32_t ControlaGUIGP::PassoTutorial() const {
    // The running tutorial's step goes before the saved one, which is read only when there is no
    // tutorial object.
    if (auto* t = TutorialGP::Instance.get()) return t->tutorial;
    return SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

bool ControlaGUIGP::ModoNormal() const {
    return ModoDoJogo::Normal();
}

bool ControlaGUIGP::ShouldShowBanner() const {
    // Step 60 itself counts here, while the booster buttons need a step above 60: at 60 the banner
    // shows without them.
    return PassoTutorial() >= 60;
}

void ControlaGUIGP::MostraBanner(bool mostra) {
    auto* banner = _showBanner.get();
    if (!banner) return;
    if (mostra) {
        banner->Show();
    } else {
        banner->Hide();
    }
}

void ControlaGUIGP::Som(const engine::Ref<engine::AudioSource>& som, float atraso) {
    auto* s = som.get();
    if (!s) return;
    if (atraso > 0.0f) {
        s->PlayDelayed(atraso);
    } else {
        s->Play();
    }
}

std::string ControlaGUIGP::SpriteDoPersonagem(int32_t numero) {
    // Accepts 1 to 45 and the unknown picture's own number. 46 is logged and gets the unknown
    // picture, so the sprite name stays within the known set.
    if ((numero < 1 || numero > kPersonagens) && numero != PlayerData::UnknownPicture) {
        engine::Log::Info("CONTROLAGUIGP: PERSONAGEM-" + std::to_string(numero) + " NAO EXISTE");
        numero = PlayerData::UnknownPicture;
    }
    return "PERSONAGEM-" + std::to_string(numero);
}

// The first price is inicial itself; fatores[0] only holds its place. Factors {1, 2, 4} with an
// initial price of 5 and a multiplier of 3 give {5, 6, 12}. An empty list still gives one price.
std::vector<int32_t> ControlaGUIGP::PrecosContinue(const std::vector<int32_t>& fatores, int32_t inicial,
                                                   int32_t multiplicador) {
    std::vector<int32_t> precos;
    precos.reserve(std::max<size_t>(fatores.size(), 1));
    precos.push_back(inicial);
    for (size_t i = 1; i < fatores.size(); ++i)
        precos.push_back(Satura(int64_t{fatores[i]} * int64_t{multiplicador}));
    return precos;
}

void ControlaGUIGP::Start() {
    gameplay = ControlaGameplay::Instance;
    carro = MoveCarro::Instance;
    achievs = ControlaAchievsGUI::Instance;
    fase = ControleFases::Instance;
    rivais = ControlaRivais::Instance;
    faseJogada = fase ? fase->faseAtual : 0;

    StartCoroutine(Carrega());
    AtualizaValores();

    auto& save = SaveGame::Instance();
    if (auto* foto = fotoUsuario.get())
        foto->setSpriteName(SpriteDoPersonagem(save.Load<int32_t>("personagem", PlayerData::UnknownPicture)));
    // The player's own text: shown as it is, never read as markup.
    if (auto* nome = nomeUsuario.get()) nome->setPlainText(save.Load<std::string>("nome", "Ludrin"));

    // Zero scale hides these until IniciaTelaInicial brings in the ones that the mode and tutorial
    // step allow, so it has to come before that call.
    for (auto* go : {botaoUltra.get(), botaoTiro.get(), botaoDunveld.get(), missao.get(), botaoJogar.get()})
        if (go) go->transform().setLocalScale(Vector3::zero);
    if (auto* f = fundoInicial.get()) f->transform().setLocalScale({0.0f, 1.0f, 1.0f});
    if (auto* col = colLente.get()) col->setEnabled(false);

    IniciaTelaInicial();

    // Once fim is saved, the computer's bar is parked at x = 600, and IniciaTopo reads the same
    // field to leave it there without sliding it in.
    fim = save.Load<bool>("fim", false);
    if (fim)
        if (auto* b = barraComputador.get()) b->transform().setLocalPosition({600.0f, 0.0f, 0.0f});

    // Two fields differ only in their first letter: valoresContinue holds the factors,
    // ValoresContinue the prices made from them.
    ValoresContinue = PrecosContinue(valoresContinue, TermoRemoto("resurrect_cost_initial"),
                                     TermoRemoto("resurrect_cost_multiplier"));
}

void ControlaGUIGP::Update() {
    if (engine::Input::backKeyDown()) Voltar();
}

engine::Coroutine ControlaGUIGP::Carrega() {
    asyncLoad = engine::SceneManager::LoadSceneAsync("Menu");
    if (!asyncLoad) co_return;
    // Holds the loaded menu back; otherwise it could replace the run before Permite is called.
    asyncLoad->setAllowSceneActivation(false);
    // asyncLoad is tested again after each frame, since it is a member and may change during the
    // wait.
    while (asyncLoad && !asyncLoad->isDone())
        co_await engine::WaitForFrame();
}

void ControlaGUIGP::AtualizaValores() {
    const int32_t moedas = gameplay ? gameplay->totalMoedas : 0;
    // Widened before the sum, so a large saved total plus the run's coins cannot overflow 32 bits.
    const int64_t ouro = int64_t{SaveGame::Instance().Load<int32_t>("ouro", 0)} + moedas;
    if (auto* l = qtdOuro.get()) l->setText(std::to_string(ouro));
    // Unlike the gold, gemaAtual already includes the gems picked up in this run, so nothing is
    // added.
    if (auto* l = qtdGemas.get())
        if (auto* gemas = ControlaGemas::Instance.get()) l->setText(std::to_string(gemas->gemaAtual));
}

// Outside normal mode the title, mission and achievements are put away and the play button is
// brought in. In normal mode a step above 60 brings the boosters, the title and the mission if
// there is one, steps 1 to 60 bring the achievements panel, and step 0 brings neither.
void ControlaGUIGP::IniciaTelaInicial() {
    MostraBanner(ShouldShowBanner());
    IniciaTopoItens();
    const int32_t passo = PassoTutorial();
    if (!ModoNormal()) {
        if (auto* i = iconeOuro.get()) i->SetActive(false);
        if (auto* t = tituloInicial.get()) t->transform().setLocalScale(Vector3::zero);
        if (auto* a = achievsTutorial.get()) a->transform().setLocalScale(Vector3::zero);
        if (auto* m = missao.get()) m->SetActive(false);
    } else {
        if (passo > 0)
            if (auto* f = fundoInicial.get()) TweensGP::EscalaX(f->transform(), 1.0f, 0.2f);
        if (passo > 60) {
            Som(woosh);
            TweensGP::Entra(botaoUltra, 0.1f);
            TweensGP::Entra(botaoTiro, 0.2f);
            TweensGP::Entra(botaoDunveld, 0.3f);
            TweensGP::Entra(tituloInicial, 0.4f);
            if (gameplay && gameplay->temMissao) {
                TweensGP::Entra(missao, 0.5f);
            } else if (auto* m = missao.get()) {
                m->SetActive(false);
            }
        } else {
            Som(woosh, 0.6f);
            if (auto* t = tituloInicial.get()) t->transform().setLocalScale(Vector3::zero);
            if (auto* a = achievsTutorial.get()) {
                a->transform().setLocalScale(Vector3::zero);
                if (passo > 0) {
                    a->SetActive(true);
                    TweensGP::Entra(achievsTutorial, 0.3f);
                }
            }
        }
    }
    TweensGP::Entra(botaoJogar, 0.6f);
    qualTela = TelaID::Inicial;
    if (auto* col = colLente.get()) col->setEnabled(false);
}

void ControlaGUIGP::TiraTelaInicial() {
    // The callback holds a Ref because the GUI may be gone when the tween ends; it then does
    // nothing.
    if (auto* f = fundoInicial.get())
        TweensGP::EscalaX(f->transform(), 0.0f, 0.1f)
            .SetDelay(0.3f)
            .OnComplete([self = engine::Ref<ControlaGUIGP>(this)] {
                if (auto* g = self.get()) g->CompletaTelaInicial();
            });
    TweensGP::Sai(botaoUltra, 0.3f);
    TweensGP::Sai(botaoTiro, 0.2f);
    TweensGP::Sai(botaoDunveld, 0.1f);
    TweensGP::Sai(tituloInicial, 0.2f);
    if (PassoTutorial() <= 40) TweensGP::Sai(achievsTutorial, 0.2f);
    if (gameplay && gameplay->temMissao) TweensGP::Sai(missao, 0.1f);
    TweensGP::Sai(botaoJogar, 0.0f);

    // Only the first slot is looked at, which is why ContaAchiev counts on index 0. The count
    // comes a second later and is lost if CancelaTimers runs before that.
    if (auto* a = achievs.get()) {
        const auto& lista = a->achievsSorteados;
        if (!lista.empty() && lista[0] == 37 && !a->cumprido1) Invoke("ContaAchiev", 1.0f);
    }
}

// Can run twice for one closing: a pause during the tween calls it at once, and the tween's
// callback may follow. Each step must therefore bear repeating.
void ControlaGUIGP::CompletaTelaInicial() {
    if (auto* a = achievsTutorial.get()) a->SetActive(false);
    if (auto* t = telaInicial.get()) t->SetActive(false);
    MostraBanner(false);
}

void ControlaGUIGP::ContaAchiev() {
    if (auto* a = achievs.get()) a->ContaAchiev(0, 1);
}

void ControlaGUIGP::IniciaTopoItens() {
    if (auto* t = topoItens.get()) t->SetActive(true);
    // The saved count may be anything; bars only exist for 0 to 7.
    const int32_t gasolina = std::clamp(SaveGame::Instance().Load<int32_t>("gasolina", kBarras), 0, kBarras);
    // Empties from the top: with 5 of 7 left, i takes 7 and 6 and recolours indexes 6 and 5. A
    // full tank changes nothing.
    for (int32_t i = kBarras; i > gasolina; --i) {
        auto* barra =
            static_cast<size_t>(i - 1) < barras.size() ? barras[static_cast<size_t>(i - 1)].get() : nullptr;
        if (!barra) {
            engine::Log::Warning("CONTROLAGUIGP: barras[i - 1] NAO EXISTE");
            continue;
        }
        barra->setColor(corVazia);
    }
}

void ControlaGUIGP::TiraTopoItens() {
    if (auto* t = topoItens.get()) t->SetActive(false);
}

void ControlaGUIGP::IniciaTopo() {
    if (auto* t = topo.get()) t->SetActive(true);
    if (auto* b = barraUsuario.get()) {
        b->transform().setLocalPosition({-600.0f, 0.0f, 0.0f});
        TweensGP::MoveX(b->transform(), 0.0f, 0.7f).SetEase(engine::Ease::OutBack);
    }
    if (auto* b = barraComputador.get()) {
        if (!ModoNormal()) {
            b->SetActive(false);
        } else if (!fim) {
            b->transform().setLocalPosition({600.0f, 0.0f, 0.0f});
            TweensGP::MoveX(b->transform(), 0.0f, 0.7f).SetEase(engine::Ease::OutBack);
        }
    }
    if (auto* i = iconeDunveld.get()) {
        i->transform().setLocalScale(Vector3::zero);
        TweensGP::Escala(i->transform(), 1.0f, 0.4f).SetDelay(0.5f).SetEase(engine::Ease::OutBack);
    }
}

void ControlaGUIGP::TiraTopo() {
    if (auto* t = topo.get()) t->SetActive(false);
}

void ControlaGUIGP::IniciaLente() {
    if (auto* l = fundoLente.get()) l->SetActive(true);
    lenteTirada = false;
    // The direction is set before the rewind, because TiraLente may have left the tween in reverse
    // and the beginning depends on the direction. The second call plays from there.
    if (auto* a = lenteAlpha.get()) {
        a->PlayForward();
        a->ResetToBeginning();
        a->PlayForward();
    }
}

void ControlaGUIGP::TiraLente() {
    lenteTirada = true;
    if (auto* a = lenteAlpha.get()) {
        a->PlayReverse();
        a->ResetToBeginning();
        a->PlayReverse();
    }
    // The lens takes no more taps while it fades out.
    if (auto* col = colLente.get()) col->setEnabled(false);
}

void ControlaGUIGP::CliqueLente() {
    // A tap does at once what a timer would do later, so the timers go first or the step could run
    // twice. During an ad search they are left alone, and the switch below has no case for it
    // either.
    if (qualTela != TelaID::BuscaAdContinue && qualTela != TelaID::BuscaAdBooster) CancelaTimers(true);
    switch (qualTela) {
        case TelaID::Morto:
            TiraTelaMorto(false);
            IniciaTelaFinal(false);
            break;
        case TelaID::Final_1:
            TelaRivais();
            break;
        case TelaID::Final_2:
            TelaPrincipal();
            break;
        case TelaID::Final_3:
            Permite();
            break;
        default:
            break;
    }
}

// Passing false spares the second group. The pre-boss and boss timers move the ladder on when they
// end, so a revive that cancelled them would lose that step.
void ControlaGUIGP::CancelaTimers(bool comAlertas) {
    for (const char* nome : {"Cronometro", "TelaRivais", "TelaPrincipal", "VoltaMenu", "ContaAchiev",
                             "TiraAlertaTutorial", "TiraAlertaMissao", "TiraAlertaAchiev"})
        CancelInvoke(nome);
    if (comAlertas)
        for (const char* nome : {"TiraAlertaPreChefe", "TiraAlertaChefe", "TiraAlertaTutorialNiveis"})
            CancelInvoke(nome);
}

void ControlaGUIGP::IniciaTelaPause() {
    if (!podePausar) return;
    if (auto* s = telaSair.get(); s && s->activeSelf()) return;
    // A pause can come while the start screen is still closing; this finishes the closing without
    // waiting for the tween.
    if (auto* t = telaInicial.get(); t && t->activeSelf()) CompletaTelaInicial();
    if (auto* a = alertaPreChefe.get()) a->SetActive(false);
    if (auto* a = alertaChefe.get()) a->SetActive(false);
    CompletaAlertaMissao();
    // Their close timers go on: the pre-boss and boss banners still move the ladder on when they end.
    CompletaAlertaAchiev();

    telaPauseAberta = true;
    // On a pause reopened during its closing, the tween on botaoJogarPause would otherwise end in
    // CompletaTelaPause and hide the panel again.
    for (auto* go :
         {botaoJogarPause.get(), missaoPrincipal.get(), missao1.get(), missao2.get(), missao3.get()})
        if (go) engine::Tweens::Kill(go->transform());
    // Switched off first so that switching it on below is a real change, even if the last closing
    // had not finished.
    if (auto* t = telaPause.get()) t->SetActive(false);

    if (ModoNormal()) {
        if (auto* g = gameplay.get()) g->Achiev();
        if (auto* t = telaPause.get()) t->SetActive(true);
        IniciaLente();
        engine::Time::setTimeScale(0.2f);
        if (gameplay && gameplay->temMissao) {
            if (auto* m = ControlaMissaoGP::Instance.get()) m->AtualizaPause();
            if (auto* m = missaoPrincipal.get()) m->SetActive(true);
            if (auto* a = achievsContainer.get()) a->transform().setLocalPosition(Vector3::zero);
        } else {
            if (auto* m = missaoPrincipal.get()) m->SetActive(false);
            if (auto* a = achievsContainer.get()) a->transform().setLocalPosition({0.0f, 130.0f, 0.0f});
        }
    }
    if (auto* a = tweenAlpha.get()) {
        // TiraTelaPause swaps the ends of this same tween, so both are set again on each opening.
        a->from = 0.0f;
        a->to = 1.0f;
        a->ResetToBeginning();
        a->PlayForward();
    }
    qualTela = TelaID::Pause;
    if (auto* col = colLente.get()) col->setEnabled(false);
}

void ControlaGUIGP::TiraTelaPause() {
    TiraLente();
    // Does not go straight back to 1: while the car's bullet flag is on, the run's own speed is
    // 0.6. Without a car it is 1.
    engine::Time::setTimeScale(carro && carro->bullet ? 0.6f : 1.0f);
    if (auto* a = tweenAlpha.get()) {
        a->from = 1.0f;
        a->to = 0.0f;
        a->ResetToBeginning();
        a->PlayForward();
    }
    // The panel has to stay active until the fade has played, so its closing waits for this tween.
    // Without the button there is no tween to wait for, and the closing is completed at once.
    if (auto* b = botaoJogarPause.get())
        TweensGP::EscalaZ(b->transform(), 1.0f, 0.5f).OnComplete([self = engine::Ref<ControlaGUIGP>(this)] {
            if (auto* g = self.get()) g->CompletaTelaPause();
        });
    else
        CompletaTelaPause();
}

void ControlaGUIGP::CompletaTelaPause() {
    telaPauseAberta = false;
    if (auto* t = telaPause.get()) t->SetActive(false);
    MostraBanner(false);
}

void ControlaGUIGP::Voltar() {
    // After death the back key works as a tap on the lens. During an ad search it closes the
    // search instead and returns qualTela to the screen beneath: Inicial for a booster, Morto for
    // a revive.
    if (morreu) {
        if (qualTela != TelaID::BuscaAdContinue && qualTela != TelaID::BuscaAdBooster) {
            CliqueLente();
            return;
        }
        if (ServicosDoGP::fechaBuscaAd) ServicosDoGP::fechaBuscaAd();
        qualTela = qualTela == TelaID::BuscaAdBooster ? TelaID::Inicial : TelaID::Morto;
        return;
    }
    // The back key does nothing while the start screen is up.
    if (auto* t = telaInicial.get(); t && t->activeSelf()) return;
    // Stored only while the quit dialog is not yet open. A second press would otherwise read the
    // 0.2 set just below and keep it as the speed to go back to.
    if (auto* s = telaSair.get(); !s || !s->activeSelf()) escalaAntesDoSair = engine::Time::timeScale();
    engine::Time::setTimeScale(0.2f);
    Sair();
}

void ControlaGUIGP::Permite() {
    // Time scale and gravity belong to the engine, not the scene, so they are set before the menu
    // takes over. With no load under way, this reset is all that happens.
    engine::Time::setTimeScale(1.0f);
    engine::Physics::setGravity({0.0f, 0.0f, -9.8f});
    if (asyncLoad) asyncLoad->setAllowSceneActivation(true);
}

void ControlaGUIGP::MostraBoosterBuscaAd(const std::string& placement, std::function<void()> aoMostrarAd) {
    qualTela = TelaID::BuscaAdBooster;
    IniciaLente();
    Som(woosh);
    if (auto* p = telaBuscaAd.get()) p->SetActive(true);
    // The two panels trade places: principal goes to -kFora while the search comes to 0.
    // TiraBoosterBuscaAd moves both the other way.
    TweensGP::Desliza(principal, -kFora);
    TweensGP::Desliza(telaBuscaAd, 0.0f);
    AbreBuscaAd(placement, std::move(aoMostrarAd), &ControlaGUIGP::TiraBoosterBuscaAd);
}

void ControlaGUIGP::AbreBuscaAd(const std::string& placement, std::function<void()> aoMostrarAd,
                                void (ControlaGUIGP::*aoFechar)()) {
    // With no search service the closing runs immediately, so a caller that has already slid its
    // panel in gets it taken out again, and aoMostrarAd is not called.
    if (!ServicosDoGP::abreBuscaAd) {
        (this->*aoFechar)();
        return;
    }
    ServicosDoGP::abreBuscaAd(placement, std::move(aoMostrarAd),
                              [self = engine::Ref<ControlaGUIGP>(this), aoFechar] {
                                  if (auto* s = self.get()) (s->*aoFechar)();
                              });
}

void ControlaGUIGP::TiraBoosterBuscaAd() {
    TiraLente();
    Som(woosh);
    TweensGP::Desliza(principal, 0.0f);
    auto* p = telaBuscaAd.get();
    // Without a panel no tween will end, so the screen is set here. Otherwise qualTela stays at
    // BuscaAdBooster until the slide is over.
    if (!p) {
        qualTela = TelaID::Inicial;
        return;
    }
    TweensGP::MoveX(p->transform(), kFora, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self = engine::Ref<ControlaGUIGP>(this)] {
            auto* s = self.get();
            if (!s) return;
            // Switched off only at the end, or the panel would vanish before sliding out.
            if (auto* painel = s->telaBuscaAd.get()) painel->SetActive(false);
            s->qualTela = TelaID::Inicial;
        });
}
