#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/TutorialGP.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/RetornoGameplay.h"
#include "tests/game/run/RunFixture.h"

namespace {

// The run scene with the score frozen by hand: the tick still runs the ladder, but at road speed 0 it adds
// nothing, so each test puts the score exactly where it wants it.
class LadderTest : public RunTest {
  protected:
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        RunTest::TearDown();
    }
    void Corrida(int stage, int tutorial = 100) {
        SaveDeJogador(stage, tutorial);
        Carrega(Tipo::Normal);
        Toca();
        Gp().velocidade = Gp().velocidadeAlternativa = 0.0f;
        Gp().taxaDeAceleracao = 0.0f;
        // No traffic: a car blown up by the ladder would pay its reward into the score.
        Ini().qtdMaxCarros = 0;
    }
    // One score tick at the given score.
    void Em(double varsk) {
        Gp().varsk = varsk;
        Frames(6);
    }
    double G() { return Gp().metaVarsk; }
    // X - p % of the goal as the ladder computes it.
    double Abaixo(double x, double p) { return x + G() * (-p) / 100.0; }
    ControlaGUIGP& Gui() { return *ControlaGUIGP::Instance; }
    ControlaInimigos& Ini() { return *ControlaInimigos::Instance; }
};

TEST_F(LadderTest, PreBossComesOnlyFromTheThirdStageInHalfTheRunsAndNeverTwoRunsRunning) {
    // Stages 1-2, the intro and the training runs never draw.
    for (auto [stage, tutorial] : {std::pair{1, 100}, std::pair{2, 100}, std::pair{5, 0}, std::pair{1, 30}}) {
        SCOPED_TRACE(stage * 1000 + tutorial);
        for (int seed = 0; seed < 8; ++seed) {
            engine::Random::SeedAll(static_cast<uint64_t>(seed));
            Corrida(stage, tutorial);
            EXPECT_FALSE(Gp().temPreChefe);
            engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
        }
    }
    // From the third stage: draws that succeed alternate with forced pauses.
    int com = 0, seguidos = 0;
    bool anterior = false;
    for (int seed = 0; seed < 24; ++seed) {
        engine::Random::SeedAll(static_cast<uint64_t>(100 + seed));
        Corrida(10);
        if (Gp().temPreChefe) {
            ++com;
            EXPECT_TRUE(Ini().temPreChefe);
            const int a = static_cast<int>(std::nearbyint(G() * 0.3));
            const int b = static_cast<int>(std::nearbyint(G() * 0.55));
            EXPECT_GE(Gp().varskPreChefe, a);
            EXPECT_LT(Gp().varskPreChefe, b);
            // Only reaching the pre-boss marks the run.
            Em(Gp().varskPreChefe);
            EXPECT_EQ(Save().Load<int32_t>("ultimoPreChefe", 0), 1);
            if (anterior) ++seguidos;
        }
        anterior = Gp().temPreChefe;
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
    EXPECT_GT(com, 0);
    EXPECT_EQ(seguidos, 0);
}

TEST_F(LadderTest, PreBossLadderStepsAtTheirPercentagesAndTheAlertHookLeadsToTheSpawn) {
    Corrida(10);
    const double t = std::floor(G() * 0.4);
    Gp().temPreChefe = true;
    Gp().varskPreChefe = static_cast<int32_t>(t);
    auto& o = Obj();
    const double g = G();

    Em(Abaixo(t, 10) - 1.0);
    EXPECT_FALSE(o.ultraNaTela);
    Em(Abaixo(t, 10));
    EXPECT_TRUE(o.ultraNaTela);
    EXPECT_TRUE(o.bulletNaTela);
    EXPECT_TRUE(Ini().criaMissil);

    Em(Abaixo(t, 4) - 0.5);
    EXPECT_TRUE(Ini().criaMissil);
    Em(Abaixo(t, 4));
    EXPECT_FALSE(Ini().criaMissil);
    EXPECT_FALSE(Ini().criaBarreira);
    EXPECT_FALSE(Ini().criaPonteRua);
    EXPECT_TRUE(o.especialNaTela);
    EXPECT_FALSE(Gui().alertaPreChefe->activeSelf());

    Em(t + g / -100.0);
    EXPECT_TRUE(Gui().alertaPreChefe->activeSelf());
    EXPECT_EQ(Gui().tipoPreChefe->text(),
              engine::Localization::Get("preChefe" + std::to_string(o.qualPreChefe + 1)));
    EXPECT_TRUE(Vu().paraEventos);
    EXPECT_FALSE(Gp().criouPreChefe);

    // The alert shows 3 s and slides out in 0.5 s; then the score sits one below the threshold.
    Segundos(3.45);
    EXPECT_FALSE(Gp().criouPreChefe);
    Segundos(0.1);
    EXPECT_DOUBLE_EQ(Gp().varsk, t - 1.0);
    EXPECT_FALSE(Gp().criouPreChefe);

    // The Ultra power-up holds the spawn back until it ends.
    MoveCarro::Instance->ultra = true;
    Em(t);
    EXPECT_FALSE(Gp().criouPreChefe);
    MoveCarro::Instance->ultra = false;
    Em(t);
    EXPECT_TRUE(Gp().criouPreChefe);
    EXPECT_TRUE(Gp().paraEventos);
    ASSERT_TRUE(o.inimigoPreChefe);
    EXPECT_TRUE(o.inimigoPreChefe->activeSelf());
    EXPECT_EQ(Save().Load<int32_t>("ultimoPreChefe", 0), 1);
}

TEST_F(LadderTest, AnAlertRaisedDuringThePauseIsDroppedWithItsHook) {
    Corrida(1);
    Gui().IniciaTelaPause();
    // At the pause's time scale of 0.2 a tick takes 0.5 s.
    Gp().varsk = G() + G() / -100.0;
    Segundos(0.6);
    EXPECT_FALSE(Gui().ArrivedOnBoss());
    Gui().TiraTelaPause();
    Segundos(5);
    EXPECT_LT(Gp().varsk, G());
    EXPECT_FALSE(Gp().criouSubChefe);
}

TEST_F(LadderTest, GoalLadderByStageKind) {
    struct Caso {
        int stage, tutorial;
        bool subChefe;
        bool alertaChefe, alertaTreino, paraNos5;
    };
    // Stage 1 ends with a sub-boss, stage 3 with a boss, a training run at its goal, the intro run with the
    // first boss.
    for (Caso c : {Caso{1, 100, true, true, false, false}, Caso{3, 100, false, true, false, false},
                   Caso{1, 40, true, false, true, true}, Caso{1, 0, false, true, false, false}}) {
        SCOPED_TRACE(c.stage * 1000 + c.tutorial);
        Corrida(c.stage, c.tutorial);
        Gp().temPreChefe = false;  // the third stage may draw one; this test is about the goal
        EXPECT_EQ(Gp().temSubChefe, c.subChefe);
        const double g = G();
        Em(Abaixo(g, 10));
        EXPECT_TRUE(Obj().ultraNaTela);
        EXPECT_TRUE(Ini().criaMissil);
        Em(Abaixo(g, 5));
        EXPECT_FALSE(Ini().criaMissil);
        EXPECT_EQ(Gui().alertaTutorial->activeSelf(), c.alertaTreino);
        EXPECT_EQ(Vu().paraEventos, c.paraNos5);
        Em(g + g / -100.0);
        EXPECT_TRUE(Vu().paraEventos);
        EXPECT_EQ(Gui().ArrivedOnBoss(), c.alertaChefe);
        // The hook: the boss alert puts the score on the goal, the training alert one below it.
        Segundos(3.6);
        if (c.alertaChefe) {
            EXPECT_DOUBLE_EQ(Gp().varsk, g);
        }
        if (c.alertaTreino) {
            EXPECT_DOUBLE_EQ(Gp().varsk, g - 1.0);
        }
        Em(g);
        EXPECT_TRUE(Gp().criouSubChefe);
        EXPECT_TRUE(Gp().paraEventos);
        if (c.tutorial == 40) {
            // A training run ends at its goal, without a boss.
            EXPECT_EQ(engine::Time::timeScale(), 0.4f);
            EXPECT_FALSE(Obj().inimigoSubChefe && Obj().inimigoSubChefe->activeSelf());
        } else if (c.subChefe) {
            ASSERT_TRUE(Obj().inimigoSubChefe);
            EXPECT_TRUE(Obj().inimigoSubChefe->activeSelf());
        }
        if (c.tutorial == 0) {
            EXPECT_EQ(Vu().tutorial, 1);
        }
        engine::Time::setTimeScale(1.0f);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(LadderTest, RivalsAreCalledAtTheirThresholdsThenTheBossIsNext) {
    Save().Save("rivaisMortos", [] {
        std::vector<int32_t> v(120, 0);
        v[4 * 4 + 1] = 1;
        return v;
    }());
    Corrida(5);  // stage index 4
    auto& r = *ControlaRivais::Instance;
    const double g = G();
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(Gp().varskRivais[static_cast<size_t>(i)],
                         g * r.varskRivais[static_cast<size_t>(16 + i)] / 100.0);
    EXPECT_EQ(Gp().nomeRivalAtual, r.rivaisNomes[16]);
    EXPECT_EQ(Gp().fotoRivalAtual, r.rivais[16]);
    EXPECT_TRUE(Gp().rivalColetado2);
    EXPECT_FALSE(Gp().checkRival->activeSelf());

    Em(Gp().varskRivais[0] - 1.0);
    EXPECT_FALSE(Ini().criaRival);
    EXPECT_DOUBLE_EQ(Gp().varskAteRival, 1.0);
    Em(Gp().varskRivais[0]);
    EXPECT_TRUE(Ini().criaRival);
    EXPECT_EQ(Ini().qualRival, 0);
    EXPECT_EQ(Ini().qualFotoRival, 16);
    EXPECT_EQ(Gp().rivalAtual, 1);
    EXPECT_EQ(Gp().nomeRivalAtual, r.rivaisNomes[17]);
    EXPECT_TRUE(Gp().checkRival->activeSelf());  // rival 2 of the stage is already beaten
    Segundos(0.7);
    EXPECT_EQ(Gp().fotoRivalAtual, r.rivais[17]);

    for (int i = 1; i < 4; ++i) {
        Ini().criaRival = false;
        Em(Gp().varskRivais[static_cast<size_t>(i)]);
        EXPECT_TRUE(Ini().criaRival);
        EXPECT_EQ(Ini().qualRival, i);
    }
    EXPECT_EQ(Gp().rivalAtual, 4);
    EXPECT_TRUE(Gp().proximoEhChefe);
    EXPECT_EQ(Gp().nomeRivalAtual, r.chefesNomes[4]);
    Segundos(1.0);
    EXPECT_EQ(Gp().fotoRivalAtual, r.chefes[4]);
    EXPECT_FLOAT_EQ(ControlaGUIGP::Instance->chefe->localScale().x, 1.0f);
    Em(g * 0.85);
    EXPECT_DOUBLE_EQ(Gp().varskAteRival, g - g * 0.85);
}

// A training run names its opponent in the player's language, with the step it is of the three.
TEST_F(LadderTest, TrainingRunsNameTheirStepInThePlayersLanguage) {
    struct Caso {
        int passo;
        const char* lingua;
        const char* nome;
    };
    for (Caso c : {Caso{30, "English", "TRAINING 1/3"}, Caso{40, "Portuguese", "TREINO 2/3"},
                   Caso{30, "Arabic", "\xD8\xAA\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA8 3/1"}}) {
        SCOPED_TRACE(c.lingua);
        log_->Clear();
        engine::Localization::SetLanguage(c.lingua);
        Save().Save("rivaisMortos", std::vector<int32_t>(120, 0));
        Corrida(1, c.passo);
        EXPECT_EQ(Gp().nomeRivalAtual, c.nome);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0u);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(LadderTest, RivalQueriesAndSave) {
    Corrida(2);  // stage index 1
    EXPECT_TRUE(Gp().IsRivalDefeated(-1));
    EXPECT_FALSE(Gp().GetRivalSpriteName(-1).has_value());
    EXPECT_FALSE(Gp().IsRivalDefeated(0));
    EXPECT_EQ(Gp().GetRivalSpriteName(2).value_or(""), "rival7");
    EXPECT_EQ(Gp().GetRivalIndex(3), 7);
    // Past the end of the list: counted as beaten, no picture.
    EXPECT_TRUE(Gp().IsRivalDefeated(200));
    EXPECT_FALSE(Gp().GetRivalSpriteName(200).has_value());
    Gp().rivalColetado3 = true;
    Gp().SalvaRivais();
    auto salvos = Save().Load<std::vector<int32_t>>("rivaisMortos", {});
    ASSERT_EQ(salvos.size(), 120u);
    EXPECT_EQ(salvos[6], 1);
    EXPECT_EQ(salvos[5], 0);
    EXPECT_TRUE(Gp().IsRivalDefeated(2));
}

TEST_F(LadderTest, StageClearSavesTheNextStageAndEndsOnTheResults) {
    struct Caso {
        int stage;
        int faseSalva;
        bool fim;
        bool posJogo;  // the last stage was already passed before this run
        int passou;
    };
    // The last stage's first clear is a stage passed (its prize is paid in the menu); a post-game clear is
    // not.
    for (Caso c : {Caso{5, 6, false, false, 1}, Caso{29, 30, false, false, 1}, Caso{30, 30, true, false, 1},
                   Caso{30, 30, true, true, 0}}) {
        SCOPED_TRACE(c.stage);
        if (c.posJogo) Save().Save<bool>("fim", true);
        Corrida(c.stage);
        Gp().totalMoedas = 12;
        Gp().totalGemas = 3;
        Gp().CompletouFase();
        EXPECT_EQ(engine::Time::timeScale(), 0.4f);
        EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
        EXPECT_TRUE(MoveCarro::Instance->escudoContinue);
        EXPECT_FALSE(MoveCarro::Instance->atira);
        EXPECT_FALSE(ControlaGUIGP::Instance->podePausar);
        EXPECT_EQ(Save().Load<int32_t>("ouroColetado", 0), 12);
        EXPECT_EQ(Save().Load<int32_t>("gemasColetadas", 0), 3);
        EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), c.faseSalva);
        EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), c.passou);
        EXPECT_EQ(Save().Load<bool>("fim", false), c.fim);
        // 1 s of scaled time at 0.4, the car's exit, then the results 2 s later.
        Segundos(2.4);
        EXPECT_FALSE(Gp().completouFase);
        Segundos(5.0);
        EXPECT_TRUE(Gp().completouFase);
        EXPECT_TRUE(Vu().acabou);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Segundos(2.1);
        EXPECT_TRUE(Vu().gira);
        // The results of a boss kill: counted once, and the menu may ask for a rating.
        EXPECT_EQ(Save().Load<int32_t>("qtdJogadas", 0), 1);
        EXPECT_TRUE(ControlaGUIGP::Instance->telaFinal->activeSelf());
        EXPECT_TRUE(RetornoGameplay::CanShowRatingAfterGameplay);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
        Save().DeleteKey("qtdJogadas");
        Save().DeleteKey("passouFase");
        Save().DeleteKey("fim");
    }
}

TEST_F(LadderTest, PostGameCallsABossEvery60SecondsAfterEachDeathAndARival10SecondsAfter) {
    std::vector<int32_t> mortos(120, 1);
    mortos[7] = 0;
    mortos[90] = 0;
    Save().Save("rivaisMortos", mortos);
    Save().Save("fim", true);
    Corrida(30);
    EXPECT_EQ(Gp().situacaoRivaisFim, (std::vector<int32_t>{7, 90}));
    EXPECT_FALSE(Gp().temPreChefe);
    EXPECT_TRUE(Gp().varskRivaisProximo->activeSelf());
    Segundos(59.9);
    EXPECT_FALSE(Gp().chefeFim);
    Segundos(0.2);
    EXPECT_TRUE(Gp().chefeFim);
    EXPECT_TRUE(Gp().paraEventos);
    EXPECT_TRUE(Vu().paraEventos);
    EXPECT_FALSE(Ini().criaMissil);
    // A second call while a boss is on is ignored.
    Gp().ChamaChefe();
    EXPECT_TRUE(Gp().chefeFim);

    // The boss (or pre-boss) called dies to the player's fire: its death schedules the next calls and shows
    // the rival.
    engine::GameObject* chamado = nullptr;
    for (auto* ref : {&Obj().inimigoChefe, &Obj().inimigoPreChefe})
        if (*ref && (*ref)->activeSelf()) chamado = ref->get();
    ASSERT_NE(chamado, nullptr);
    Segundos(1.0);
    auto* corpo = chamado->GetComponent<CarroInimigo>();
    ASSERT_NE(corpo, nullptr);
    corpo->visivel = true;
    corpo->Dano(corpo->vida);
    EXPECT_FALSE(chamado->activeSelf());
    EXPECT_FALSE(Gp().chefeFim);
    EXPECT_FALSE(Gp().paraEventos);
    EXPECT_TRUE(Ini().criaMissil);
    EXPECT_EQ(Gp().nomeRivalAtual, ControlaRivais::Instance->rivaisNomes[7]);
    Segundos(10.1);
    EXPECT_TRUE(Ini().criaRival);
    EXPECT_EQ(Ini().qualRival, 0);
    EXPECT_EQ(Ini().qualFotoRival, 7);
    EXPECT_EQ(Gp().qualRivalFim, 7);
    // Its token: beaten, then the panel moves on to the next.
    Gp().ContaRivalFim();
    Gp().RetiraGUIRivalFim();
    Gp().SalvaRivais();
    EXPECT_EQ(Save().Load<std::vector<int32_t>>("rivaisMortos", {})[7], 1);
    EXPECT_EQ(Gp().rivaisFinaisCont, 1);
    Segundos(50.0);
    EXPECT_TRUE(Gp().chefeFim);
}

TEST_F(LadderTest, PostGameWithEveryRivalBeatenStillCallsBosses) {
    Save().Save("rivaisMortos", std::vector<int32_t>(120, 1));
    Save().Save("fim", true);
    Corrida(30);
    EXPECT_TRUE(Gp().situacaoRivaisFim.empty());
    Gp().nomeRivalAtual = "x";
    Gp().ChamaRival();
    Gp().GUIRivalFim();
    EXPECT_FALSE(Ini().criaRival);
    EXPECT_EQ(Gp().nomeRivalAtual, "x");
    Segundos(60.1);
    EXPECT_TRUE(Gp().chefeFim);
}

TEST_F(LadderTest, ScriptedRunThroughAPreBossAndTheSubBossClearsTheStageAndSavesItsKeys) {
    Corrida(5);  // stage index 4: a sub-boss stage
    Gp().temPreChefe = true;
    Gp().varskPreChefe = static_cast<int32_t>(G() * 0.4);
    Gp().totalMoedas = 40;
    // Each body dies to the player's fire once it is on the road and seen.
    auto mata = [this](const engine::Ref<engine::GameObject>& alvo) {
        ASSERT_TRUE(alvo);
        ASSERT_TRUE(alvo->activeSelf());
        Segundos(1.0);
        auto* corpo = alvo->GetComponent<CarroInimigo>();
        ASSERT_NE(corpo, nullptr);
        corpo->visivel = true;
        corpo->Dano(corpo->vida);
        EXPECT_FALSE(alvo->activeSelf());
    };
    Em(Gp().varskPreChefe + G() / -100.0);
    Segundos(3.6);  // the pre-boss alert and its hook
    Em(Gp().varskPreChefe);
    EXPECT_TRUE(Gp().criouPreChefe);
    mata(Obj().inimigoPreChefe);
    EXPECT_TRUE(Gp().matouPreChefe);
    EXPECT_FALSE(Gp().paraEventos);
    EXPECT_FALSE(Vu().paraEventos);
    EXPECT_TRUE(Ini().criaMissil);

    Em(G() + G() / -100.0);
    Segundos(3.6);  // the boss alert puts the score on the goal
    EXPECT_TRUE(Gp().criouSubChefe);
    mata(Obj().inimigoSubChefe);
    EXPECT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), 6);
    EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), 1);
    EXPECT_EQ(Save().Load<int32_t>("ouroColetado", 0), Gp().totalMoedas);
    EXPECT_GE(Gp().totalMoedas, 40);
    EXPECT_EQ(Save().Load<int32_t>("ultimoPreChefe", 0), 1);
    EXPECT_EQ(Save().Load<std::vector<int32_t>>("rivaisMortos", {}).size(), 120u);
    Segundos(10.0);
    EXPECT_TRUE(Gp().completouFase);
    EXPECT_EQ(Save().Load<int32_t>("qtdJogadas", 0), 1);
}

}  // namespace
