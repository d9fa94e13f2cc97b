/*
 * Plays the menu's gold shop through taps and checks the gold and gems left in the save, the
 * dialog panels and the selected tab. Every test calls AbreCom, which writes the wallets, opens
 * the menu and keeps the prompt that the other helpers work on. From there a test either opens the
 * missing-gold dialog with AbreSemOuro or reaches the gold packs with VaiParaLoja. Simulated
 * seconds pass between a tap and its checks, so that slides, payments and closings have run by the
 * time the state is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/liveops/CentralizaLoja.h"
#include "game/liveops/GerenciaCompraSemOuro.h"
#include "game/liveops/LojaCoreano.h"
#include "game/menus/MenuBarFixture.h"
#include "game/powerups/ControlaTelaPowerUps.h"
#include "game/ui/Prompt.h"

namespace {

using engine::LogLevel;

// The menu as it ships, with the save's gold and gems, and the shop's exchanges tapped as a finger would.
class LojaOuroTest : public MenuBarTest {
  protected:
    // Where a dialog's content sits while it is shown; paths built on it find nothing once the
    // dialog has closed.
    static constexpr const char* kAberto = "Menu/Prompt/Container/Tela/";
    static constexpr const char* kPowerUps = "Menu/Paginas/Telas/Corrida/Conteudo/PowerUpsHost/PowerUps";

    // The wallets are written before the menu opens, so its screens start from them. The default
    // step of 100 lies beyond the tutorial gate at step 40, which would keep the go-to-shop button
    // from working. A failed ASSERT in here ends only this helper, not the calling test.
    void AbreCom(int ouro, int gemas, int passo = 100) {
        Save().Save<int32_t>("ouro", ouro);
        Save().Save<int32_t>("gemas", gemas);
        Abre(passo);
        prompt_ = Prompt::Instance.get();
        ASSERT_NE(prompt_, nullptr);
    }
    int Ouro() { return Save().Load<int32_t>("ouro", 0); }
    int Gemas() { return Save().Load<int32_t>("gemas", 0); }
    std::string Titulo() const { return prompt_->tituloTexto->text(); }
    static std::string Aberto(const std::string& resto) { return std::string(kAberto) + resto; }
    // A dialog's content moves between the collection, where it waits, and the prompt's container,
    // where it is shown, so both are searched. The second result is dereferenced unchecked: the
    // name must exist in one of the two.
    engine::Transform& Conteudo(const char* nome) {
        if (auto* t = prompt_->colecaoPrompts->Find(nome)) return *t;
        return *prompt_->telaContainer->Find(nome);
    }
    GerenciaCompraSemOuro& Troca() {
        return *Conteudo("SemOuro").gameObject().GetComponent<GerenciaCompraSemOuro>();
    }
    // The gold dialog as the garage and the power-ups screen open it, after they left their price.
    void AbreSemOuro(int custo, const char* tipo) {
        // The price and the kind of purchase have to be in place before Abrir, because tests read
        // the gem price as soon as the dialog is up, before any tap.
        VariaveisDeJogo::Instance->custoAtual = custo;
        VariaveisDeJogo::Instance->tipoCompra = tipo;
        prompt_->Abrir(Conteudo("SemOuro"), "semOuro", 810, true);
        Seconds(0.6);
    }
    // As the go-to-shop buttons do: the shop tab, with the gold section sprung into view.
    void VaiParaLoja() {
        // Centralizar is called directly, so the missing-gold dialog need not be open: its content
        // is found in the collection as well.
        auto& irLoja = *Conteudo("SemOuro").Find("Tela2/IrLoja")->gameObject().GetComponent<CentralizaLoja>();
        irLoja.Centralizar();
        Seconds(1.5);
        ASSERT_EQ(menu_->qualBotaoAtual, 5);
        ASSERT_TRUE(irLoja.objOuro);
        // The path is taken from the section that the button itself points to. Until this has run
        // pacotes_ is empty, so Pacote(3) would give just "Pacote3/Comprar".
        pacotes_ = engine::ui::UiDriver::PathOf(irLoja.objOuro->gameObject()) + "/Pacotes/";
    }
    std::string Pacote(int n) const { return pacotes_ + "Pacote" + std::to_string(n) + "/Comprar"; }

    Prompt* prompt_ = nullptr;
    std::string pacotes_;
};

// ---- The missing gold paid in gems
// -------------------------------------------------------------------------

struct CasoTroca {
    const char* nome;
    // The wallets at opening, the price left pending, and how much gold one gem replaces.
    int ouro, custo, gemas, proporcao;
    const char* rotulo;  // the gem price the dialog shows
    int gemasDepois, ouroDepois;
    // Whether the pending purchase goes through, which shows as one more level.
    bool completa;
};

class GoldExchange : public LojaOuroTest, public testing::WithParamInterface<CasoTroca> {};

TEST_P(GoldExchange, PaysTheMissingGoldInGemsAndCompletesThePowerUp) {
    const auto& c = GetParam();
    AbreCom(c.ouro, c.gemas);
    auto& powerUps = *ControlaTelaPowerUps::Instance;
    // The purchase is completed for the screen's current type, so this must be the type whose
    // level is compared below.
    powerUps.tipoAtual = PowerUpTipo::tiro;
    const int nivel = powerUps.Nivel(PowerUpTipo::tiro);
    // Set before opening, since the label is worked out by then; a ratio of zero is already logged
    // at that point.
    Troca().proporcaoUmGemaEmOuro = c.proporcao;
    AbreSemOuro(c.custo, "POWERUPS");
    EXPECT_EQ(engine::ui::UiDriver::Text(Aberto("SemOuro/Tela1/Preco/Gemas")), c.rotulo);

    // The button accepts the tap in the rows that buy nothing too; there it only closes the
    // dialog.
    ASSERT_TRUE(Tap(Aberto("SemOuro/Tela1/Confirmar")));
    Seconds(1.0);
    EXPECT_EQ(Gemas(), c.gemasDepois);
    EXPECT_EQ(Ouro(), c.ouroDepois);
    EXPECT_EQ(powerUps.Nivel(PowerUpTipo::tiro), nivel + (c.completa ? 1 : 0));
    EXPECT_FALSE(prompt_->aberto());
    // The button is live again for the next purchase.
    EXPECT_TRUE(Troca().col->enabled());
}

// With 750 of 1,000 gold, 250 are missing: 250 / 100 truncates to 2 gems, so 10 - 2 = 8 remain and
// the gold drops to 0. With 950 held, 50 / 100 gives 0, which is raised to 1 gem.
INSTANTIATE_TEST_SUITE_P(
    Table, GoldExchange,
    testing::Values(
        // Truncating division, never below one gem; the gold held is spent with the gems.
        CasoTroca{"Missing150", 850, 1000, 10, 100, "1", 9, 0, true},
        CasoTroca{"Missing250", 750, 1000, 10, 100, "2", 8, 0, true},
        CasoTroca{"Missing50", 950, 1000, 10, 100, "1", 9, 0, true},
        CasoTroca{"NineHundredOfAThousand", 900, 1000, 10, 100, "1", 9, 0, true},
        // Enough gold by now: one gem, and only the price is taken of the gold.
        CasoTroca{"GoldAlreadyEnough", 1200, 1000, 10, 100, "1", 9, 200, true},
        // Nothing to exchange: no payment, no purchase, the dialog closes.
        CasoTroca{"RatioZero", 900, 1000, 10, 0, "-", 10, 900, false},
        CasoTroca{"NoPendingPrice", 900, 0, 10, 100, "-", 10, 900, false}),
    [](const testing::TestParamInfo<CasoTroca>& caso) { return std::string(caso.param.nome); });

TEST_F(LojaOuroTest, AnExchangeThatCannotBeMadeIsLogged) {
    AbreCom(900, 10);
    Troca().proporcaoUmGemaEmOuro = 0;
    AbreSemOuro(1000, "POWERUPS");
    // The bad ratio is reported on opening, with no tap, while a missing price is reported only on
    // confirming.
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "GERENCIACOMPRASEMOURO: proporcaoUmGemaEmOuro 0"));
    prompt_->FecharImediatamente();
    // A valid ratio again, so that the price of 0 is the only thing left to stop the exchange.
    Troca().proporcaoUmGemaEmOuro = 100;
    AbreSemOuro(0, "POWERUPS");
    ASSERT_TRUE(Tap(Aberto("SemOuro/Tela1/Confirmar")));
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "GERENCIACOMPRASEMOURO: nada a trocar"));
}

TEST_F(LojaOuroTest, TheGarageUpgradeShortOfGoldIsCompletedForOneGemAndAllTheGold) {
    AbreCom(900, 10);
    ASSERT_TRUE(Aba(1));
    Seconds(1.0);
    // What the garage leaves when its main gun costs 1,000 and 900 are held.
    auto& garagem = *ControlaTelaCarros::Instance;
    garagem.tipoAtual = ControlaTelaCarros::Tipo::arma;
    const int nivel = garagem.arma;
    // "CARROS" sends the completed purchase to the garage, as "POWERUPS" sends it to the power-ups
    // screen.
    AbreSemOuro(1000, "CARROS");

    ASSERT_TRUE(Tap(Aberto("SemOuro/Tela1/Confirmar")));
    // A second tap before the dialog closes pays nothing more.
    EXPECT_FALSE(Tap(Aberto("SemOuro/Tela1/Confirmar")));
    Seconds(1.0);
    EXPECT_EQ(Gemas(), 9);
    EXPECT_EQ(Ouro(), 0);
    EXPECT_EQ(garagem.arma, nivel + 1);
    // The new level must be in the save as well as in the live screen.
    EXPECT_EQ(Save().Load<int32_t>("armaAtual", 0), nivel + 1);
    EXPECT_FALSE(prompt_->aberto());
}

TEST_F(LojaOuroTest, TooFewGemsPaysNothingAndShowsTheNotEnoughGemsPanel) {
    AbreCom(0, 1);
    AbreSemOuro(1000, "POWERUPS");
    ASSERT_TRUE(Tap(Aberto("SemOuro/Tela1/Confirmar")));
    Seconds(0.6);
    EXPECT_EQ(Gemas(), 1);
    EXPECT_EQ(Ouro(), 0);
    EXPECT_TRUE(prompt_->aberto());
    EXPECT_EQ(Titulo(), engine::Localization::Get("semGemas"));
    // The panel arrives by sliding, hence the tolerance of one unit.
    EXPECT_NEAR(Conteudo("SemOuro").Find("Tela2")->localPosition().x, 0.0f, 1.0f);
    EXPECT_TRUE(engine::ui::UiDriver::CanTap(Aberto("SemOuro/Tela2/IrLoja/Botao")));
    // Opened again, the dialog starts on its confirm panel.
    prompt_->FecharImediatamente();
    AbreSemOuro(1000, "POWERUPS");
    EXPECT_EQ(Conteudo("SemOuro").Find("Tela1")->localPosition().x, 0.0f);
    // The not-enough-gems panel waits at +kPainelFora, while the confirm panel leaves towards
    // -kPainelFora.
    EXPECT_EQ(Conteudo("SemOuro").Find("Tela2")->localPosition().x, GerenciaCompraSemOuro::kPainelFora);
}

// ---- Gold packs ------------------------------------------------------------------------------------------

TEST_F(LojaOuroTest, TheCardConfirmsTheLastPackTappedAndPaysItOnce) {
    AbreCom(100, 100);
    VaiParaLoja();
    ASSERT_TRUE(Tap(Pacote(1)));
    Seconds(0.6);
    ASSERT_EQ(prompt_->qualPromptAberto->name(), "CompraOuro");
    EXPECT_EQ(engine::ui::UiDriver::Text(Aberto("CompraOuro/Tela1/Ouro")), "1,000");
    prompt_->Fechar();
    Seconds(0.6);
    ASSERT_TRUE(Tap(Pacote(3)));
    Seconds(0.6);
    EXPECT_EQ(engine::ui::UiDriver::Text(Aberto("CompraOuro/Tela1/Ouro")), "9,600");
    EXPECT_EQ(engine::ui::UiDriver::Text(Aberto("CompraOuro/Tela1/Preco/Gemas")), "80");

    ASSERT_TRUE(Tap(Aberto("CompraOuro/Tela1/Confirmar/Botao")));
    // No time has passed since the first tap, so the button must refuse at once and not only when
    // the dialog closes.
    EXPECT_FALSE(Tap(Aberto("CompraOuro/Tela1/Confirmar/Botao")));
    Seconds(1.5);
    // Pack 3 costs 80 of the 100 gems; pack 1, opened earlier and closed unconfirmed, has cost
    // nothing.
    EXPECT_EQ(Gemas(), 20);
    EXPECT_EQ(Ouro(), 100 + 9600);
    EXPECT_FALSE(prompt_->aberto());
}

TEST_F(LojaOuroTest, APackBeyondTheGemsSlidesInTheNotEnoughGemsPanel) {
    AbreCom(100, 20);
    VaiParaLoja();
    ASSERT_TRUE(Tap(Pacote(2)));
    Seconds(0.6);
    ASSERT_TRUE(Tap(Aberto("CompraOuro/Tela1/Confirmar/Botao")));
    Seconds(0.6);
    EXPECT_EQ(Gemas(), 20);
    EXPECT_EQ(Ouro(), 100);
    EXPECT_EQ(Titulo(), engine::Localization::Get("semGemas"));
    EXPECT_NEAR(Conteudo("CompraOuro").Find("Tela1")->localPosition().x, -GerenciaCompraSemOuro::kPainelFora,
                1.0f);
    EXPECT_TRUE(prompt_->aberto());
}

// ---- Go to the shop
// ----------------------------------------------------------------------------------------

TEST_F(LojaOuroTest, GoingToTheShopClosesThePowerUpsAndTheDialogAndShowsTheShop) {
    // Empty wallets make the confirm tap lead to the panel that holds the go-to-shop button.
    AbreCom(0, 0);
    auto& powerUps = *ControlaTelaPowerUps::Instance;
    ASSERT_TRUE(Tap(kPowerUps));
    Seconds(0.6);
    ASSERT_TRUE(powerUps.IsPowerUpScreenOpened());
    powerUps.tipoAtual = PowerUpTipo::tiro;
    AbreSemOuro(1000, "POWERUPS");
    ASSERT_TRUE(Tap(Aberto("SemOuro/Tela1/Confirmar")));
    Seconds(0.6);
    ASSERT_TRUE(Tap(Aberto("SemOuro/Tela2/IrLoja/Botao")));
    Seconds(0.6);
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_FALSE(powerUps.IsPowerUpScreenOpened());
    EXPECT_EQ(menu_->qualBotaoAtual, 5);
    // The gold section centres for a moment, then lets the page scroll freely again.
    auto* ouro =
        Conteudo("SemOuro").Find("Tela2/IrLoja")->gameObject().GetComponent<CentralizaLoja>()->objOuro.get();
    ASSERT_NE(ouro, nullptr);
    // Read 0.6 seconds after the tap, while the centring still runs; by 1.6 seconds it has
    // switched itself off. VaiParaLoja waits 1.5 seconds for the same movement.
    EXPECT_TRUE(ouro->enabled());
    Seconds(1.0);
    EXPECT_FALSE(ouro->enabled());
}

TEST_F(LojaOuroTest, GoingToTheShopDoesNothingUpToTutorialStepForty) {
    for (int passo : {40, 41}) {
        // Each round needs a fresh save and menu. The calls stay paired: this ends the SetUp made
        // by the framework or the previous round, and the framework's own TearDown ends the last
        // one.
        TearDown();
        SetUp();
        AbreCom(0, 0, passo);
        AbreSemOuro(1000, "CARROS");
        auto& irLoja = *Conteudo("SemOuro").Find("Tela2/IrLoja")->gameObject().GetComponent<CentralizaLoja>();
        const int aba = menu_->qualBotaoAtual;
        irLoja.Centralizar();
        Seconds(0.6);
        // At step 40 the dialog stays open on the same tab; at 41 it closes and tab 5 is shown.
        EXPECT_EQ(prompt_->aberto(), passo <= 40) << passo;
        EXPECT_EQ(menu_->qualBotaoAtual, passo <= 40 ? aba : 5) << passo;
    }
}

TEST_F(LojaOuroTest, InKoreanTheShopShowsItsKoreanTexts) {
    for (const char* lingua : {"Korean", "English"}) {
        TearDown();
        SetUp();
        // The language has to be stored before the menu opens and chooses its texts.
        engine::Preferences::Instance().SetString("lingua", lingua);
        AbreCom(0, 0);
        auto* coreano = engine::ui::UiDriver::Find("Menu/LojaCoreano")->GetComponent<LojaCoreano>();
        const bool emCoreano = std::string(lingua) == "Korean";
        for (size_t i = 0; i < LojaCoreano::kTextos; ++i) {
            // The two arrays run in parallel: each index pairs a usual text with its Korean one,
            // and just one of the pair may be active.
            ASSERT_TRUE(coreano->texto[i] && coreano->coreano[i]) << i;
            EXPECT_EQ(coreano->texto[i]->activeSelf(), !emCoreano) << lingua << " " << i;
            EXPECT_EQ(coreano->coreano[i]->activeSelf(), emCoreano) << lingua << " " << i;
        }
    }
}

}  // namespace
