/*
 * Tests the three achievement slots, first as a model over a save and then through the menu that
 * shows and pays them. A test writes the save with Slots, and Inicia loads it, fills empty slots
 * whose wait is over and writes the result back. Collecting pays the reward, empties the slot and
 * starts a new wait. Id 0 marks an empty slot, and the three saved lists are read alongside the
 * model's own to catch a change that was not stored. Model tests call Inicia themselves, while
 * menu tests go through AbreMenu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/UiDriver.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/achievements/ControlaAchievsMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/scenes/achievements/AchievsMenu.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using Ids = std::vector<int32_t>;

// The kept slots with the shipped data, over a save the test writes.
class AchievsTest : public MenuBarTest {
  protected:
    // The fixed seed makes draws repeatable. The tutorial value of 100 stands for a player past
    // the first run; the new-player test puts it back to 0.
    void SetUp() override {
        MenuBarTest::SetUp();
        engine::Random::SeedAll(7);
        Save().Save<int32_t>("tutorial", 100);
    }
    void TearDown() override {
        // The model is reached through a static Instance, so it is destroyed here to keep one
        // test's slots and pools out of the next.
        if (auto* a = ControlaAchievsGUI::Instance.get())
            engine::GameObject::DestroyImmediate(a->gameObject());
        MenuBarTest::TearDown();
    }

    ControlaAchievsGUI& Modelo() {
        game::CriaAchievs();
        return *ControlaAchievsGUI::Instance;
    }
    // Slots as a save holds them; every wait in `esperaMin` minutes from now.
    void Slots(Ids sorteados, Ids recolhidos, Ids jogados, int fase, double esperaMin = -1.0) {
        auto& s = Save();
        s.Save("achievsSorteados", sorteados);
        s.Save("achievsRecolhidos", recolhidos);
        s.Save("achievsJogados", jogados);
        s.Save<int32_t>("faseAtual", fase);
        // k counts from 0 while the saved key names count from 1: index 1 waits under
        // "tempoNovoAchiev2". All three keys are written, even for filled slots, and the default
        // of -1 minute makes each wait already over.
        for (int k = 0; k < 3; ++k)
            s.Save(ControlaAchievsGUI::ChaveEspera(k), LocalNow().AddMinutes(esperaMin));
    }
    // A key that is absent reads as an empty list, the same as a list saved empty.
    Ids Salvos(const char* chave) { return Save().Load<Ids>(chave, {}); }
    // Slots count from 1 in object paths, so slot 1 here is achievsSorteados[0] in the model.
    static std::string Caminho(int slot, const char* resto) {
        return std::string(kTelas) + "Missoes/Conteudo/Achievs/Achiev" + std::to_string(slot) + "/" + resto;
    }
    // Returns null if the object or its label is missing, so a caller can assert before reading
    // the text.
    engine::ui::Label* Rotulo(int slot, const char* resto) {
        auto* go = engine::ui::UiDriver::Find(Caminho(slot, resto));
        return go ? go->GetComponent<engine::ui::Label>() : nullptr;
    }
};

TEST_F(AchievsTest, ANewPlayerGetsTheThreeFirstRunSlots) {
    Save().Save<int32_t>("tutorial", 0);
    Save().DeleteKey("achievsRecolhidos");
    auto& a = Modelo();
    a.Inicia();
    // These ids lie outside the 1 to 36 that ordinary draws use, so they cannot be a lucky draw.
    EXPECT_EQ(a.achievsSorteados, (Ids{37, 38, 39}));
    EXPECT_EQ(Salvos("achievsSorteados"), (Ids{37, 38, 39}));
    EXPECT_EQ(Salvos("achievsJogados"), (Ids{37, 38, 39}));
    EXPECT_EQ(Salvos("achievsRecolhidos"), (Ids{0, 0, 0}));
}

// Pool 1 holds x, pool 2 x + 1, pool 3 x + 2 of each family.
TEST_F(AchievsTest, TheThreeFirstDrawsComeFromTheStageBandsPoolWithoutRepeats) {
    struct Caso {
        int fase;
        int resto;  // id mod 3 of the band's pool
    };
    // Stages 1 and 10, then 11 and 20, are the two ends of the first two bands; 21 opens the
    // third. Pool 1 ids leave remainder 1, pool 2 ids remainder 2 and pool 3 ids remainder 0.
    for (const Caso c : {Caso{1, 1}, Caso{10, 1}, Caso{11, 2}, Caso{20, 2}, Caso{21, 0}, Caso{30, 0}}) {
        for (uint64_t semente = 1; semente <= 15; ++semente) {
            // A model left from the previous seed would keep its slots and reduced pools, so each
            // round starts with a new one.
            if (auto* a = ControlaAchievsGUI::Instance.get())
                engine::GameObject::DestroyImmediate(a->gameObject());
            engine::Random::SeedAll(semente);
            // With no drawn slots in the save, Inicia has to draw all three.
            Save().DeleteKey("achievsSorteados");
            Save().Save<int32_t>("faseAtual", c.fase);
            auto& a = Modelo();
            a.Inicia();
            const Ids ids = a.achievsSorteados;
            ASSERT_EQ(ids.size(), 3u) << "stage " << c.fase;
            EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 3u) << "stage " << c.fase;
            for (int32_t id : ids) {
                EXPECT_TRUE(id >= 1 && id <= 36 && id % 3 == c.resto) << "stage " << c.fase << " id " << id;
            }
            // From the second seed on, the save still holds the previous round's list, so equality
            // shows that the first draw replaces it and does not add to it.
            EXPECT_EQ(Salvos("achievsJogados"), ids);
        }
    }
}

TEST_F(AchievsTest, ADrawLeavesOutTheHarderSiblingOfASlotsAchievement) {
    struct Caso {
        int fase;
        int32_t noSlot;
        int banda;         // pool that must lose `excluido`
        int32_t excluido;  // ... or keep it, when 0
    };
    const Caso casos[] = {
        {15, 4, 2, 5},  // stages 11-20: x of pool 1 takes x + 1 out of pool 2
        {25, 4, 3, 6},  // stage 21 on: x of pool 1 takes x + 2 out of pool 3
        {25, 5, 3, 6},  // and x of pool 2 takes x + 1 out of pool 3
        {5, 4, 2, 0},   // stages 1-10: nothing is left out
    };
    for (const auto& c : casos) {
        if (auto* a = ControlaAchievsGUI::Instance.get())
            engine::GameObject::DestroyImmediate(a->gameObject());
        // The middle slot is empty and its wait is over, so loading must draw for it while the
        // first slot holds the id whose sibling is under test.
        Slots({c.noSlot, 0, 9}, {0, 0, 0}, {}, c.fase, -1.0);
        auto& a = Modelo();
        a.Inicia();
        const auto& pool = c.banda == 2 ? a.achievsNivel2 : a.achievsNivel3;
        // At stage 15, for example, 4 in a slot takes 5 out of pool 2, so 5 can be neither in the
        // pool nor in the drawn slot.
        if (c.excluido) {
            EXPECT_EQ(std::count(pool.begin(), pool.end(), c.excluido), 0) << "stage " << c.fase;
            EXPECT_NE(a.achievsSorteados[1], c.excluido) << "stage " << c.fase;
        } else {
            EXPECT_EQ(std::count(a.achievsNivel2.begin(), a.achievsNivel2.end(), 5), 1);
        }
        // Leaving an id out must not leave the slot empty.
        EXPECT_GT(a.achievsSorteados[1], 0);
    }
}

TEST_F(AchievsTest, AnExhaustedPoolRefillsFromItsCopyWithoutTheIdsTheSlotsHold) {
    auto& a = Modelo();
    // Cutting the pool to three ids before Inicia makes the result certain. The played list
    // removes all three, the refill leaves out 1 and 4 because slots hold them, and 7 is the only
    // id left for the third slot.
    a.achievsNivel1 = {1, 4, 7};
    Slots({1, 4, 0}, {0, 0, 0}, {1, 4, 7}, 3, -1.0);
    a.Inicia();
    EXPECT_EQ(a.achievsSorteados, (Ids{1, 4, 7}));
    // The copy is the pool now: what left the one left the other.
    EXPECT_EQ(a.achievsNivel1, (Ids{7}));
    EXPECT_EQ(a.achievsNivel1Reset, (Ids{7}));
    Ids jogados = Salvos("achievsJogados");
    // Sorted first, because only the contents of the played list matter here and not their order.
    std::sort(jogados.begin(), jogados.end());
    EXPECT_EQ(jogados, (Ids{1, 4, 7}));
}

TEST_F(AchievsTest, APoolEmptyAfterItsRefillResetsTheSlotsAndTheNextLoadRecoversTo3612) {
    auto& a = Modelo();
    // Both ids are played and held, so even the refill gives nothing to draw. The saved slot lists
    // are then emptied and the waits count as ended.
    a.achievsNivel1 = {1, 4};
    Slots({1, 4, 0}, {0, 0, 0}, {1, 4}, 3, -1.0);
    a.Inicia();
    EXPECT_EQ(Salvos("achievsSorteados"), Ids{});
    EXPECT_EQ(Salvos("achievsRecolhidos"), Ids{});
    // The end of a wait may be absent, so its presence is asserted before it is read.
    ASSERT_TRUE(ControlaAchievsGUI::FimDaEspera(2));
    EXPECT_LE(*ControlaAchievsGUI::FimDaEspera(2), LocalNow());

    // The next menu start tries three draws from the empty pool and falls back.
    a.achievsNivel1.clear();
    a.Inicia();
    // Stage 3 belongs to the first band, whose ids leave remainder 1; these three leave 0, so they
    // are the fixed fallback and not a draw.
    EXPECT_EQ(a.achievsSorteados, (Ids{3, 6, 12}));
    EXPECT_EQ(Salvos("achievsSorteados"), (Ids{3, 6, 12}));
    EXPECT_EQ(Salvos("achievsJogados"), (Ids{3, 6, 12}));
    EXPECT_EQ(Salvos("achievsRecolhidos"), (Ids{0, 0, 0}));
}

TEST_F(AchievsTest, OnlyThePerRunAchievementsBelowTargetStartOverAtEachRefresh) {
    struct Caso {
        int32_t id;
        bool zera;
    };
    auto& a = Modelo();
    for (const Caso c : {Caso{1, true}, Caso{2, true}, Caso{3, true}, Caso{25, true}, Caso{26, true},
                         Caso{27, true}, Caso{4, false}, Caso{10, false}, Caso{38, false}}) {
        const int32_t alvo = a.Alvo(c.id);
        // The same id fills two slots, one a step short of its target and one on it. With a target
        // of 10, progress 9 and 10 becomes 0 and 10 for a per-run id, and stays 9 and 10 for the
        // others.
        a.achievsSorteados = {c.id, c.id, 0};
        a.achievsRecolhidos = {alvo - 1, alvo, 0};
        a.NaoCumulativos();
        EXPECT_EQ(a.achievsRecolhidos[0], c.zera ? 0 : alvo - 1) << "id " << c.id;
        EXPECT_EQ(a.achievsRecolhidos[1], alvo) << "id " << c.id;
    }
}

TEST_F(AchievsTest, TheWaitIsTwoMinutesAfterAFirstRunSlotAndAnHourAfterOthers) {
    auto& a = Modelo();
    // Ids 37, 39 and 40 get the short wait, so it reaches beyond the three ids a new player starts
    // with. Id 5 stands for the ordinary ones.
    for (const auto& [id, minutos] :
         std::vector<std::pair<int32_t, int>>{{37, 2}, {39, 2}, {40, 2}, {5, 60}}) {
        a.achievsSorteados = {1, id, 2};
        // Progress is set to the target, so the slot is finished when it is collected.
        a.achievsRecolhidos = {0, a.Alvo(id), 0};
        a.ColetaAchiev(1);
        EXPECT_EQ(a.achievsSorteados, (Ids{1, 0, 2}));
        EXPECT_EQ(Salvos("achievsSorteados"), (Ids{1, 0, 2}));
        EXPECT_EQ(Save().Load<engine::DateTime>("tempoNovoAchiev2", {}), LocalNow().AddMinutes(minutos))
            << "id " << id;
    }
}

// A save fixture of an older game: slot 1 waits without its key; slot 3's wait ended while the game was away.
TEST_F(AchievsTest, AWaitingSlotWithoutItsKeyOrWithAnEndedWaitDrawsAtLoad) {
    // All waits ended 30 minutes ago. Slot 2 still holds 8 with progress 3, so it must come
    // through the load unchanged while its neighbours draw.
    Slots({0, 8, 0}, {0, 3, 0}, {8}, 4, -30.0);
    Save().DeleteKey("tempoNovoAchiev1");
    auto& a = Modelo();
    a.Inicia();
    // A missing wait key counts as a wait that is over; otherwise this slot would stay empty for
    // good.
    EXPECT_GT(a.achievsSorteados[0], 0);
    EXPECT_EQ(a.achievsSorteados[1], 8);
    EXPECT_GT(a.achievsSorteados[2], 0);
    EXPECT_EQ(Salvos("achievsSorteados"), a.achievsSorteados);
}

// The menu as it ships, over chosen slots.
class AchievsMenuTest : public AchievsTest {
  protected:
    // On the missions screen, with no new mission to open its dialog over it.
    void AbreMenu() {
        Save().Save("tempoNovaMissao", LocalNow().AddDays(3));
        Abre(100);
        ASSERT_TRUE(Aba(4));
        Seconds(0.6);
        painel_ = ControlaAchievsMenu::Instance.get();
        ASSERT_TRUE(painel_);
    }
    // Borrowed from the menu's static Instance and null until AbreMenu has run, so tests open the
    // menu before using it.
    ControlaAchievsMenu* painel_ = nullptr;
};

class AchievsGoldTest : public AchievsMenuTest, public testing::WithParamInterface<int> {};

TEST_P(AchievsGoldTest, CollectingPaysTheGoldItsLabelShows) {
    const int fase = GetParam();
    // Slot 1 stands exactly on its target and can be collected. The target comes from the model,
    // which therefore exists before the menu opens.
    Slots({5, 13, 19}, {Modelo().Alvo(5), 0, 0}, {5, 13, 19}, fase, 30.0);
    Save().Save<int32_t>("ouro", 100);
    Save().Save<int32_t>("gemas", 10);
    AbreMenu();
    auto* ouro = Rotulo(1, "OuroTexto");
    ASSERT_TRUE(ouro);
    const int mostrado = std::stoi(ouro->text());
    // Multiplying before the integer division keeps the half: stage 1 gives 200 + 100 = 300, stage
    // 11 gives 1300 and stage 30 gives 3200. The label must show the full number, since stoi would
    // read an abbreviated "3K" as 3.
    EXPECT_EQ(mostrado, 200 + 200 * fase / 2);
    ASSERT_TRUE(engine::ui::UiDriver::Click(Caminho(1, "Coletar")));
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 100 + mostrado);
    // The reward also includes three gems on top of the ten in the save.
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), 13);
    EXPECT_EQ(Salvos("achievsSorteados"), (Ids{0, 13, 19}));
    EXPECT_EQ(Save().Load<engine::DateTime>("tempoNovoAchiev1", {}), LocalNow().AddMinutes(60));
    // A second tap while the button shrinks pays nothing.
    engine::ui::UiDriver::Click(Caminho(1, "Coletar"));
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), 100 + mostrado);
}

// One stage of each band, and the ends of the first.
INSTANTIATE_TEST_SUITE_P(Stages, AchievsGoldTest, testing::Values(1, 10, 11, 21, 30));

TEST_F(AchievsMenuTest, AfterAnEventRunACollectedSlotIsEmptiedAndTheNextMenuStartPaysNothing) {
    Slots({5, 13, 19}, {Modelo().Alvo(5), 0, 0}, {5, 13, 19}, 2, 30.0);
    Save().Save<int32_t>("ouro", 100);
    AbreMenu();
    // The run type is switched only after the menu is open, so collecting happens in the state an
    // event run leaves behind.
    VariaveisDeJogo::Instance->tipoGP = VariaveisDeJogo::TipoGP::Rush;
    ASSERT_TRUE(engine::ui::UiDriver::Click(Caminho(1, "Coletar")));
    const int depois = Save().Load<int32_t>("ouro", 0);
    EXPECT_GT(depois, 100);
    EXPECT_EQ(Salvos("achievsSorteados"), (Ids{0, 13, 19}));

    // What the next menu start does: the slot still waits, with no collect button to pay with.
    Seconds(1.0);
    // Loading again reads the slots back from the save. Slot 1 is still inside its new wait, so it
    // must stay empty instead of drawing.
    ControlaAchievsGUI::Instance->Inicia();
    painel_->AtualizaGUI();
    EXPECT_EQ(ControlaAchievsGUI::Instance->achievsSorteados[0], 0);
    auto* botao = engine::ui::UiDriver::Find(Caminho(1, "Coletar"));
    // The button may be gone or merely inactive; either way it cannot be pressed.
    EXPECT_TRUE(!botao || !botao->activeInHierarchy());
    engine::ui::UiDriver::Click(Caminho(1, "Coletar"));
    EXPECT_EQ(Save().Load<int32_t>("ouro", 0), depois);
}

TEST_F(AchievsMenuTest, TheBadgeCountsFinishedSlotsAndAWaitEndingWhileAwayDrawsAtTheNextTick) {
    auto& a = Modelo();
    // Slots 1 and 2 are on their targets, which gives the badge its 2, and slot 3 is empty with
    // two minutes to wait.
    Slots({5, 13, 0}, {a.Alvo(5), a.Alvo(13), 0}, {5, 13}, 2, 2.0);
    AbreMenu();
    ASSERT_TRUE(painel_->notificacao);
    EXPECT_TRUE(painel_->notificacao->activeSelf());
    EXPECT_EQ(painel_->notificacaoTexto->text(), "2");
    ASSERT_TRUE(engine::ui::UiDriver::Click(Caminho(2, "Coletar")));
    EXPECT_EQ(painel_->notificacaoTexto->text(), "1");

    // Slot 3 counts down, then the game is away past its end: the next tick draws.
    Seconds(1.2);
    // The 0.6 s in AbreMenu and the 1.2 s here have used up at least 1.8 of the 120 seconds, which
    // leaves 118 whole ones.
    EXPECT_EQ(Rotulo(3, "Espera/Cronometro")->text(), "00h 01m 58s");
    // Advancing the clock alone moves an hour past the wait without running frames, as time away
    // does; the 1.1 s after it let the next tick notice.
    clock_->Advance(3600.0);
    Seconds(1.1);
    EXPECT_GT(a.achievsSorteados[2], 0);
    EXPECT_TRUE(engine::ui::UiDriver::Find(Caminho(3, "Ativo"))->activeSelf());
}

TEST_F(AchievsMenuTest, WithoutTheAdBridgeTheVideoButtonDoesNothing) {
    Slots({0, 13, 19}, {0, 0, 0}, {13, 19}, 2, 30.0);
    AbreMenu();
    // The bridge is removed only after the menu has opened, so the button is already set up when
    // it loses it.
    if (auto* ads = engine::GameObject::Find("ControlaAds")) engine::GameObject::DestroyImmediate(*ads);
    Frame();
    ASSERT_TRUE(engine::ui::UiDriver::Click(Caminho(1, "Espera/Video")));
    // Half a second leaves room for a late reaction; the slot must still be empty and no prompt
    // open.
    Seconds(0.5);
    EXPECT_EQ(ControlaAchievsGUI::Instance->achievsSorteados[0], 0);
    EXPECT_FALSE(Prompt::Instance->aberto());
}

TEST(AchievsBar, TheBarIsWorkedIn64BitsAndATargetOfZeroDrawsNone) {
    struct Caso {
        int64_t p, t;
        int32_t largura;
    };
    // A full bar is 592 wide, so 50 of 100 gives 296. With 5,000,000 the product with 592 is
    // 2,960,000,000, beyond a signed 32-bit integer. A target of zero or below gives width 0 and
    // is never divided by.
    for (const Caso c :
         {Caso{0, 100, 0}, Caso{50, 100, 296}, Caso{100, 100, 592}, Caso{5'000'000, 10'000'000, 296},
          Caso{150'000, 150'000, 592}, Caso{10, 0, 0}, Caso{10, -5, 0}})
        EXPECT_EQ(ControlaAchievsMenu::Largura(c.p, c.t), c.largura) << c.p << "/" << c.t;
    EXPECT_EQ(ControlaAchievsMenu::Restante(3 * 3600 + 59 * 60 + 7), "03h 59m 07s");
    // Large numbers are cut down, not rounded to a fraction: 1,250,000 shows as "1M".
    EXPECT_EQ(ControlaAchievsMenu::Numero(1'250'000), "1M");
    EXPECT_EQ(ControlaAchievsMenu::Numero(15'000), "15K");
}

}  // namespace
