/*
 * Runs one race from set-up to saving. Start caches the other controllers, picks speeds, track and
 * field of view for the mode, and starts repeating timers; those timers then raise speed,
 * distance, XP and score and refresh the labels. Nothing counts before primeiroToque is set.
 * Normal mode also sets up the goal, mission, achievements and rivals, while event modes leave
 * Start early and use a simpler score timer. Loot counters are fed by calls from outside and
 * written to the save when the application pauses.
 */
#include "game/run/ControlaGameplay.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Sprite.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/SaveGame.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/MusicaGameplay.h"
#include "game/run/TutorialGP.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaMissaoGP.h"
#include "game/runscreens/ControlaRivais.h"

engine::Ref<ControlaGameplay> ControlaGameplay::Instance;

namespace {
using Tipo = VariaveisDeJogo::TipoGP;
}  // namespace

int32_t ControlaGameplay::ArredondaPar(double v) {
    return static_cast<int32_t>(std::nearbyint(v));  // the default rounding mode is to nearest, ties to even
}

// Invoke and InvokeRepeating name their targets by string, so a method started by a timer needs an
// entry here under exactly that name.
void ControlaGameplay::RegisterMethods(engine::MethodTable& m) {
    m.Add("Aceleracao", &ControlaGameplay::Aceleracao);
    m.Add("ContaVarsk", &ControlaGameplay::ContaVarsk);
    m.Add("ContaVarskEventos", &ControlaGameplay::ContaVarskEventos);
    m.Add("MostraVarsk", &ControlaGameplay::MostraVarsk);
    m.Add("TiraBoostDunveld", &ControlaGameplay::TiraBoostDunveld);
    m.Add("TiraBoostTiro", &ControlaGameplay::TiraBoostTiro);
    m.Add("ParaEspeciais", &ControlaGameplay::ParaEspeciais);
    m.Add("FogosPlay", &ControlaGameplay::FogosPlay);
    m.Add("Anima", &ControlaGameplay::Anima);
    m.Add("Termina", &ControlaGameplay::Termina);
    m.Add("Fim", &ControlaGameplay::Fim);
    m.Add("GuiFinal", &ControlaGameplay::GuiFinal);
    m.Add("TrocaFotoRival", &ControlaGameplay::TrocaFotoRival);
    m.Add("ChamaChefe", &ControlaGameplay::ChamaChefe);
    m.Add("ChamaRival", &ControlaGameplay::ChamaRival);
    m.Add("VoltaLuz", &ControlaGameplay::VoltaLuz);
}

void ControlaGameplay::Awake() {
    if (!Instance) Instance = this;
    // Without the game variables nothing says which mission runs or what it asks for: no mission, so that
    // the run neither drops its items nor shows an empty mission block on the results.
    temMissao = VariaveisDeJogo::Instance && VariaveisDeJogo::Instance->temMissao;
}

void ControlaGameplay::OnDisable() {
    // The run scene is going: nothing of its tweens may outlive it.
    engine::Tweens::KillAll();
}

void ControlaGameplay::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

Tipo ControlaGameplay::Modo() const {
    return ModoDoJogo::Atual();
}

int32_t ControlaGameplay::PassoDoTutorial() const {
    // The live tutorial object wins over the save; the saved step, 0 by default, serves only when
    // that object is absent.
    if (auto* t = TutorialGP::Instance.get()) return t->tutorial;
    return SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

bool ControlaGameplay::TutorialDoMenuPassou50() const {
    // The menu's tutorial object is gone in the run scene; the run's mirror holds the same step.
    return PassoDoTutorial() >= 50;
}

float ControlaGameplay::MultiplicadorDoNivel(int32_t levelEspecial, float padrao) {
    static constexpr float kTabela[] = {1.0f, 1.1f, 1.3f, 1.5f};
    if (levelEspecial < 0 || levelEspecial > 3) return padrao;
    return kTabela[levelEspecial];
}

std::vector<int32_t> ControlaGameplay::LeRivaisMortos() {
    std::vector<int32_t> lista;
    if (!SaveGame::Instance().TryLoad("rivaisMortos", lista) || lista.size() < static_cast<size_t>(kRivais)) {
        if (lista.size() < static_cast<size_t>(kRivais))
            engine::Log::Warning("CONTROLAGAMEPLAY: rivaisMortos COM PROBLEMA");
        // resize keeps what was read and appends zeros: a list of 80 entries keeps them and gains
        // 40, so code indexing up to kRivais - 1 stays in range.
        lista.resize(static_cast<size_t>(kRivais), 0);
    }
    return lista;
}

void ControlaGameplay::IniciaBatimento(float periodo, const char* contador) {
    periodoAceleracao = periodo;
    InvokeRepeating("Aceleracao", periodo, periodo);
    InvokeRepeating(contador, 0.1f, 0.1f);
    InvokeRepeating("MostraVarsk", 0.1f, 0.3f);
}

void ControlaGameplay::Start() {
    variaveis = VariaveisUsuario::Instance;
    fase = ControleFases::Instance;
    carro = MoveCarro::Instance;
    inimigos = ControlaInimigos::Instance;
    objetos = ControlaObjetos::Instance;
    gui = ControlaGUIGP::Instance;
    achievs = ControlaAchievsGUI::Instance;
    rivais = ControlaRivais::Instance;
    if (auto* m = MusicaGameplay::Instance.get()) musica = m->som;
    if (auto* jogo = VariaveisDeJogo::Instance.get()) jogo->vemGP = true;
    auto& save = SaveGame::Instance();
    Tipo modo = Modo();

    if (modo != Tipo::Normal) {
        campoDeVisao = 75.0f;
    } else {
        sensibilidade = engine::Preferences::Instance().GetInt("sensibilidade", 0);
        // Sensitivity -3 gives 70 degrees, 0 gives 85 and 3 gives 100; a stored value outside that
        // range leaves the scene's field of view alone.
        if (sensibilidade >= -3 && sensibilidade <= 3)
            campoDeVisao = 85.0f + 5.0f * static_cast<float>(sensibilidade);
    }
    fim = save.Load<bool>("fim", false);

    int32_t faseAtual = fase ? fase->faseAtual : 0;
    if (modo == Tipo::Normal) {
        if (!fim) {
            // Integer division puts three consecutive stages on one track: stages 0 to 2 use
            // "Pista-1", and stage 7 gives group 2 and "Pista-3".
            grupoSombra = faseAtual / 3;
        } else {
            // Drawing 0 to 29 and dividing by 3 gives groups 0 to 9, the same mapping as for a
            // real stage number.
            grupoSombra = engine::Random::RangeInclusive(0, 29) / 3;
            velocidadeMaxima = 24.0f;
            Invoke("ChamaChefe", 60.0f);
            if (auto* o = varskRivaisTextoObj.get()) o->SetActive(false);
            if (auto* o = varskRivaisProximo.get()) o->SetActive(true);
        }
        texturaPista = "Pista-" + std::to_string(grupoSombra + 1);
    } else {
        texturaPista = modo == Tipo::Dodge                           ? "Pista-Dodge"
                       : (modo == Tipo::Rush || modo == Tipo::Heavy) ? "Pista-Rush"
                                                                     : "Pista-Bullet";
        if (modo == Tipo::Rush) intensidadeLuz = 0.3f;
        grupoSombra = engine::Random::RangeInclusive(0, 29) / 3;
    }
    // Placed after the mode's own light, so on estagio 7 a Rush run gets 0.55 instead of 0.3.
    if (fase && fase->estagio == 7) intensidadeLuz = 0.55f;

    if (modo != Tipo::Normal) {
        temMissao = false;
        blocoMissaoVisivel = false;
        auto* c = carro.get();
        switch (modo) {
            case Tipo::Dodge:
            case Tipo::Rush:
            case Tipo::Heavy:
                if (c) c->atira = false;
                velocidade = velocidadeAlternativa = 8.0f;
                velocidadeMaxima = 25.0f;
                IniciaBatimento(0.15f, "ContaVarskEventos");
                if (modo == Tipo::Heavy) {
                    // Heavy runs its own set-up after the Dodge and Rush one: each timer twice.
                    if (c) c->atira = true;
                    // With both sets of timers running, distance, score and acceleration grow at
                    // twice the Rush pace.
                    IniciaBatimento(0.15f, "ContaVarskEventos");
                }
                break;
            case Tipo::Bullet:
                if (c) c->atira = true;
                velocidade = velocidadeAlternativa = 7.0f;
                velocidadeMaxima = 22.0f;
                IniciaBatimento(0.3f, "ContaVarskEventos");
                break;
            case Tipo::Freestyle:
                if (c) c->atira = true;
                velocidade = velocidadeAlternativa = 7.0f;
                velocidadeMaxima = 23.0f;
                // Set directly because ContaVarskEventos never calls DificuldadePor, so nothing in
                // the event timers would raise it.
                fatorDificuldade = 3;
                if (auto* i = inimigos.get()) i->FatorDificuladade(3);
                IniciaBatimento(0.15f, "ContaVarskEventos");
                break;
            default:
                break;
        }
        // Event modes stop here: the goal, the saved mission, the rival list and the multiplier
        // below belong to normal runs.
        return;
    }

    if (auto* a = achievs.get()) {
        const auto& lista = a->achievsSorteados;
        // Looks for number 10 first, then 11, then 12, and keeps the slot of the first one drawn,
        // so Achiev can credit distance without searching on each tick.
        for (int32_t n : {10, 11, 12}) {
            auto it = std::find(lista.begin(), lista.end(), n);
            if (it != lista.end()) {
                qualAchievBloco4 = n;
                indexBloco4 = static_cast<int32_t>(it - lista.begin());
                break;
            }
        }
    }
    IniciaBatimento(1.15f, "ContaVarsk");
    melhorDunveld = save.Load<double>("melhorDunveldGrande", 0.0);
    if (fase) metaVarsk = static_cast<double>(fim ? fase->metaVarskFinal : fase->metaVarskAtual);
    // Training steps replace the stage's goal. This must come before the thresholds below, which
    // are shares of the final metaVarsk.
    switch (PassoDoTutorial()) {
        case 30:
            velocidade = velocidadeAlternativa = 3.0f;
            metaVarsk = 250.0;
            break;
        case 40:
            velocidade = velocidadeAlternativa = 3.5f;
            metaVarsk = 300.0;
            break;
        case 50:
            metaVarsk = 350.0;
            break;
        default:
            break;
    }
    // Difficulty thresholds at 20, 45 and 75 percent of the goal: a goal of 300 gives 60, 135 and
    // 225.
    fator1 = metaVarsk * 20.0 / 100.0;
    fator2 = metaVarsk * 45.0 / 100.0;
    fator3 = metaVarsk * 75.0 / 100.0;
    // The rival set-up reads the list here; a missing one no longer ends the program.
    rivaisMortos = LeRivaisMortos();
    PreparaEscada();
    if (temMissao) {
        // itensMissao is the mission's running total and resumes from the save, while the member
        // missaoColetados counts from 0 in this run, although the save key carries its name. A
        // saved 7 of 20 shows "7/20"; a saved 20 of 20 marks the mission done and hides its block.
        itensMissao = save.Load<int32_t>("missaoColetados", 0);
        totalMissao = VariaveisDeJogo::Instance ? VariaveisDeJogo::Instance->missaoQtdEtapa : totalMissao;
        if (itensMissao < totalMissao) {
            missaoTexto = std::to_string(itensMissao) + "/" + std::to_string(totalMissao);
        } else {
            temMissao = false;
            missaoConcluida = true;
            blocoMissaoVisivel = false;
        }
    } else {
        blocoMissaoVisivel = false;
    }
    if (auto* v = variaveis.get()) multiplicador = MultiplicadorDoNivel(v->levelEspecial, multiplicador);
    // Comes after the level's multiplier so that carroPior overrides it.
    if (auto* o = objetos.get(); o && o->carroPior) multiplicador = 1.0f;
}

void ControlaGameplay::Aceleracao() {
    if (paraEventos) return;
    // The limit is tested before the step, so a speed just under it can end slightly above: 15.8
    // with a limit of 16 becomes 16.3. From 4 to 16 in steps of 0.5 takes 24 beats, about 27.6 s
    // at 1.15 s each. Both speeds take the same step, which keeps the gap between them.
    if (velocidade < velocidadeMaxima && primeiroToque) {
        velocidade += taxaDeAceleracao;
        velocidadeAlternativa += taxaDeAceleracao;
    }
}

// Difficulty only rises here. The highest threshold is tested first, so one call may skip levels:
// with a goal of 300, a score of 140 takes level 0 straight to 2. The enemies are told only when
// the level changes.
void ControlaGameplay::DificuldadePor(double valor) {
    int32_t nivel = fatorDificuldade;
    if (valor > fator3 && fatorDificuldade < 3)
        nivel = 3;
    else if (valor > fator2 && fatorDificuldade < 2)
        nivel = 2;
    else if (valor > fator1 && fatorDificuldade < 1)
        nivel = 1;
    if (nivel == fatorDificuldade) return;
    fatorDificuldade = nivel;
    if (auto* i = inimigos.get()) i->FatorDificuladade(nivel);
}

void ControlaGameplay::ContaVarsk() {
    auto* v = variaveis.get();
    if (!v) return;
    if (primeiroToque && v->vivo && !v->acabou) {
        // At speed 4 each tick adds 1.6, or 16 a second. Distance and XP keep growing during
        // paraEventos; only the score block below stops for it.
        distancia += static_cast<double>(velocidade) * 0.4;
        Achiev();
        int32_t fatorXP = fase ? fase->fatorXPDoCarroAtual : 1;
        // Recomputed from the whole distance on each tick, not added to, so anything added to
        // xpTotal elsewhere would be overwritten. Passing tutorial step 50 raises the rate for
        // distance already driven too.
        xpTotal = distancia * fatorXP * (TutorialDoMenuPassou50() ? 0.7 : 0.4);
    }
    if (primeiroToque && v->vivo && !paraEventos && !v->acabou) {
        double fatorCarro = fase ? fase->fatorVarskDoCarroAtual : 1;
        // With all factors at 1, speed 4 adds 0.8 a tick, or 8 a second.
        varsk += static_cast<double>(multiplicador) *
                 (static_cast<double>(bonusVarsk) *
                  (static_cast<double>(fatorVarsk) * (static_cast<double>(velocidade) * 0.2)) * fatorCarro);
        // Capped before the ladder and the difficulty read it, so neither sees a score above the
        // goal.
        if (varsk > metaVarsk) varsk = metaVarsk;
        if (TutorialGP::Instance && melhorDunveld < varsk && TutorialGP::Instance->tutorial >= 60)
            bateuRecorde = true;
        if (Modo() == Tipo::Normal && !fim) Escada();
        DificuldadePor(varsk);
    }
}

void ControlaGameplay::ContaVarskEventos() {
    auto* v = variaveis.get();
    if (!v || !primeiroToque || !v->vivo || v->acabou) return;
    // Speed 8 adds 3.2 distance and 0.32 score per call. No multiplier, booster or car factor
    // applies, and there is no goal to cap the score.
    distancia += static_cast<double>(velocidade) * 0.4;
    varsk += (static_cast<double>(velocidade) * 0.2) * 0.2;
}

std::string ControlaGameplay::FormataVarsk(double valor) {
    // Millions start only at ten million, so 1,234,567 shows as "1235K" and 12,345,678 as "12M".
    // Below 100,000 the full number is shown. Halves round to even: 12,500,000 gives "12M".
    if (valor >= 10000000.0)
        return std::to_string(static_cast<long long>(std::nearbyint(valor / 1000000.0))) + "M";
    if (valor >= 100000.0)
        return std::to_string(static_cast<long long>(std::nearbyint(valor / 1000.0))) + "K";
    return std::to_string(static_cast<long long>(std::nearbyint(valor)));
}

void ControlaGameplay::MostraVarsk() {
    if (varsk <= 0.0) return;
    varskTexto = FormataVarsk(varsk);
    // Also resets the stored value, so a negative remainder is dropped as well as hidden.
    if (varskAteRival <= 0.0) {
        varskAteRival = 0.0;
        varskRivaisTexto = "0";
    } else {
        varskRivaisTexto = FormataVarsk(varskAteRival);
    }
}

void ControlaGameplay::ContaMoedas(int32_t qtdMoedas) {
    totalMoedas += qtdMoedas;
    moedasTexto = std::to_string(totalMoedas);
    // Coins count towards an achievement only when number 39 sits in the third slot and is not yet
    // completed.
    if (auto* a = achievs.get();
        a && a->achievsSorteados.size() > 2 && a->achievsSorteados[2] == 39 && !a->cumprido3)
        a->ContaAchiev(2, qtdMoedas);
}

void ControlaGameplay::XPPego() {
    // Kept apart from xpTotal, which ContaVarsk overwrites on each tick; XPDaCorrida adds the two
    // and rounds once.
    xpPego += (fase ? fase->fatorXPDoCarroAtual : 1) * 1000.0;
}

void ControlaGameplay::ContaMissao() {
    // Ends counting once the goal is met, which also makes the alert below fire a single time:
    // item 20 of 20 raises it, and a further item returns here.
    if (missaoConcluida) return;
    ++missaoColetados;
    ++itensMissao;
    if (itensMissao < totalMissao) {
        missaoTexto = std::to_string(itensMissao) + "/" + std::to_string(totalMissao);
    } else {
        missaoTexto = std::to_string(totalMissao) + "/" + std::to_string(totalMissao);
        missaoConcluida = true;
        itensMissao = totalMissao;
        if (auto* g = gui.get()) g->AlertaMissao();
    }
    if (auto* m = ControlaMissaoGP::Instance.get()) m->qtdColetados = itensMissao;
}

void ControlaGameplay::Achiev() {
    auto* a = achievs.get();
    if (!a) return;
    if (Modo() == Tipo::Normal && qualAchievBloco4 != 0) {
        // Passes on only the distance driven since the last credit. distanciaJaContabilizada must
        // move up after each credit, or the same stretch would be counted again on the next tick.
        a->ContaAchiev(indexBloco4, ArredondaPar(distancia - distanciaJaContabilizada));
        distanciaJaContabilizada = distancia;
    }
    if (a->achievsSorteados.size() > 1 && a->achievsSorteados[1] == 38 && !a->cumprido2) {
        a->ContaAchiev(1, ArredondaPar(distancia - distanciaJaContabilizada));
        distanciaJaContabilizada = distancia;
    }
}

void ControlaGameplay::AlertaAchiev(int32_t qualAchiev) {
    auto* a = achievs.get();
    if (!a || qualAchiev < 0 || static_cast<size_t>(qualAchiev) >= a->achievsSorteados.size()) return;
    // Reached from ControlaAchievsGUI::ContaAchiev when a slot completes. The argument is a slot,
    // while n is the achievement number behind the text key and the icon; number 12 uses
    // "achiev12" and icon entry 11.
    const int32_t n = a->achievsSorteados[static_cast<size_t>(qualAchiev)];
    if (auto* l = nomeAchiev.get()) l->setText(engine::Localization::Get("achiev" + std::to_string(n)));
    if (auto* i = imagemAchiev.get()) {
        if (n >= 1 && static_cast<size_t>(n) <= a->iconesAchievs.size()) {
            i->setSpriteName(a->iconesAchievs[static_cast<size_t>(n - 1)]);
        } else {
            engine::Log::Info("CONTROLAGAMEPLAY: iconesAchievs[" + std::to_string(n - 1) + "] NAO EXISTE");
        }
    }
    if (auto* g = gui.get()) g->AlertaAchiev();
}

int32_t ControlaGameplay::XPDaCorrida() const {
    return ArredondaPar(xpTotal + xpPego);
}

void ControlaGameplay::OnApplicationPause(bool pausado) {
    if (!pausado) return;
    try {
        auto& save = SaveGame::Instance();
        save.Save<int32_t>("ouroColetado", totalMoedas);
        save.Save<int32_t>("gemasColetadas", totalGemas);
        save.Save<int32_t>("xpColetado", XPDaCorrida());
        // Coins, gems and XP are saved in each mode, but an event run must stop before the
        // mission: Start does not load itensMissao there, so writing it could replace the saved
        // progress.
        if (Modo() != Tipo::Normal) return;
        save.Save<int32_t>("missaoColetados", itensMissao);
        // Credits the distance since the last tick before the achievement progress is written
        // below.
        Achiev();
        int32_t passo = PassoDoTutorial();
        if (passo > 10)
            if (auto* a = achievs.get()) a->SalvaAchievs();
        // Rival results are written only past tutorial step 50; achievement progress needs only a
        // step above 10.
        if (passo > 50) SalvaRivais();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ERRO ControlaGameplay ") + e.what());
    }
}
