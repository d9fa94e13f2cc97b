/*
 * Tests the menu's dialog frame, which borrows one content object at a time. Abrir moves the
 * content from its collection into the frame and animates top, base and background to the
 * requested height; Fechar folds the frame, then hands the content back and marks the frame
 * closed. podeFechar gates closing, and the events at the start and end of a close let the tests
 * count the closes that really ran. The waits are chosen around the half second before a close
 * button works and the 0.4 s a close takes.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDriver.h"
#include "game/ui/AbrePrompt.h"
#include "game/ui/MenuSceneFixture.h"

namespace {

using PromptTest = MenuSceneTest;

TEST_F(PromptTest, OpeningGrowsTheFrameToItsHeightAndShowsTheContent) {
    int aberturas = 0;
    prompt_->AoAbrir.Add([&] { ++aberturas; });
    auto& sair = Conteudo("Sair");
    prompt_->Abrir(sair, "sairDoJogo", 1400, true);
    EXPECT_TRUE(prompt_->aberto());
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(sair.parent(), prompt_->telaContainer.get());
    EXPECT_TRUE(sair.gameObject().activeInHierarchy());
    EXPECT_EQ(prompt_->tituloTexto->text(), "QUIT GAME");
    EXPECT_TRUE(prompt_->col->enabled());
    Seconds(0.5);
    // For a height h the top goes to h / 2 + 15, the base to -h / 2 and the background to h - 15.
    // So 1400 gives 715, -700 and 1385, and 810 below gives 420, -405 and 795.
    EXPECT_FLOAT_EQ(TopoY(), 715.0f);
    EXPECT_FLOAT_EQ(BaseY(), -700.0f);
    EXPECT_FLOAT_EQ(FundoH(), 1385.0f);

    prompt_->MudaAltura(810);
    EXPECT_EQ(prompt_->alturaAtual, 810);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(TopoY(), 420.0f);
    EXPECT_FLOAT_EQ(BaseY(), -405.0f);
    EXPECT_FLOAT_EQ(FundoH(), 795.0f);

    // After a height change a close still collapses the whole frame.
    prompt_->Fechar();
    Seconds(0.6);
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_FLOAT_EQ(TopoY(), Prompt::kTopoFechado);
    EXPECT_FLOAT_EQ(BaseY(), Prompt::kBaseFechada);
    EXPECT_FLOAT_EQ(FundoH(), Prompt::kFundoFechado);
}

TEST_F(PromptTest, ACloseButtonEnablesAfterHalfASecondOfUnscaledTime) {
    engine::Time::setTimeScale(0.2f);
    int inicios = 0, fins = 0;
    // Starts as true, so the check fails both if the end event does not come and if it comes while
    // the frame still counts as open.
    bool abertoNoFim = true;
    prompt_->AoIniciarFechar.Add([&] { ++inicios; });
    prompt_->AoTerminarFechar.Add([&] {
        ++fins;
        abertoNoFim = prompt_->aberto();
    });
    auto& sair = Conteudo("Sair");
    prompt_->Abrir(sair, "sairDoJogo", 600, true);
    // 0.45 s is too early and 0.55 s is late enough, although at a scale of 0.2 just 0.11 s of
    // scaled time has passed by then.
    Seconds(0.45);
    prompt_->Fechar();
    EXPECT_EQ(inicios, 0);
    Seconds(0.1);
    prompt_->Fechar();
    EXPECT_EQ(inicios, 1);
    EXPECT_FALSE(prompt_->col->enabled());

    // The 0.4 s of the close run on scaled time; the frame ignores openings meanwhile.
    Seconds(1.0);
    // At a scale of 0.2 the close lasts 0.4 / 0.2 = 2 s: it is still running after 1.0 s and done
    // after 2.1 s.
    EXPECT_TRUE(prompt_->aberto());
    prompt_->Abrir(Conteudo("SemGasolina"), "semGasolina", 1000, true);
    EXPECT_EQ(prompt_->qualPromptAberto.get(), &sair);
    Seconds(1.1);
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(abertoNoFim);
    EXPECT_EQ(sair.parent(), prompt_->colecaoPrompts.get());
    EXPECT_FALSE(sair.gameObject().activeSelf());
    EXPECT_FALSE(prompt_->container->activeSelf());
}

// The content is as tall as the frame's box while the frame grows and folds: folded, it no longer stands
// whole over what comes after the frame (the boss map slid in under a stage clear that had lost its box).
TEST_F(PromptTest, TheContentGrowsAndFoldsWithTheFramesBox) {
    auto& sair = Conteudo("Sair");
    prompt_->Abrir(sair, "sairDoJogo", 1400, true);
    Frame();
    EXPECT_LT(sair.lossyScale().y, 1.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(sair.lossyScale().y, 1.0f);
    prompt_->MudaAltura(810);  // a new height for the same content keeps its size
    Seconds(0.1);
    EXPECT_FLOAT_EQ(sair.lossyScale().y, 1.0f);
    Seconds(0.5);
    prompt_->Fechar();
    Seconds(0.35);  // folded; the content leaves 0.4 s after the close
    ASSERT_TRUE(sair.gameObject().activeInHierarchy());
    EXPECT_LT(sair.lossyScale().y, 0.05f);
    Seconds(0.2);
    EXPECT_FALSE(prompt_->aberto());
    // Opening the same content again must undo the folded scale that the close left on it.
    prompt_->Abrir(sair, "sairDoJogo", 1400, true);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(sair.lossyScale().y, 1.0f);
}

TEST_F(PromptTest, ClosingWhenClosedOrAlreadyClosingDoesNothing) {
    int inicios = 0, fins = 0;
    prompt_->AoIniciarFechar.Add([&] { ++inicios; });
    prompt_->AoTerminarFechar.Add([&] { ++fins; });
    ASSERT_TRUE(prompt_->podeFechar);  // closable on creation, yet nothing is open
    prompt_->Fechar();
    prompt_->FecharImediatamente();
    Seconds(0.6);
    EXPECT_EQ(inicios, 0);
    EXPECT_EQ(fins, 0);

    prompt_->Abrir(Conteudo("Sair"), "sairDoJogo", 600, true);
    Seconds(0.6);
    prompt_->Fechar();
    Seconds(0.2);
    // This call comes 0.2 s into the 0.4 s close, and must neither restart it nor raise the events
    // again.
    prompt_->Fechar();
    Seconds(0.6);
    EXPECT_EQ(inicios, 1);
    EXPECT_EQ(fins, 1);
    prompt_->Fechar();
    EXPECT_EQ(inicios, 1);
}

TEST_F(PromptTest, WithoutACloseButtonOnlyTheCallerMakesItClosable) {
    prompt_->Abrir(Conteudo("Sair"), "sairDoJogo", 600, false);
    EXPECT_FALSE(prompt_->fechar->activeSelf());
    // Far beyond the half second after which a frame with a close button could be closed.
    Seconds(2.0);
    prompt_->Fechar();
    EXPECT_FALSE(prompt_->fechando());
    prompt_->podeFechar = true;
    prompt_->Fechar();
    EXPECT_TRUE(prompt_->fechando());
}

TEST_F(PromptTest, TheCloseButtonClosesTheFrame) {
    prompt_->Abrir(Conteudo("Sair"), "sairDoJogo", 600, true);
    // Past the half second, or the tap on the button would have no effect.
    Seconds(0.6);
    ASSERT_TRUE(engine::ui::UiDriver::Click("Menu/Prompt/Container/Topo/Fechar"));
    Seconds(0.5);
    EXPECT_FALSE(prompt_->aberto());
}

TEST_F(PromptTest, AbrePromptSetsClosabilityOnlyForItsOwnOpening) {
    auto& botao = Object("Botao").AddComponent<AbrePrompt>();
    botao.qualPrompt = &Conteudo("Sair");
    botao.titulo = "sairDoJogo";
    botao.altura = 600;
    botao.podeFechar = true;
    Frame();
    botao.Abrir();
    EXPECT_TRUE(prompt_->podeFechar);
    prompt_->FecharImediatamente();

    prompt_->Abrir(Conteudo("SemGasolina"), "semGasolina", 1000, false);
    // The frame is already taken, so the button's request is refused. Its own podeFechar of true
    // must not reach the open dialog, which was opened as not closable.
    botao.Abrir();
    EXPECT_FALSE(prompt_->podeFechar);
    EXPECT_EQ(prompt_->qualPromptAberto->name(), "SemGasolina");
}

class Esperador : public engine::Behaviour {
  public:
    engine::Coroutine Espera(Prompt& p, engine::Transform& conteudo) {
        // The wait is on the frame's own coroutine, and terminou records the moment it ends.
        co_await p.AbrirCoroutine(conteudo, "sairDoJogo", 600, true);
        terminou = true;
    }
    bool terminou = false;
};

TEST_F(PromptTest, TheOpeningWaitLastsWhileTheFrameIsOpen) {
    auto& e = Object("Esperador").AddComponent<Esperador>();
    e.StartCoroutine(e.Espera(*prompt_, Conteudo("Sair")));
    Seconds(1.0);
    EXPECT_FALSE(e.terminou);
    prompt_->Fechar();
    // Long enough for the 0.4 s close, after which the frame is no longer open and the wait ends.
    Seconds(0.6);
    EXPECT_TRUE(e.terminou);
}

}  // namespace
