/*
 * Checks the monthly event from its calendar to the payment of its prize. The first tests call the
 * pure functions for dates and texts directly. The others build a small menu at a chosen time and
 * follow the saved values: the event's month and number, the tickets, the running and last scores,
 * and whether the last prize is settled. Opening the menu may itself reset those values, so what a
 * test saves before Menu is input to that reset, and what it saves afterwards is the state the
 * screen opens on.
 */
#include <gtest/gtest.h>

#include <string>

#include "LiveOpsFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Root.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/ControlaPremioEvento.h"
#include "game/liveops/ControlaTelaEventos.h"
#include "game/liveops/JogarEvento.h"
#include "game/scenes/liveops/EventosMenu.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"
#include "game/ui/developer/SetarEventoTEMP.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using TipoGP = VariaveisDeJogo::TipoGP;

// ---- The calendar ----------------------------------------------------------------------------------------

TEST(JogarEvento, Calendar) {
    // One date and what the calendar must give for it. The end is the first midnight after the
    // event, so it already belongs to the next one.
    struct Caso {
        int ano, mes, dia;
        int numero;
        TipoGP tipo;
        const char* termina;
    };
    // Events 1 to 4 last six days each, starting on days 1, 7, 13 and 19; event 5 runs from day 25
    // to the end of the month. So March 18 is still event 3 and ends on the 19th, while March 19
    // is event 4. The last two rows check that event 5 ends on the first of the next month, in a
    // short February and over the new year.
    for (const Caso c : {Caso{2026, 3, 1, 1, TipoGP::Dodge, "2026-03-07T00:00:00"},
                         Caso{2026, 3, 6, 1, TipoGP::Dodge, "2026-03-07T00:00:00"},
                         Caso{2026, 3, 7, 2, TipoGP::Freestyle, "2026-03-13T00:00:00"},
                         Caso{2026, 3, 18, 3, TipoGP::Rush, "2026-03-19T00:00:00"},
                         Caso{2026, 3, 19, 4, TipoGP::Heavy, "2026-03-25T00:00:00"},
                         Caso{2026, 2, 28, 5, TipoGP::Bullet, "2026-03-01T00:00:00"},
                         Caso{2026, 12, 31, 5, TipoGP::Bullet, "2027-01-01T00:00:00"}}) {
        const auto e = JogarEvento::Calendario(c.ano, c.mes, c.dia, engine::DateTimeKind::Utc);
        EXPECT_EQ(e.numero, c.numero) << c.mes << "/" << c.dia;
        EXPECT_EQ(e.tipo, c.tipo) << c.mes << "/" << c.dia;
        // The first 19 characters hold the date and time down to the second, without fraction or
        // zone.
        EXPECT_EQ(e.termina.ToIso8601String().substr(0, 19), c.termina) << c.mes << "/" << c.dia;
    }
}

// The prize screen must not be switched to the calendar's modes. Day 3 is Heavy here but falls in
// the calendar's Dodge event, and day 15 is Heavy here but Rush there. Of the listed days, 27
// alone gives the same mode in both.
TEST(ControlaPremioEvento, ItsOwnDayToModeTableDiffersFromTheCalendar) {
    for (const auto& [dia, modo] :
         {std::pair{1, TipoGP::Bullet}, std::pair{2, TipoGP::Bullet}, std::pair{3, TipoGP::Heavy},
          std::pair{7, TipoGP::Dodge}, std::pair{15, TipoGP::Heavy}, std::pair{22, TipoGP::Rush},
          std::pair{27, TipoGP::Bullet}})
        EXPECT_EQ(ControlaPremioEvento::ModoDoDia(dia, TipoGP::Heavy), modo) << dia;
}

TEST(ControlaTelaEventos, CountdownAndScoreTexts) {
    engine::Localization::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "localization");
    engine::Localization::SetLanguage("English");
    // The text keeps the two largest units that apply and drops the rest, so the 30 minutes beside
    // two days disappear. Below a day it moves on to hours and minutes, and below an hour to
    // minutes and seconds.
    EXPECT_EQ(ControlaTelaEventos::TextoTermina(TimeSpan::FromDays(2) + TimeSpan::FromMinutes(30)),
              "Ends in\n02d 00h");
    EXPECT_EQ(ControlaTelaEventos::TextoTermina(TimeSpan::FromHours(5) + TimeSpan::FromMinutes(30)),
              "Ends in\n05h 30m");
    EXPECT_EQ(ControlaTelaEventos::TextoTermina(TimeSpan::FromMinutes(45)), "Ends in\n45m 00s");
    // Large scores are shortened to whole millions or thousands, while 99,999 is still written out
    // in full.
    EXPECT_EQ(ControlaTelaEventos::TextoVarsk(12'345'678.0), "12M");
    EXPECT_EQ(ControlaTelaEventos::TextoVarsk(250'400.0), "250K");
    EXPECT_EQ(ControlaTelaEventos::TextoVarsk(99'999.4), "99999");
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would
    // give 3 for the first.
    EXPECT_EQ(ControlaTelaEventos::TextoVarsk(2.5), "2");
    EXPECT_EQ(ControlaTelaEventos::TextoVarsk(3.5), "4");
    // This test has no fixture to clean up after it, and the language setting is global.
    engine::Localization::Reset();
}

// ---- The button, the screen and the prize over a trusted clock --------------------------------------------

class EventosTest : public LiveOpsTest {
  protected:
    void TearDown() override {
        ServicosDoMenu::Reset();
        LiveOpsTest::TearDown();
    }

    // The clock at `agora`, then the menu: wallets, the dialog frame and stack, the event button.
    void Menu(const char* agora, bool online = true) {
        clock_->SetUtcTicks(Utc(agora).Ticks());
        Clock(online);
        auto& menu = engine::GameObject::Create("Menu");
        menu.AddComponent<engine::ui::Root>();
        auto& inicio = engine::GameObject::Create("Inicio", true, &menu.transform());
        engine::GameObject::Create("Ouro", true, &menu.transform()).AddComponent<ControlaOuro>();
        engine::GameObject::Create("Gemas", true, &menu.transform()).AddComponent<ControlaGemas>();
        engine::GameObject::Create("Drones", true, &menu.transform()).AddComponent<ControlaDroneCells>();
        // The frame is created inactive and switched on at the end, when its containers are
        // assigned and the event menu is built, so it never runs half wired.
        auto& quadroGo = engine::GameObject::Create("Prompt", false, &menu.transform());
        auto& quadro = quadroGo.AddComponent<Prompt>();
        quadro.colecaoPrompts =
            &engine::GameObject::Create("Colecao", true, &quadroGo.transform()).transform();
        quadro.telaContainer = &engine::GameObject::Create("Tela", true, &quadroGo.transform()).transform();
        auto& pilhaGo = engine::GameObject::Create("PromptUI", true, &menu.transform());
        pilha_ = &pilhaGo.AddComponent<PromptUI>();
        pilha_->_promptHolder = &engine::GameObject::Create("Holder", true, &pilhaGo.transform()).transform();
        // The builder returns the prize object, which the payment test later expects to be shown
        // and hidden.
        premio_ = &game::BuildEventosMenu(menu.transform(), inicio.transform(), quadro);
        game::RegisterEventosPrompts();
        quadroGo.SetActive(true);
        Frames(2);
    }

    static SaveGame& Save() { return SaveGame::Instance(); }
    static JogarEvento* Jogar() { return JogarEvento::Instance.get(); }
    // Opens the event screen straight through the dialog stack, without pressing the button. The
    // two frames let it fill its texts and choose its chest. The result is null if the stack
    // opened something else.
    ControlaTelaEventos* AbreTela() {
        auto* tela = dynamic_cast<ControlaTelaEventos*>(pilha_->Open(JogarEvento::kPromptEvento));
        Frames(2);
        return tela;
    }
    // A reference that was never set counts as hidden.
    static bool Ativo(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    // Both pointers are null until Menu has run.
    PromptUI* pilha_ = nullptr;
    engine::GameObject* premio_ = nullptr;
};

// A saved event, a moment at which the menu opens, and the values expected afterwards. reinicia
// says whether the start counts as a new event, which zeroes the running score and clears
// pegouEventoNovo.
struct CasoNovoEvento {
    const char* nome;
    const char* agora;
    int mesSalvo, qualSalvo;  // 0: missing
    int qualDepois, ticketsDepois, mesDepois;
    bool reinicia;
};

class NewEventReset : public EventosTest, public testing::WithParamInterface<CasoNovoEvento> {};

TEST_P(NewEventReset, AtTheMenusStart) {
    const CasoNovoEvento& c = GetParam();
    // The event needs a tutorial step above 60; 61 is the first that passes.
    Save().Save<int32_t>("tutorial", 61);
    if (c.mesSalvo) Save().Save<int32_t>("mesEventoNovo", c.mesSalvo);
    if (c.qualSalvo) Save().Save<int32_t>("qualEventoNovo", c.qualSalvo);
    // Two tickets tell the outcomes apart: they stay 2 when the event goes on and become 5 when a
    // new one starts.
    Save().Save<int32_t>("tickets", 2);
    Save().Save<float>("varskEvento", 500.0f);
    Save().Save<float>("varskUltimoEvento", 700.0f);
    Save().Save<bool>("pegouEventoNovo", true);
    Menu(c.agora);
    ASSERT_NE(Jogar(), nullptr);
    EXPECT_TRUE(Jogar()->gameObject().activeSelf());
    EXPECT_EQ(Save().Load<int32_t>("qualEventoNovo", -1), c.qualDepois);
    EXPECT_EQ(Save().Load<int32_t>("mesEventoNovo", -1), c.mesDepois);
    EXPECT_EQ(Save().Load<int32_t>("tickets", -1), c.ticketsDepois);
    EXPECT_EQ(Save().Load<float>("varskEvento", -1.0f), c.reinicia ? 0.0f : 500.0f);
    EXPECT_EQ(Save().Load<bool>("pegouEventoNovo", true), !c.reinicia);
    // The finished event's total stays for its prize.
    EXPECT_EQ(Save().Load<float>("varskUltimoEvento", -1.0f), 700.0f);
    EXPECT_TRUE(Ativo(Jogar()->evento));
    EXPECT_TRUE(Jogar()->col->enabled());
}

// The first two rows are one minute apart: at 23:59 on day 6 event 1 keeps its 2 tickets, and at
// midnight event 2 starts with 5. In the first visit both keys are missing, which counts as a new
// event, so the 500 points saved beforehand are dropped too.
INSTANTIATE_TEST_SUITE_P(
    Table, NewEventReset,
    testing::Values(CasoNovoEvento{"Day6At2359", "2026-03-06T23:59:00Z", 3, 1, 1, 2, 3, false},
                    CasoNovoEvento{"Day7At0000", "2026-03-07T00:00:00Z", 3, 1, 2, 5, 3, true},
                    // Day 25 of one month to day 25 of the next: the month change resets the same number.
                    CasoNovoEvento{"MonthChangeSameNumber", "2026-04-25T10:00:00Z", 3, 5, 5, 5, 4, true},
                    CasoNovoEvento{"NewYear", "2027-01-01T00:00:10Z", 12, 5, 1, 5, 1, true},
                    CasoNovoEvento{"FirstVisit", "2026-03-10T08:00:00Z", 0, 0, 2, 5, 3, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

class HiddenButton : public EventosTest, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(HiddenButton, BeforeTheTutorialsEndAndOffline) {
    const auto [passo, online] = GetParam();
    Save().Save<int32_t>("tutorial", passo);
    Menu("2026-03-10T08:00:00Z", online);
    ASSERT_NE(Jogar(), nullptr);
    EXPECT_FALSE(Jogar()->gameObject().activeSelf());
    // The calendar runs only once the tutorial is over.
    EXPECT_EQ(Save().KeyExists("mesEventoNovo"), passo > 60);
    // Offline at step 61 the month is saved but no tickets are handed out; granting them needs
    // trusted time.
    EXPECT_FALSE(Save().KeyExists("tickets"));
}

// Each pair breaks one condition and meets the other, so either one alone is enough to hide the
// button.
INSTANTIATE_TEST_SUITE_P(Table, HiddenButton, testing::Values(std::pair{60, true}, std::pair{61, false}));

TEST_F(EventosTest, PlaySpendsATicketAndLoadsTheRunInTheEventsMode) {
    // Static, so the scene's callback needs no capture and stays valid after the test ends. It is
    // cleared on the next line because it keeps its value if the test runs again in the same
    // process.
    static bool carregou;
    carregou = false;
    engine::SceneManager::RegisterScene("Gameplay", [] { carregou = true; });
    Save().Save<int32_t>("tutorial", 61);
    Menu("2026-03-14T08:00:00Z");
    // Day 14 falls in event 3, which runs from the 13th to the 18th.
    EXPECT_EQ(Jogar()->tipo, TipoGP::Rush);
    Jogar()->Clique();
    auto* tela = dynamic_cast<ControlaTelaEventos*>(pilha_->Top());
    ASSERT_NE(tela, nullptr);
    Frames(2);
    tela->Joga();
    // No event was saved, so the start of the menu granted five tickets. One is taken at the tap,
    // before the scene loads.
    EXPECT_EQ(Save().Load<int32_t>("tickets", 0), 4);
    EXPECT_EQ(tela->qtdTicketsTexto->text(), "4x");
    // The collider is off during the wait, so a second tap cannot spend another ticket.
    EXPECT_FALSE(tela->col->enabled());
    // The load comes late on purpose: it has not happened 80 frames after the tap, but has by
    // frame 95.
    Frames(80);
    EXPECT_FALSE(carregou);
    Frames(15);
    EXPECT_TRUE(carregou);
}

TEST_F(EventosTest, PlayWithoutTicketsSpendsNothingAndOpensTheNoTicketsBody) {
    Save().Save<int32_t>("tutorial", 61);
    Menu("2026-03-14T08:00:00Z");
    // Saved after Menu, because the first visit would have raised an earlier 0 to 5.
    Save().Save<int32_t>("tickets", 0);
    auto* tela = AbreTela();
    ASSERT_NE(tela, nullptr);
    tela->Joga();
    EXPECT_EQ(Save().Load<int32_t>("tickets", -1), 0);
    // Nothing is about to load, so the button must stay usable.
    EXPECT_TRUE(tela->col->enabled());
    ASSERT_NE(tela->semTickets, nullptr);
    EXPECT_TRUE(Prompt::Instance->aberto());
    EXPECT_EQ(Jogar()->QtdTickets(), 0);
}

#if BRIMVALE_DEVELOPER_BUILD
TEST_F(EventosTest, TheDeveloperPanelForcesTheDayOfTheMonth) {
    Save().Save<int32_t>("tutorial", 61);
    Menu("2026-03-10T08:00:00Z");
    Save().Save<int32_t>("tickets", 1);
    // The clock says day 10, event 2. Forcing day 20 gives event 4, and the change of number
    // refills the tickets from 1 to 5 as a real new event would.
    SetarEventoTEMP::testeDoEvento(20);
    EXPECT_EQ(Jogar()->tipo, TipoGP::Heavy);
    EXPECT_EQ(Save().Load<int32_t>("qualEventoNovo", 0), 4);
    EXPECT_EQ(Save().Load<int32_t>("tickets", 0), 5);
}
#endif

// The saved state before the screen opens, then what it must show. corrente is the running event's
// score, ultimo the last one's, and pegou tells whether the last prize is settled. pegouDepois is
// that same flag after opening, since the screen may settle it itself.
struct CasoTela {
    const char* nome;
    int tickets;  // -1: missing
    float corrente, ultimo;
    bool pegou;
    const char* rotulo;
    bool pegueMais, antigo, premio, jogar;
    int tier;  // 0 none, 1 small, 2 medium, 3 large
    bool pegouDepois;
};

class EventScreen : public EventosTest, public testing::WithParamInterface<CasoTela> {};

TEST_P(EventScreen, AtStart) {
    const CasoTela& c = GetParam();
    Save().Save<int32_t>("tutorial", 61);
    // Month 3 and event 2 match March 10, so the menu finds the event already running and resets
    // nothing.
    Save().Save<int32_t>("mesEventoNovo", 3);
    Save().Save<int32_t>("qualEventoNovo", 2);
    Menu("2026-03-10T08:00:00Z");
    if (c.tickets < 0) {
        Save().DeleteKey("tickets");
    } else {
        Save().Save<int32_t>("tickets", c.tickets);
    }
    Save().Save<float>("varskEvento", c.corrente);
    Save().Save<float>("varskUltimoEvento", c.ultimo);
    Save().Save<bool>("pegouEventoNovo", c.pegou);
    auto* tela = AbreTela();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->qtdTicketsTexto->text(), c.rotulo);
    EXPECT_EQ(Ativo(tela->pegueMais), c.pegueMais);
    EXPECT_EQ(tela->antigo, c.antigo);
    EXPECT_EQ(Ativo(tela->premio), c.premio);
    EXPECT_EQ(Ativo(tela->botaoJogar), c.jogar);
    EXPECT_EQ(Ativo(tela->bauPequeno), c.tier == 1);
    EXPECT_EQ(Ativo(tela->bauMedio), c.tier == 2);
    EXPECT_EQ(Ativo(tela->bauGrande), c.tier == 3);
    EXPECT_EQ(Save().Load<bool>("pegouEventoNovo", false), c.pegouDepois);
    // The score needed for the small chest. It explains the tiers in the table: 100 reaches none
    // and 9000 reaches the small one.
    EXPECT_EQ(tela->varskPequenoTexto->text(), "8000");
}

// An unsettled old prize comes first and hides the play button, even with 3 tickets left. An old
// score of 100 earns nothing, so it is settled at once and play stays open. The running event
// offers its prize only when the tickets are gone: 9000 points with none left shows the prize,
// while 60000 with 2 left shows the large chest but still asks the player to play.
INSTANTIATE_TEST_SUITE_P(
    Table, EventScreen,
    testing::Values(
        //       name              tickets  C      L      P     label  more   old    prize  play   tier
        //       settled
        CasoTela{"MissingTickets", -1, 0, 0, true, "0x", true, false, false, true, 0, true},
        CasoTela{"OldPrizeFirst", 3, 0, 30000, false, "3x", false, true, true, false, 2, false},
        CasoTela{"OldScoreTooLow", 3, 0, 100, false, "3x", false, false, false, true, 0, true},
        CasoTela{"NoTicketsAtATier", 0, 9000, 9000, true, "0x", true, false, true, false, 1, true},
        CasoTela{"TicketsLeft", 2, 60000, 60000, true, "2x", false, false, false, true, 3, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(EventosTest, TheRunningEventsPrizeIsPaidOncePerOpening) {
    Save().Save<int32_t>("tutorial", 61);
    Save().Save<int32_t>("mesEventoNovo", 3);
    Save().Save<int32_t>("qualEventoNovo", 2);
    // Both wallets start at 0, so the final amounts are exactly what was paid.
    Save().Save<int32_t>("ouro", 0);
    Save().Save<int32_t>("gemas", 0);
    Menu("2026-03-10T08:00:00Z");
    // No tickets, a score in the top tier and the old prize settled: the prize on offer can only
    // be the running event's.
    Save().Save<int32_t>("tickets", 0);
    Save().Save<float>("varskEvento", 60000.0f);
    Save().Save<float>("varskUltimoEvento", 60000.0f);
    Save().Save<bool>("pegouEventoNovo", true);
    auto* tela = AbreTela();
    ASSERT_TRUE(Ativo(tela->premio));
    tela->AbreBau();
    // The running score cannot be claimed twice.
    EXPECT_EQ(Save().Load<float>("varskEvento", -1.0f), 0.0f);
    ASSERT_TRUE(premio_->activeSelf());
    auto* premio = premio_->GetComponent<ControlaPremioEvento>();
    EXPECT_EQ(premio->ouro, 10000);
    // The chest accepts a tap only after its entrance, which podeAbrir reports.
    Frames(70);
    ASSERT_TRUE(premio->podeAbrir);
    premio->AbreBau();
    Frames(70);
    // Three claims arrive before the closing frames run. Only the first may pay.
    premio->PegaPremio();
    premio->PegaPremio();                // a second tap during the close
    ServicosDoMenu::pegaPremioEvento();  // and the back key
    Frames(60);
    // A second payment would read 20000 gold and 100 gems.
    EXPECT_EQ(Save().Load<int32_t>("ouro", -1), 10000);
    EXPECT_EQ(Save().Load<int32_t>("gemas", -1), 50);
    EXPECT_FALSE(premio_->activeSelf());
    EXPECT_TRUE(Save().Load<bool>("pegouEventoNovo", false));
    // The last score is cleared with the payment, and pegouEventoNovo stays true, so no old prize
    // is left to claim.
    EXPECT_EQ(Save().Load<float>("varskUltimoEvento", -1.0f), 0.0f);
    EXPECT_FALSE(Jogar()->gameObject().activeSelf());
}

}  // namespace
