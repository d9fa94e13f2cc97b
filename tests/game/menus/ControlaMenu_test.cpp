/*
 * Checks that the tab bar, the centred screen, the visit history and the back key stay in step.
 * Swipes and taps go through the fixture's widget driver, while direct calls to Clique reach tabs
 * that have no button. A subscriber to OnChangeMenuEvent notes each raise with the tab selected at
 * that moment, which makes the order of nested calls visible. Tabs are numbered from 1 but stored
 * in abas from 0, so tab 3 is abas[2]. The waits between steps let the pager and the tweens come
 * to rest, since a tap in mid-movement would test something else.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/DisableOnMenuScroll.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using engine::ui::UiDriver;

// Starts each test on the home tab with the menu at rest after its tutorial, and records the tab
// events from there on.
class ControlaMenuTest : public MenuBarTest {
  protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        // No mission starts at this menu start: its dialog would open over the bar on the missions tab.
        Save().Save("tempoNovaMissao", LocalNow().AddDays(2));
        Abre(100);
        // Subscribes after Abre because the handler reads menu_, which Abre sets; events raised
        // while the menu starts also stay out of vistos_ this way.
        ControlaMenu::OnChangeMenuEvent.Subscribe([this](int aba) {
            vistos_.push_back({aba, menu_->qualBotaoAtual});
        });
    }
    // The tab raised with each OnChangeMenuEvent, and the tab selected at that moment.
    std::vector<std::pair<int, int>> vistos_;
};

TEST_F(ControlaMenuTest, TheMenuOpensOnTheHomeScreenAsTheFirstScreenReached) {
    EXPECT_EQ(menu_->qualTelaAtual, 3);
    EXPECT_EQ(menu_->qualBotaoAtual, 3);
    // The history begins with a 0, which is no tab. contagemMemoria is the index of the last
    // entry: 1 here, 3 once the list is {0, 3, 4, 5}.
    EXPECT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3}));
    EXPECT_EQ(menu_->contagemMemoria, 1);
    EXPECT_EQ(menu_->abas[2].spriteBotao->spriteName(), ControlaMenu::kSpriteSelecionado);
}

TEST_F(ControlaMenuTest, EachSelectedTabMovesTheButtonsToItsRowOfTheLayout) {
    for (int q = 1; q <= ControlaMenu::kAbas; ++q) {
        menu_->Clique(q, false);
        Seconds(0.5);
        for (int k = 1; k <= ControlaMenu::kAbas; ++k) {
            // Row q - 1 of kLayout holds the button positions while tab q is selected, and column
            // k - 1 is button k. For q = 2 and k = 5 the check reads kLayout[1][4].
            EXPECT_FLOAT_EQ(menu_->abas[size_t(k - 1)].botao->localPosition().x,
                            ControlaMenu::kLayout[size_t(q - 1)][size_t(k - 1)])
                << "tab " << q << ", button " << k;
            EXPECT_EQ(menu_->abas[size_t(k - 1)].spriteBotao->spriteName(),
                      k == q ? ControlaMenu::kSpriteSelecionado : ControlaMenu::kSpriteNormal);
        }
        EXPECT_EQ(menu_->qualTelaAtual, q);
    }
}

// The pager calls back as soon as a centring starts, so a tap's Clique(tab, false) runs the whole
// Clique(tab, true) inside its first step.
TEST_F(ControlaMenuTest, ASwipeAndATapGiveOneHistoryEntryAndTheTapRaisesTheEventTwiceNested) {
    ASSERT_TRUE(Desliza("Corrida", -900));
    EXPECT_EQ(menu_->qualTelaAtual, 4);
    // The pair {4, 3} shows that the event is raised before the selection changes: the subscriber
    // is told 4 while qualBotaoAtual is still 3.
    EXPECT_EQ(vistos_, (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(Eventos("mission_show"), 1);
    Seconds(1.0);

    vistos_.clear();
    ASSERT_TRUE(Aba(5));
    // The nested call ran first, with tab 4 still selected; the outer one found 5 selected already.
    EXPECT_EQ(vistos_, (std::vector<std::pair<int, int>>{{5, 4}, {5, 5}}));
    // Two raises, yet one history entry and one "shop_show": the outer call finds 5 already
    // selected and must not record the visit again.
    EXPECT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(menu_->contagemMemoria, 3);
    EXPECT_EQ(Eventos("shop_show"), 1);

    // A tab tap on the screen already centred: only the outer call.
    vistos_.clear();
    Seconds(1.0);
    ASSERT_TRUE(Aba(5));
    EXPECT_EQ(vistos_, (std::vector<std::pair<int, int>>{{5, 5}}));
    EXPECT_EQ(menu_->memoriaMenus.size(), 4u);
    EXPECT_EQ(Eventos("shop_show"), 1);
}

TEST_F(ControlaMenuTest, TheSelectedHomeTabReplaysNothingWhileOtherSelectedTabsReplay) {
    Seconds(0.5);
    auto& largura = *menu_->abas[2].larguraBotao;
    // The tween is disabled once it has run, so enabled() right after a tap tells whether that tap
    // started it again.
    ASSERT_FALSE(largura.enabled());
    ASSERT_TRUE(Aba(3));
    EXPECT_FALSE(largura.enabled());
    EXPECT_FLOAT_EQ(largura.tweenFactor(), 1.0f);

    ASSERT_TRUE(Aba(1));
    Seconds(0.5);
    auto& carros = *menu_->abas[0].larguraBotao;
    ASSERT_FALSE(carros.enabled());
    ASSERT_TRUE(Aba(1));
    EXPECT_TRUE(carros.enabled());  // played forward again
}

// Each back key drops the last entry and goes to the one before it: {0, 3, 4, 5} becomes {0, 3,
// 4}, then {0, 3}. Going back is a tab change too, but it must not add an entry, or the key would
// never reach the first screen.
TEST_F(ControlaMenuTest, TheBackKeyWalksTheHistoryAndOpensTheQuitQuestionOnTheFirstScreen) {
    ASSERT_TRUE(Desliza("Corrida", -900));
    Seconds(1.0);
    ASSERT_TRUE(Aba(5));
    Seconds(1.0);
    ASSERT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3, 4, 5}));

    Voltar();
    Seconds(1.0);
    EXPECT_EQ(menu_->qualBotaoAtual, 4);
    EXPECT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3, 4}));
    EXPECT_FALSE(menu_->back);
    Voltar();
    Seconds(1.0);
    EXPECT_EQ(menu_->qualBotaoAtual, 3);
    EXPECT_EQ(menu_->qualTelaAtual, 3);
    EXPECT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3}));
    EXPECT_FALSE(Prompt::Instance->aberto());

    // Only the leading 0 lies before tab 3 now, so the key asks about quitting instead of changing
    // tab.
    Voltar();
    Frame();
    ASSERT_TRUE(Prompt::Instance->aberto());
    EXPECT_EQ(Prompt::Instance->qualPromptAberto->name(), "Sair");
    Seconds(0.6);
    ASSERT_TRUE(Tap("Menu/Prompt/Container/Tela/Sair/Nao"));
    Seconds(0.6);
    EXPECT_FALSE(Prompt::Instance->aberto());
    EXPECT_EQ(menu_->qualBotaoAtual, 3);
}

TEST_F(ControlaMenuTest, TheQuitQuestionsYesQuitsTheGame) {
    Voltar();
    Seconds(0.6);
    ASSERT_TRUE(Tap("Menu/Prompt/Container/Tela/Sair/Sim"));
    // Accepts a quit that is still only requested as well as one already under way.
    EXPECT_TRUE(engine::Application::isQuitting() || engine::Application::quitRequested());
}

TEST_F(ControlaMenuTest, ATabOutsideTheBarIsIgnoredAndLogged) {
    // Takes values just outside 1 to 5 on both sides and a negative one, each through both forms
    // of the call, the tap's and the pager's.
    for (int q : {0, 6, -1}) {
        menu_->Clique(q, false);
        menu_->Clique(q, true);
    }
    EXPECT_EQ(menu_->qualBotaoAtual, 3);
    EXPECT_EQ(menu_->memoriaMenus, (std::vector<int>{0, 3}));
    EXPECT_TRUE(vistos_.empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "no tab 6"));

    // A history entry out of range changes no tab either.
    menu_->memoriaMenus = {0, 9, 4};
    // The index has to fit the list just replaced: 2 is the entry 4, so the back key steps to
    // index 1 and meets the 9.
    menu_->contagemMemoria = 2;
    Voltar();
    Frame();
    EXPECT_EQ(menu_->qualBotaoAtual, 3);
}

// The second tap on the missions tab opens the mission dialog, except in Korean.
TEST_F(ControlaMenuTest, TheMissionsTabOpensTheMissionDialogOnItsSecondTapButNeverInKorean) {
    VariaveisDeJogo::Instance->temMissao = true;
    for (const char* lingua : {"Korean", "English"}) {
        engine::Localization::SetLanguage(lingua);
        const bool abre = std::string(lingua) == "English";
        // The first tap only raises abreMissao; the second one, with the screen already centred,
        // opens the dialog.
        ASSERT_TRUE(Aba(4));
        EXPECT_TRUE(menu_->abreMissao);
        EXPECT_FALSE(Prompt::Instance->aberto()) << lingua;
        Seconds(1.0);
        ASSERT_TRUE(Aba(4));
        ASSERT_EQ(Prompt::Instance->aberto(), abre) << lingua;
        if (abre) {
            EXPECT_EQ(Prompt::Instance->qualPromptAberto.get(), menu_->promptMissao.get());
            EXPECT_EQ(Prompt::Instance->tituloTexto->text(), "MISSION");
            EXPECT_TRUE(Prompt::Instance->podeFechar);
            Seconds(1.0);
            Prompt::Instance->Fechar();
        }
        Seconds(1.0);
        // Leaving the tab lowers abreMissao, so the next language starts again from a first tap.
        ASSERT_TRUE(Aba(3));
        EXPECT_FALSE(menu_->abreMissao);
        Seconds(1.0);
    }
}

// With ehNovaMissao set, arriving on the screen is enough and no second tap is needed. The
// background goes at once, but the balloon shrinks to scale 0, so it is read after half a second.
TEST_F(ControlaMenuTest, ANewMissionOpensItsDialogAtOnceAndClearsTheHighlight) {
    VariaveisDeJogo::Instance->temMissao = true;
    menu_->ehNovaMissao = true;
    menu_->fundo4->SetActive(true);
    menu_->balao4->gameObject().SetActive(true);
    ASSERT_TRUE(Desliza("Corrida", -900));
    EXPECT_TRUE(Prompt::Instance->aberto());
    EXPECT_FALSE(menu_->fundo4->activeSelf());
    EXPECT_FALSE(menu_->ehNovaMissao);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(menu_->balao4->localScale().x, 0.0f);
}

TEST_F(ControlaMenuTest, TheShopTabTakesTheNewOfferHighlightAndHidesTheOfferTimer) {
    int centrou = 0;
    ServicosDoMenu::centraOfertaEspecial = [&] { ++centrou; };
    menu_->fundo5->SetActive(true);
    menu_->balao5->gameObject().SetActive(true);
    ASSERT_TRUE(Aba(5));
    EXPECT_FALSE(menu_->fundo5->activeSelf());
    EXPECT_TRUE(Save().Load<bool>("viuPromo", false));
    // A tap runs Clique twice, nested, yet the hook must be called just once.
    EXPECT_EQ(centrou, 1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(menu_->balao5->localScale().x, 0.0f);
    // The timer is hidden by scaling it to 0 and comes back to 1 when another tab is selected.
    EXPECT_FLOAT_EQ(menu_->specialPromoOfferTimer->localScale().x, 0.0f);
    ASSERT_TRUE(Aba(4));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(menu_->specialPromoOfferTimer->localScale().x, 1.0f);
}

TEST_F(ControlaMenuTest, HeavyContentIsActiveOnlyWithinOneScreenOfTheView) {
    // Both bounds are exclusive: screen 2 is visible for positions strictly between 1 and 3. A
    // neighbour of the centred screen is exactly 1 away at rest and therefore sleeps.
    EXPECT_FALSE(DisableOnMenuScroll::Visivel(2, 1.0f));
    EXPECT_TRUE(DisableOnMenuScroll::Visivel(2, 1.01f));
    EXPECT_TRUE(DisableOnMenuScroll::Visivel(2, 2.99f));
    EXPECT_FALSE(DisableOnMenuScroll::Visivel(2, 3.0f));

    auto ativo = [](const char* tela) {
        return UiDriver::Find(std::string(kTelas) + tela + "/Conteudo")->activeSelf();
    };
    EXPECT_TRUE(ativo("Corrida"));
    EXPECT_FALSE(ativo("Drones"));
    EXPECT_FALSE(ativo("Missoes"));
    ASSERT_TRUE(Aba(5));
    // One frame into the move from 3 to 5 the exact position is not fixed, so either screen on the
    // way may be the one awake.
    Frame();
    // On the way, the screens passed wake and sleep again.
    EXPECT_TRUE(ativo("Missoes") || ativo("Corrida"));
    Seconds(2.0);
    EXPECT_TRUE(ativo("Loja"));
    EXPECT_FALSE(ativo("Missoes"));
    EXPECT_FALSE(ativo("Corrida"));
}

}  // namespace
