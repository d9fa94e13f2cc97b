/*
 * Drives the fuel wallet and its purchase panel through a fake local clock and a temporary save.
 * The save holds a count and the moment the tank will be full; at 420 seconds per unit, the wallet
 * derives from that moment how many units time has restored. Spending moves the moment later,
 * while winning or buying moves it earlier. The wallet reads its save when it starts, one frame
 * after creation, so tests write the saved values first, then build it and step a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "game/foundation/CompraGasolina.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/MenuFixture.h"
#include "game/ui/Prompt.h"

namespace {

const engine::Color kCheia{1, 1, 0, 1};
const engine::Color kVazia{0.2f, 0.2f, 0.2f, 1};
const engine::DateTime kMeioDia{2026, 6, 15, 12, 0, 0};

class FuelTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetLocalNow(kMeioDia);
        // A tutorial value of 0 makes fuel unlimited, so a later step is saved here for spending
        // to have an effect.
        Save().Save<int32_t>("tutorial", 100);
        // Counts run starts in place of loading a run, which lets tests check both that one began
        // and when.
        ServicosDoMenu::jogar = [this] { ++corridas_; };
    }

    // The wallet as the menu builds it; starts at the next frame.
    ControlaGasolina& Gasolina() {
        // Builds the wallet by hand with its seven bars in order, since the wallet lights them by
        // index and a full tank is seven units.
        auto& go = Object("Gasolina");
        auto& g = go.AddComponent<ControlaGasolina>();
        g.corCheia = kCheia;
        g.corVazia = kVazia;
        auto& barras = Object("Barras", true, &go.transform());
        g.barrasContainer = &barras;
        for (int i = 0; i < 7; ++i) {
            auto& b = Object("Barra" + std::to_string(i), true, &barras.transform())
                          .AddComponent<engine::ui::Sprite>();
            b.setColor(kCheia);
            g.barras.push_back(&b);
        }
        g.infinitoIcone = &Object("Infinito", false, &go.transform());
        g.textoCronometro = &Object("Cronometro", false, &go.transform()).AddComponent<engine::ui::Label>();
        g.maisGasolina = &Object("Mais", false, &go.transform());
        auto& menos = Object("MenosUm", false, &go.transform());
        g.menosUm = &menos.transform();
        g.tween = &menos.AddComponent<engine::ui::TweenAlpha>();
        g.tween->setEnabled(false);
        g.gasolinaJogar = &Object("GasolinaJogar", true, &go.transform());
        return g;
    }

    // The default of -1 is no valid count, so a key that was never written cannot pass for an
    // empty tank.
    int Guardada() { return Save().Load<int32_t>("gasolina", -1); }
    // Negative once the saved moment has passed, which is how a tank that filled by itself looks.
    double SegundosAteCheio() {
        return (Save().Load<engine::DateTime>("tempoGasolina", {}) - LocalNow()).TotalSeconds();
    }
    // Counts bars by exact colour, so a bar painted anything but the full colour is left out.
    static int Cheias(const ControlaGasolina& g) {
        int n = 0;
        for (auto& b : g.barras)
            n += b->color() == kCheia;
        return n;
    }

    int corridas_ = 0;
};

TEST_F(FuelTest, ANewSaveHasAFullTankAndNoTick) {
    auto& g = Gasolina();
    Frame();
    EXPECT_EQ(ControlaGasolina::Instance.get(), &g);
    EXPECT_EQ(g.qtdGasolina, 7);
    EXPECT_EQ(Guardada(), 7);
    EXPECT_NEAR(SegundosAteCheio(), 0.0, 0.1);
    EXPECT_FALSE(g.IsInvoking("Cronometro"));
    EXPECT_EQ(Cheias(g), 7);
    EXPECT_FALSE(g.textoCronometro->gameObject().activeSelf());
}

TEST_F(FuelTest, ASpendSavesTheRefillTimeStartsTheRunAndTheClockFillsTheTank) {
    auto& g = Gasolina();
    Frame();
    // One unit spent from a full tank puts the full moment one refill, 420 seconds, ahead of now.
    g.UsaGasolina(-1, false);
    EXPECT_EQ(g.qtdGasolina, 6);
    EXPECT_EQ(Guardada(), 6);
    EXPECT_NEAR(SegundosAteCheio(), 420.0, 0.1);
    EXPECT_EQ(Cheias(g), 6);
    EXPECT_EQ(g.barras[6]->color(), kVazia);
    EXPECT_TRUE(g.menosUm->gameObject().activeSelf());
    EXPECT_TRUE(g.IsInvoking("Cronometro"));

    // The run starts after a short delay: not yet at 1.4 s, but done by 1.55 s.
    Seconds(1.4);
    EXPECT_EQ(corridas_, 0);
    Seconds(0.15);
    EXPECT_EQ(corridas_, 1);

    // About 411.5 s have passed since the spend, short of the 420 needed; the next 12 steps cross
    // that limit.
    Seconds(410, 1.0);
    EXPECT_EQ(g.qtdGasolina, 6);
    Seconds(12, 1.0);
    EXPECT_EQ(g.qtdGasolina, 7);
    EXPECT_EQ(Guardada(), 7);
    EXPECT_LE(SegundosAteCheio(), 0.0);  // saved as the moment it filled, within the last seconds
    EXPECT_GT(SegundosAteCheio(), -13.0);
    EXPECT_EQ(Cheias(g), 7);
    // Full again: the tick stops, and with it the writes.
    EXPECT_FALSE(g.IsInvoking("Cronometro"));
    Frame();
    // The write count is taken after one more frame, so a write belonging to the refill is not
    // blamed on the idle period.
    const int escritas = writes_;
    Seconds(5, 1.0);
    EXPECT_EQ(writes_, escritas);
}

TEST_F(FuelTest, TheClockNeverLowersAHeldCount) {
    Save().Save<int32_t>("gasolina", 6);
    // 20 minutes is 2.86 units of 7 minutes, so 3 count as missing and the clock alone would give
    // 4. The saved 6 is higher and stays.
    Save().Save("tempoGasolina", kMeioDia.AddMinutes(20));
    auto& g = Gasolina();
    Seconds(3, 1.0);
    EXPECT_EQ(g.total, 4);
    EXPECT_EQ(g.qtdGasolina, 6);
    EXPECT_EQ(Cheias(g), 6);
}

TEST_F(FuelTest, AnEmptyTankShowsTheCountdownUntilTheNextUnit) {
    Save().Save<int32_t>("gasolina", 0);
    // Six units take 42 minutes, so the extra second makes a seventh missing. The tank is
    // therefore empty, with one second left until the first unit.
    Save().Save("tempoGasolina", kMeioDia.AddMinutes(42).AddSeconds(1));
    auto& g = Gasolina();
    Frame();
    EXPECT_EQ(g.qtdGasolina, 0);
    EXPECT_EQ(g.textoCronometro->text(), "00m 01s");
    EXPECT_TRUE(g.textoCronometro->gameObject().activeSelf());
    EXPECT_TRUE(g.maisGasolina->activeSelf());
    // With no fuel at all the bar turns black instead of taking the usual empty colour.
    EXPECT_EQ(g.barras[0]->color(), engine::Color::black);

    Seconds(1.0);
    EXPECT_EQ(g.qtdGasolina, 1);
    EXPECT_EQ(Guardada(), 1);
    EXPECT_FALSE(g.textoCronometro->gameObject().activeSelf());
    EXPECT_FALSE(g.maisGasolina->activeSelf());
    EXPECT_EQ(Cheias(g), 1);
}

TEST_F(FuelTest, WonUnitsMoveTheRefillTimeEarlier) {
    Save().Save<int32_t>("gasolina", 3);
    // 28 minutes is exactly four missing units, which agrees with the 3 held, so the clock does
    // not alter the count before the gain.
    Save().Save("tempoGasolina", kMeioDia.AddMinutes(28));
    auto& g = Gasolina();
    Frame();
    const auto antes = g.tempoFuturo;
    g.UsaGasolina(2, true);
    EXPECT_EQ(g.qtdGasolina, 5);
    EXPECT_EQ(Guardada(), 5);
    // Two units at 7 minutes each. Without this shift the clock would still count the won units as
    // missing.
    EXPECT_DOUBLE_EQ((antes - g.tempoFuturo).TotalMinutes(), 14.0);
    EXPECT_EQ(Save().Load<engine::DateTime>("tempoGasolina", {}), g.tempoFuturo);
    EXPECT_EQ(Cheias(g), 5);
    EXPECT_EQ(corridas_, 0);
}

TEST_F(FuelTest, StoredTimesAreBoundedAndOutOfRangeCountsClamped) {
    struct Caso {
        int guardada;
        double minutosAdiante;
        int esperada;
        double minutosSalvos;
    };
    // A clock set back leaves the full-tank time far ahead; a broken count must not index the bars.
    for (const Caso& c : {Caso{2, 180.0, 2, 70.0}, Caso{-5, 45.0, 0, 45.0}, Caso{99, 30.0, 7, 30.0}}) {
        Save().Save<int32_t>("gasolina", c.guardada);
        Save().Save("tempoGasolina", LocalNow().AddMinutes(c.minutosAdiante));
        auto& g = Gasolina();
        Frame();
        EXPECT_EQ(g.qtdGasolina, c.esperada) << c.guardada;
        EXPECT_NEAR(SegundosAteCheio() / 60.0, c.minutosSalvos, 0.05) << c.guardada;
        // Removed at once so that the next case's wallet starts alone from its own saved values.
        engine::GameObject::DestroyImmediate(g.gameObject());
    }
}

TEST_F(FuelTest, UnlimitedFuelKeepsTheTankFullAndDoesNotRewriteTheSave) {
    RemoteConfig(false);
    auto& g = Gasolina();
    Frame();
    EXPECT_TRUE(g.infinita);
    EXPECT_FALSE(g.barrasContainer->activeSelf());
    EXPECT_TRUE(g.infinitoIcone->activeSelf());
    EXPECT_FALSE(g.gasolinaJogar->activeSelf());

    // The spend leaves count and save untouched, yet the run must still start after the same
    // delay.
    g.UsaGasolina(-1, false);
    EXPECT_EQ(g.qtdGasolina, 7);
    EXPECT_EQ(Guardada(), 7);
    Seconds(1.55);
    EXPECT_EQ(corridas_, 1);
    const int escritas = writes_;
    Seconds(5, 1.0);
    EXPECT_EQ(writes_, escritas);
    EXPECT_FALSE(g.IsInvoking("Cronometro"));
}

TEST_F(FuelTest, TheFirstTutorialStepPlaysWithoutSpendingAndShowsTheBars) {
    // This step also makes fuel unlimited, but unlike the case above it keeps the bars visible and
    // the infinity icon hidden.
    Save().Save<int32_t>("tutorial", 0);
    auto& g = Gasolina();
    Frame();
    EXPECT_TRUE(g.infinita);
    EXPECT_TRUE(g.barrasContainer->activeSelf());
    EXPECT_FALSE(g.infinitoIcone->activeSelf());
    g.UsaGasolina(-1, false);
    EXPECT_EQ(Guardada(), 7);
}

TEST_F(FuelTest, TutorialStepsAdvanceOnAnyUse) {
    struct Caso {
        int passo;
        int depois;
        int droneCells;
    };
    // Step 31 moves to 40 and grants 50 drone cells, 21 moves to 30 with no grant, and 60 is not a
    // step that fuel use advances.
    for (const Caso& c : {Caso{31, 40, 50}, Caso{21, 30, 0}, Caso{60, 60, 0}}) {
        Save().Save<int32_t>("tutorial", c.passo);
        Save().Save<int32_t>("droneCells", 0);
        auto& g = Gasolina();
        Frame();
        // A gain is used here, so the steps are shown to advance without any fuel being spent.
        g.UsaGasolina(1, true);
        EXPECT_EQ(Save().Load<int32_t>("tutorial", -1), c.depois) << c.passo;
        EXPECT_EQ(Save().Load<int32_t>("droneCells", -1), c.droneCells) << c.passo;
        engine::GameObject::DestroyImmediate(g.gameObject());
    }
}

TEST_F(FuelTest, CountdownFormat) {
    EXPECT_EQ(ControlaGasolina::FormataCronometro(125), "02m 05s");
    EXPECT_EQ(ControlaGasolina::FormataCronometro(0), "00m 00s");
    // 419 = 6 x 60 + 59, the longest whole-second wait below one full unit.
    EXPECT_EQ(ControlaGasolina::FormataCronometro(419), "06m 59s");
}

class CompraGasolinaTest : public FuelTest {
  protected:
    void SetUp() override {
        FuelTest::SetUp();
        auto& frameGo = Object("Prompt");
        prompt_ = &frameGo.AddComponent<Prompt>();
        prompt_->tituloTexto =
            &Object("Titulo", true, &frameGo.transform()).AddComponent<engine::ui::Label>();
        prompt_->telaContainer = &Object("Tela", true, &frameGo.transform()).transform();
        prompt_->colecaoPrompts = &Object("Colecao", true, &frameGo.transform()).transform();
        // The panel's content starts inactive inside the collection; opening the prompt is what
        // brings it up.
        auto& conteudo = Object("SemGasolina", false, prompt_->colecaoPrompts.get());
        compra_ = &conteudo.AddComponent<CompraGasolina>();
        compra_->tela1 = &Object("Tela1", true, &conteudo.transform()).transform();
        compra_->tela2 = &Object("Tela2", true, &conteudo.transform()).transform();
        compra_->custoGasol = &Object("Custo", true, &conteudo.transform()).AddComponent<engine::ui::Label>();
        compra_->iconeGasol = &Object("Icone", true, &conteudo.transform()).transform();
        // A position away from the origin makes it possible to tell that the icon returned to its
        // own place and not to zero.
        compra_->iconeGasol->setLocalPosition({5, 6, 0});
    }
    void Abre() {
        prompt_->Abrir(compra_->transform(), "semGasolina", 1000, true);
        // Leaves time for the opening animation, so later position checks see settled panels.
        Seconds(0.6);
    }
    ControlaGemas& Gemas(int qtd) {
        // The amount is saved before the component exists, because the gem counter takes its value
        // from the save.
        Save().Save<int32_t>("gemas", qtd);
        return Object("Gemas").AddComponent<ControlaGemas>();
    }

    Prompt* prompt_ = nullptr;
    CompraGasolina* compra_ = nullptr;
};

TEST_F(CompraGasolinaTest, TooFewGemsShowTheSecondPanel) {
    // One gem short of the price of 5, the closest amount that must be refused.
    auto& gemas = Gemas(4);
    Save().Save<int32_t>("gasolina", 2);
    Save().Save("tempoGasolina", kMeioDia.AddMinutes(30));
    auto& g = Gasolina();
    Frame();
    Abre();
    EXPECT_EQ(compra_->custoGasol->text(), "5");
    // The second panel waits off to the right until it is needed.
    EXPECT_FLOAT_EQ(compra_->tela2->localPosition().x, 1400.0f);

    compra_->Comprar();
    // Height and title change within the call itself, while the panels need the following 0.6 s to
    // slide across.
    EXPECT_EQ(prompt_->alturaAtual, 810);
    EXPECT_EQ(prompt_->tituloTexto->text(), "NOT ENOUGH GEMS");
    Seconds(0.6);
    EXPECT_NEAR(compra_->tela1->localPosition().x, -1400.0f, 0.5f);
    EXPECT_NEAR(compra_->tela2->localPosition().x, 0.0f, 0.5f);
    EXPECT_EQ(gemas.gemaAtual, 4);
    EXPECT_EQ(g.qtdGasolina, 2);
    EXPECT_TRUE(prompt_->aberto());
}

TEST_F(CompraGasolinaTest, BuyingAUnitPaysGemsAndClosesTheFrame) {
    auto& gemas = Gemas(12);
    Save().Save<int32_t>("gasolina", 2);
    // 35 minutes is five missing units, consistent with the 2 held.
    Save().Save("tempoGasolina", kMeioDia.AddMinutes(35));
    auto& g = Gasolina();
    Frame();
    Abre();
    const auto antes = g.tempoFuturo;
    compra_->Comprar();
    EXPECT_EQ(g.qtdGasolina, 3);
    // One bought unit brings the full moment 420 seconds nearer, as a won unit does, and 12 - 5
    // leaves 7 gems.
    EXPECT_DOUBLE_EQ((antes - g.tempoFuturo).TotalSeconds(), 420.0);
    EXPECT_EQ(Save().Load<int32_t>("gemas", 0), 7);
    EXPECT_EQ(corridas_, 0);
    Seconds(1.0);
    EXPECT_FALSE(prompt_->aberto());
    // Buying animates the icon, so by the time the frame has closed it must be back where it
    // began, ready for the next opening.
    EXPECT_EQ(compra_->iconeGasol->localPosition(), engine::Vector3(5, 6, 0));

    // A full tank buys nothing.
    g.GasolinaMaxima();
    compra_->Comprar();
    EXPECT_EQ(gemas.gemaAtual, 7);
}

}  // namespace
