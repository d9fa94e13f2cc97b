/*
 * Checks who receives an Android back press when several receivers compete for it. A press arrives
 * either as a simulated key that needs frames to run, or as a direct call to back_->Voltar(). The
 * tests set up subscribed listeners, a dialog on pilha_, the prompt frame in prompt_, hooks in
 * ServicosDoMenu and a tab history, then check that one press is used up by one receiver. When
 * none of them takes it, the "Sair" prompt opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiDriver.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/ui/MenuSceneFixture.h"

namespace {

// Logs its priority rather than its identity, so two listeners of equal priority look the same in
// the record. The vector belongs to the test and must outlive the listener.
class Ouvinte : public IAndroidBackButtonListener {
  public:
    Ouvinte(int prioridade, std::vector<int>* registro) : _prioridade(prioridade), _registro(registro) {}
    int Priority() const override { return _prioridade; }
    void OnBackButtonPressed() override { _registro->push_back(_prioridade); }

  private:
    int _prioridade;
    std::vector<int>* _registro;
};

class BackAndroidTest : public MenuSceneTest {
  protected:
    void Passo(int passo) {
        // The step is captured by value because the hook is called after this method has returned.
        ServicosDoMenu::passoTutorial = [passo] { return passo; };
    }
    void AbreQuadro(bool temFechar) {
        prompt_->Abrir(*prompt_->colecaoPrompts->Find("SemGasolina"), "semGasolina", 1000, temFechar);
        // A press right after opening does not close a prompt, so time has to pass before a test
        // can expect the frame to react.
        Seconds(0.6);
    }
    // The open check comes first, so the prompt's name is read only while a prompt is open.
    bool SairAberto() const { return prompt_->aberto() && prompt_->qualPromptAberto->name() == "Sair"; }

    // The main menu's tab history, as the menu will register it.
    void Historico(std::vector<int> abas, int contagem) {
        memoria_ = std::move(abas);
        contagem_ = contagem;
        // The history holds pointers to the fixture's fields, so the code under test edits
        // memoria_ and contagem_ in place. The callback also checks that voltando_ is set while a
        // tab is being selected. A second call replaces the list and count but leaves cliques_ as
        // it was.
        historico_ = {&memoria_, &contagem_, &voltando_, [this](int aba, bool drag) {
                          cliques_.push_back(aba);
                          EXPECT_TRUE(voltando_);
                          EXPECT_FALSE(drag);
                      }};
        ServicosDoMenu::menu = [this] { return &historico_; };
    }

    std::vector<int> memoria_;
    int contagem_ = 0;
    bool voltando_ = false;
    std::vector<int> cliques_;
    HistoricoDoMenu historico_;
};

TEST_F(BackAndroidTest, TheKeyWaitsForTheTutorial) {
    struct Caso {
        int passo;
        bool fecha;
    };
    // Step 50 still holds the key back and 51 is the first that lets it through.
    for (const Caso& c : {Caso{0, false}, Caso{50, false}, Caso{51, true}}) {
        Passo(c.passo);
        auto* dialogo = pilha_->Open("Prompt-Creditos");
        engine::ui::UiDriver::BackKey();
        Frames(2);
        EXPECT_EQ(dialogo->IsClosing(), c.fecha) << c.passo;
        // In the blocked cases the dialog is still open, so it is closed here and given time to go
        // before the next case opens another.
        dialogo->Close();
        Seconds(0.4);
    }
    // Without the menu's tutorial controller the saved step decides.
    ServicosDoMenu::passoTutorial = nullptr;
    Save().Save<int32_t>("tutorial", 50);
    // With no dialog left, an accepted press would open the quit question; a closed prompt shows
    // that saved step 50 blocked it.
    back_->Voltar();
    EXPECT_FALSE(prompt_->aberto());
}

TEST_F(BackAndroidTest, ListenersComeFirstByPriority) {
    std::vector<int> registro;
    Ouvinte cinco(5, &registro), dez(10, &registro), outroDez(10, &registro);
    dez.SubscribeBackButton();
    cinco.SubscribeBackButton();
    outroDez.SubscribeBackButton();
    // Each press reaches one listener: first a 10, then the remaining 10 once dez has left, then 5
    // when both are gone.
    back_->Voltar();
    dez.UnsubscribeBackButton();
    back_->Voltar();
    outroDez.UnsubscribeBackButton();
    back_->Voltar();
    cinco.UnsubscribeBackButton();
    cinco.UnsubscribeBackButton();  // absent: nothing
    EXPECT_EQ(registro, (std::vector<int>{10, 10, 5}));
    EXPECT_EQ(back_->listenerCount(), 0u);
    EXPECT_FALSE(prompt_->aberto());
}

TEST_F(BackAndroidTest, AStackDialogOverTheFrameClosesAlone) {
    AbreQuadro(true);
    auto* dialogo = pilha_->Open("Prompt-Creditos");
    // No frame runs between the two presses, so a dialog that is already closing must not take the
    // second one.
    back_->Voltar();
    EXPECT_TRUE(dialogo->IsClosing());
    EXPECT_FALSE(prompt_->fechando());
    back_->Voltar();
    EXPECT_TRUE(prompt_->fechando());
}

TEST_F(BackAndroidTest, EachLinkOfTheChainActsWhenPresentAndIsSkippedWhenAbsent) {
    int rewarded = 0, premio = 0, promo = 0;
    std::string qualRewarded;
    // Each hook clears the condition that made it run, which lets the next press move on. The
    // order that results is Rewarded3, Rewarded5, the prompt frame, the event prize, the promo and
    // then the quit question.
    ServicosDoMenu::fechaRewarded = [&](engine::GameObject& tela) {
        ++rewarded;
        qualRewarded = tela.name();
        tela.SetActive(false);
    };
    ServicosDoMenu::pegaPremioEvento = [&] {
        ++premio;
        back_->eventosPremio->SetActive(false);
    };
    bool promoAberta = false;
    ServicosDoMenu::promoAberta = [&] { return promoAberta; };
    ServicosDoMenu::fechaPromo = [&] {
        ++promo;
        promoAberta = false;
    };
    auto& r3 = Object("Rewarded3", false);
    auto& r5 = Object("Rewarded5", true);
    back_->rewarded3 = &r3;
    back_->rewarded5 = &r5;
    back_->eventosPremio = &Object("Premio", true);
    r3.SetActive(true);
    promoAberta = true;
    AbreQuadro(true);

    back_->Voltar();
    EXPECT_EQ(qualRewarded, "Rewarded3");
    back_->Voltar();
    EXPECT_EQ(qualRewarded, "Rewarded5");
    EXPECT_EQ(rewarded, 2);
    back_->Voltar();
    EXPECT_TRUE(prompt_->fechando());
    // Gives the frame time to finish closing before the next receiver is tried.
    Seconds(0.5);
    back_->Voltar();
    EXPECT_EQ(premio, 1);
    back_->Voltar();
    EXPECT_EQ(promo, 1);
    EXPECT_FALSE(prompt_->aberto());
    back_->Voltar();
    EXPECT_TRUE(SairAberto());
}

TEST_F(BackAndroidTest, TheMenuHistoryGoesBackOneStep) {
    // The first press lowers the count from 3 to 2 and selects memoria_[2], which is 4. The second
    // lowers it to 1, selects memoria_[1], which is 3, and trims the list to {1, 3}. At count 1
    // there is no step left, so the third press asks about quitting.
    Historico({1, 3, 4}, 3);
    back_->Voltar();
    EXPECT_EQ(cliques_, (std::vector<int>{4}));  // the tab at the new count
    EXPECT_EQ(contagem_, 2);
    EXPECT_EQ(memoria_, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(voltando_);
    back_->Voltar();
    EXPECT_EQ(cliques_, (std::vector<int>{4, 3}));
    EXPECT_EQ(memoria_, (std::vector<int>{1, 3}));
    EXPECT_EQ(contagem_, 1);
    back_->Voltar();
    EXPECT_TRUE(SairAberto());

    // A count beyond the list changes no tab and reads nothing past it.
    prompt_->FecharImediatamente();
    // The count drops from 9 to 8, an index outside the one-item list. cliques_ still holds the
    // two earlier entries, so a size of 2 means no tab was selected.
    Historico({2}, 9);
    back_->Voltar();
    EXPECT_TRUE(cliques_.size() == 2);
    EXPECT_EQ(contagem_, 8);
}

TEST_F(BackAndroidTest, AFrameWithoutCloseButtonLetsOnlyTheHistoryGoBack) {
    // Without a close button the frame stays open and also keeps the quit question from replacing
    // it. Only a history with a step left, here count 2, gives the press something to do.
    AbreQuadro(false);
    back_->Voltar();
    EXPECT_EQ(prompt_->qualPromptAberto->name(), "SemGasolina");
    Historico({1, 2}, 2);
    back_->Voltar();
    EXPECT_EQ(cliques_, (std::vector<int>{2}));
    EXPECT_EQ(prompt_->qualPromptAberto->name(), "SemGasolina");
}

TEST_F(BackAndroidTest, TheQuitQuestionOpensWhenNothingElseIsOpen) {
    Historico({1}, 1);
    engine::ui::UiDriver::BackKey();
    Frames(2);
    ASSERT_TRUE(SairAberto());
    EXPECT_EQ(prompt_->alturaAtual, 600);
    EXPECT_EQ(prompt_->tituloTexto->text(), "QUIT GAME");
    EXPECT_TRUE(prompt_->fechar->activeSelf());
    // This press comes too soon after opening and is ignored; the one half a second later closes
    // the question.
    back_->Voltar();
    EXPECT_FALSE(prompt_->fechando());
    Seconds(0.5);
    back_->Voltar();
    EXPECT_TRUE(prompt_->fechando());
}

}  // namespace
