/*
 * Tests the stack of dialogs that PromptUI keeps over the menu scene. Opening by name puts a copy
 * under the holder, shows the full-screen background and has one back-key listener registered;
 * closing takes the dialog off the count at once, while its object stays for the closing
 * animation. The tests follow this shared state through the back key, failed openings, repeated
 * closing, a second stack, the waiting routine and the button component.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/UiDriver.h"
#include "game/ui/AbrePromptUI.h"
#include "game/ui/MenuSceneFixture.h"

namespace {

using engine::LogLevel;

class PromptUITest : public MenuSceneTest {
  protected:
    PromptInstance* Abre() { return pilha_->Open("Prompt-Creditos"); }
    bool FundoVisivel() const { return pilha_->_fullScreenBackground->activeSelf(); }
    // Counts objects, not open dialogs: one that is still animating out is included until it is
    // destroyed.
    size_t Filhos() const { return pilha_->_promptHolder->children().size(); }
};

TEST_F(PromptUITest, TheBackKeyClosesTheNewestDialogThenFallsBackToTheChain) {
    auto* primeiro = Abre();
    auto* segundo = Abre();
    ASSERT_TRUE(primeiro && segundo);
    EXPECT_EQ(pilha_->OpenedPromptsCount(), 2);
    EXPECT_TRUE(FundoVisivel());
    EXPECT_EQ(back_->listenerCount(), 1u);  // registered once while any is open
    Seconds(0.4);
    EXPECT_FLOAT_EQ(segundo->m_objectToAnimate->localScale().x, 1.0f);

    engine::ui::UiDriver::BackKey();
    Frames(2);
    EXPECT_TRUE(segundo->IsClosing());
    EXPECT_FALSE(primeiro->IsClosing());
    EXPECT_EQ(pilha_->OpenedPromptsCount(), 1);

    // Still animating out: the next press goes to the one below.
    back_->Voltar();
    EXPECT_TRUE(primeiro->IsClosing());
    EXPECT_EQ(pilha_->OpenedPromptsCount(), 0);
    EXPECT_FALSE(FundoVisivel());
    EXPECT_EQ(back_->listenerCount(), 0u);
    // The count, background and listener were settled as the last dialog began to close; the
    // copies leave the holder only after their animation.
    Seconds(0.4);
    EXPECT_EQ(Filhos(), 0u);

    // With the stack's listener gone, the back action reaches the menu itself and opens its quit
    // dialog.
    back_->Voltar();
    EXPECT_TRUE(prompt_->aberto());
    EXPECT_EQ(prompt_->qualPromptAberto->name(), "Sair");
}

TEST_F(PromptUITest, AFailedOpeningLogsOneErrorAndChangesNothing) {
    struct Caso {
        const char* nome;
        const char* erro;
    };
    for (const Caso& c : {Caso{"", "Prompt name is null."},
                          Caso{"Prompt-Nenhum", "Prompt name Prompt-Nenhum does not exist."}}) {
        // Cleared for each case, so that the single error counted below belongs to this opening.
        log_->Clear();
        EXPECT_EQ(pilha_->Open(c.nome), nullptr);
        EXPECT_TRUE(log_->Contains(LogLevel::Error, c.erro)) << c.nome;
        EXPECT_EQ(log_->Count(LogLevel::Error), 1u);
        EXPECT_EQ(pilha_->OpenedPromptsCount(), 0);
        EXPECT_FALSE(FundoVisivel());
        EXPECT_EQ(back_->listenerCount(), 0u);
    }
}

TEST_F(PromptUITest, ATemplateWithoutADialogLeavesNoCopyBehind) {
    // The template's root has a child but no PromptInstance, so a copy can be made and must then
    // be thrown away.
    engine::Resources::Register("GUI/Prompts/Prompt-Solto", [](engine::GameObject& root) {
        engine::GameObject::Create("Filho", true, &root.transform());
    });
    EXPECT_EQ(pilha_->Open("Prompt-Solto"), nullptr);
    EXPECT_TRUE(
        log_->Contains(LogLevel::Error, "Prompt Prompt-Solto does not contain a PromptInstance component."));
    Frame();
    EXPECT_EQ(Filhos(), 0u);
    EXPECT_EQ(pilha_->OpenedPromptsCount(), 0);
}

TEST_F(PromptUITest, ClosingTwiceRaisesTheCloseEventOnceAndTheDialogGoesAway) {
    auto* dialogo = Abre();
    int fechamentos = 0;
    dialogo->OnCloseEvent.Add([&](PromptInstance&) { ++fechamentos; });
    engine::Ref<PromptInstance> ref(dialogo);
    dialogo->Close();
    dialogo->Close();
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(pilha_->OpenedPromptsCount(), 0);
    // The object outlives Close for its animation: still there after 0.2 s, gone after 0.4 s. The
    // Ref turns empty on destruction, while dialogo would be left dangling.
    Seconds(0.2);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
    // Closing through the stack must lower the count just as Close on the dialog does.
    pilha_->ClosePrompt(*Abre());
    EXPECT_EQ(pilha_->OpenedPromptsCount(), 0);
}

TEST_F(PromptUITest, ASecondStackDestroysItself) {
    auto& outra = Object("OutraPilha").AddComponent<PromptUI>();
    engine::Ref<PromptUI> ref(&outra);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning,
                               "Destroying duplicate object Prompt UI - only one is allowed per scene!"));
    // The duplicate is gone after a frame, and Instance still names the first stack.
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(PromptUI::Instance.get(), pilha_);
}

class Rotina : public engine::Behaviour {
  public:
    engine::Coroutine Abre(PromptUI& pilha, const char* nome) {
        // The stack's routine runs as a coroutine of its own, and terminou turns true only after
        // its handle completes.
        co_await engine::CoroutineHandle(StartCoroutine(pilha.OpenRoutine(nome)));
        terminou = true;
    }
    bool terminou = false;
};

TEST_F(PromptUITest, OpenRoutineWaitsUntilTheDialogIsGoneAndAFailureEndsAtOnce) {
    auto& r = Object("Rotina").AddComponent<Rotina>();
    r.StartCoroutine(r.Abre(*pilha_, "Prompt-Creditos"));
    Seconds(1.0);
    EXPECT_FALSE(r.terminou);
    ASSERT_NE(pilha_->Top(), nullptr);
    ASSERT_TRUE(engine::ui::UiDriver::Click("Menu/PromptUI/Holder/Prompt-Creditos(Clone)/Painel/Fechar"));
    Seconds(0.5);
    EXPECT_TRUE(r.terminou);

    auto& falha = Object("Falha").AddComponent<Rotina>();
    falha.StartCoroutine(falha.Abre(*pilha_, "Prompt-Nenhum"));
    Frames(3);
    EXPECT_TRUE(falha.terminou);
}

TEST_F(PromptUITest, AbrePromptUIOpensItsDialogOnlyWhenAStackExists) {
    auto& botao = Object("Botao").AddComponent<AbrePromptUI>();
    botao.PromptName = "Prompt-Creditos";
    PromptInstance* aberto = nullptr;
    EXPECT_TRUE(botao.TryOpen(aberto));
    EXPECT_NE(aberto, nullptr);
    botao.PromptName = "Prompt-Nenhum";
    // The return value says whether there was a stack to ask, not whether a dialog opened; a
    // failed opening shows in the pointer, which is set to null.
    EXPECT_TRUE(botao.TryOpen(aberto));
    EXPECT_EQ(aberto, nullptr);

    // The first dialog is still open here, so the stack has to take its back-key listener off
    // while being destroyed. pilha_ must not be used after this.
    engine::GameObject::DestroyImmediate(pilha_->gameObject());
    EXPECT_EQ(back_->listenerCount(), 0u);
    botao.PromptName = "Prompt-Creditos";
    EXPECT_FALSE(botao.TryOpen(aberto));
    EXPECT_EQ(aberto, nullptr);
}

}  // namespace
