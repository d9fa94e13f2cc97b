/*
 * Plays the garage inside the built menu, by taps or direct calls, and checks the live screen, the
 * save, the wallets and the logged events. A test fills the save first, since the garage reads it
 * as it starts, then opens the screen and lets Troca() pass after a car change, because a change
 * asked during another is dropped. The car on show and the car in use are separate: the first may
 * be a car the player does not own, the second may not. The tutorial tests set the global hooks in
 * ServicosDoMenu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/CarSelectionGarage.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

using Trilha = ControlaTelaCarros::Tipo;

// An arrow is hidden by shrinking it to nearly zero, not by deactivating it, so the test reads its
// scale; activeSelf would not tell the two states apart.
bool Escondida(const engine::Ref<engine::Transform>& seta) {
    return seta->localScale().x < 1e-3f;
}

// Nine taps lead from car 1 to car 10. Troca() must follow each one, or the next tap would fall
// inside the running change and be ignored.
TEST_F(GarageTest, TheArrowsRunFromCarOneToCarTenAndStopThere) {
    Jogador(1, 100, 10);
    auto& tela = Garagem();
    ASSERT_EQ(tela.carroAtual, 1);
    EXPECT_TRUE(Escondida(tela.setaEsq));
    for (int carro = 2; carro <= 10; ++carro) {
        ASSERT_TRUE(Toca("Setas/SetaDir"));
        Troca();
        EXPECT_EQ(tela.carroAtual, carro);
    }
    EXPECT_TRUE(Escondida(tela.setaDir));
    EXPECT_FALSE(Escondida(tela.setaEsq));
    // The right arrow is shrunk away here, so the step past car 10 is asked of the screen
    // directly; the list must stop, not wrap round to car 1.
    tela.TrocaCarroMais(true);
    Troca();
    EXPECT_EQ(tela.carroAtual, 10);
    // A car not owned is never the car in use.
    EXPECT_EQ(Save().Load<int32_t>("carroEmUso", 1), 1);
    EXPECT_TRUE(Mostrado("Compra/Travado"));
    // Nine steps back reach car 1 (10 - 9); the tenth checks that the lower end holds too.
    for (int i = 0; i < 10; ++i) {
        tela.TrocaCarroMenos();
        Troca();
    }
    EXPECT_EQ(tela.carroAtual, 1);
    EXPECT_TRUE(Escondida(tela.setaEsq));
    // Car 1 is owned, so the upgrade buttons are back in place of the locked panel seen at car 10.
    EXPECT_TRUE(Mostrado("Upgrades/Arma/BotaoUpgradeArma"));
}

// Three requests arrive with no time passing between them. Only the first counts, so the garage
// ends on car 2, not on 3 or 5.
TEST_F(GarageTest, AChangeWhileTheLastOneRunsIsIgnored) {
    Jogador(1, 100, 10);
    auto& tela = Garagem();
    tela.TrocaCarroMais(true);
    tela.TrocaCarroMais(true);
    tela.ChangeCar(5);
    Troca();
    EXPECT_EQ(tela.carroAtual, 2);
    tela.ChangeCar(77);  // not in the catalog
    Troca();
    EXPECT_EQ(tela.carroAtual, 2);
    // A refused id must leave podeMudar true; if it stayed false, later changes would be ignored
    // as if one were still running.
    EXPECT_TRUE(tela.podeMudar);
}

// The floor swings with its sound on the cars screen; a change asked while the screen is off (the level-up
// prompt's next car, from the home) swings nothing the player sees and plays nothing.
TEST_F(GarageTest, TheChangesSoundPlaysOnlyWhileTheScreenIsShown) {
    Jogador(1, 100, 10);
    auto& tela = Garagem();
    auto& som = *tela.audioPonte;
    // The count after opening is the baseline, so a sound played while the menu was being built
    // cannot disturb the comparison.
    const int antes = som.playCount();
    ASSERT_TRUE(Toca("Setas/SetaDir"));
    Troca();
    EXPECT_EQ(som.playCount(), antes + 1);
    ControlaMenu::Instance->Clique(3, false);
    Seconds(1.5);
    // Makes sure the source really is off before the silent change is asked; otherwise the
    // unchanged count below would prove nothing.
    ASSERT_FALSE(som.isActiveAndEnabled());
    tela.TrocaCarroMais(true);
    Troca();
    // Only the sound is skipped: the change itself still goes through, from car 2 to car 3.
    EXPECT_EQ(tela.carroAtual, 3);
    EXPECT_EQ(som.playCount(), antes + 1);
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "Can not play a disabled audio source"));
}

// The per-car hist keys hold what each car has, while the Atual keys describe the car in use.
// Showing an owned car copies the first set over the second, and the colour also goes to
// VariaveisDeJogo.
TEST_F(GarageTest, ShowingAnOwnedCarMakesItTheCarInUseWithItsLevelsAndColour) {
    Jogador(1, 100, 10);
    auto& save = Save();
    save.Save<int32_t>("histCarro3", 1);
    save.Save<int32_t>("histArma3", 4);
    save.Save<int32_t>("histLateral3", 2);
    save.Save<int32_t>("histArmadura3", 5);
    save.Save<int32_t>("histEspecial3", 1);
    const engine::Color verde(0.3f, 0.8f, 0.25f, 1.0f);
    save.Save("histCor3", verde);
    auto& tela = Garagem();
    tela.ChangeCar(3);
    Troca();
    // The fallback 0 is not a value expected here, so a key that was never written fails the check
    // instead of passing by its default.
    EXPECT_EQ(save.Load<int32_t>("carroEmUso", 0), 3);
    EXPECT_EQ(tela.MeuCarro(), 3);
    EXPECT_EQ(save.Load<int32_t>("armaAtual", 0), 4);
    EXPECT_EQ(save.Load<int32_t>("lateralAtual", 0), 2);
    EXPECT_EQ(save.Load<int32_t>("armaduraAtual", 0), 5);
    EXPECT_EQ(save.Load<int32_t>("especialAtual", 0), 1);
    EXPECT_EQ(save.Load("corAtual", engine::Color()), verde);
    EXPECT_EQ(VariaveisDeJogo::Instance->cor, verde);
    EXPECT_EQ(Texto("Upgrades/Lateral/Nivel"), "Lvl 2");
}

TEST_F(GarageTest, ASideWeaponBoughtWithGoldIsSavedAndLogged) {
    Jogador(1, 1000, 10);
    auto& tela = Garagem();
    // The price is kept before the tap because custoLateral moves on to the next level's price as
    // soon as the purchase is done.
    const int preco = tela.custoLateral;
    ASSERT_GT(preco, 0);
    EXPECT_EQ(Texto("Upgrades/Lateral/BotaoUpgradeLateral/Preco"), std::to_string(preco));
    ASSERT_TRUE(Toca("Upgrades/Lateral/BotaoUpgradeLateral"));
    EXPECT_EQ(Ouro(), 1000 - preco);
    // A level is stored twice, for the car in use and under the car's own number. Both must change
    // together, or the level would be lost or stale after switching cars.
    EXPECT_EQ(Chave("lateralAtual"), 1);
    EXPECT_EQ(Chave("histLateral1"), 1);
    EXPECT_EQ(Eventos("car_upgrade"), 1);
    EXPECT_EQ(Parametro("car"), "Rustler");
    EXPECT_EQ(Parametro("upgrade_type"), "side_weapon");
    EXPECT_EQ(Parametro("upgrade_level"), "1");
    EXPECT_EQ(Texto("Upgrades/Lateral/Nivel"), "Lvl 1");
    EXPECT_NE(tela.custoLateral, preco);  // the next level's
}

// With 10 gold the purchase halts at the dialog: the cost and the kind of purchase go to
// VariaveisDeJogo, and neither gold nor level moves. CompraComGema takes no argument, so the
// garage itself has to remember which track was pending; armour then goes from 2 to 3.
TEST_F(GarageTest, ShortOfGoldTheDialogOpensAndPayingInGemsCompletesTheLevelWithoutAnEvent) {
    Jogador(1, 10, 10);
    auto& tela = Garagem();
    ASSERT_TRUE(Toca("Upgrades/Armadura/BotaoUpgradeArmadura"));
    ASSERT_TRUE(Quadro().aberto());
    EXPECT_EQ(Quadro().qualPromptAberto->name(), "SemOuro");
    EXPECT_EQ(VariaveisDeJogo::Instance->custoAtual, tela.custoArmadura);
    EXPECT_EQ(VariaveisDeJogo::Instance->tipoCompra, "CARROS");
    EXPECT_EQ(Ouro(), 10);
    EXPECT_EQ(Chave("histArmadura1"), 2);

    tela.CompraComGema();  // the gem shop took the payment
    EXPECT_EQ(Chave("armaduraAtual"), 3);
    EXPECT_EQ(Chave("histArmadura1"), 3);
    EXPECT_EQ(Eventos("car_upgrade"), 0);
}

TEST_F(GarageTest, AFullTrackChangesNothingAndPaysNothing) {
    Jogador(1, 100000, 1000);
    // Marks the save as already migrated, so the levels written below are kept instead of being
    // replaced by those a new save gets.
    Save().Save<bool>("carrosUsaveis", true);
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<int32_t>("histArma1", 10);
    Save().Save<int32_t>("histEspecial1", 3);
    auto& tela = Garagem();
    // CompraUpgrade is called directly because a full track shows Max in place of its button.
    // Weapons end at 10 and the special at 3.
    tela.CompraUpgrade(Trilha::arma);
    tela.CompraUpgrade(Trilha::especial);
    EXPECT_EQ(tela.arma, 10);
    EXPECT_EQ(tela.especial, 3);
    EXPECT_EQ(Ouro(), 100000);
    EXPECT_EQ(Gemas(), 1000);
    EXPECT_EQ(Eventos("car_upgrade"), 0);
    EXPECT_FALSE(Quadro().aberto());
    EXPECT_TRUE(Mostrado("Upgrades/Especial/Max"));
    // Short of gems for a special level, the gem dialog.
    Save().Save<int32_t>("histEspecial1", 0);
    // The garage is already open, so the level and the gems are changed on the live objects as
    // well; AtualizaUpgrades then brings the screen in line before the purchase is tried.
    tela.especial = 0;
    tela.gemas->gemaAtual = 0;
    tela.AtualizaUpgrades(Trilha::nenhum, false, false, true);
    tela.CompraUpgrade(Trilha::especial);
    EXPECT_EQ(Quadro().qualPromptAberto->name(), "SemGema");
}

// Stage index 3 is gang 1 (3 / 3), which puts car 2 on sale for 150 gems. The garage opens on it
// unasked, and 500 - 150 leaves 350.
TEST_F(GarageTest, TheNextGangsCarBoughtWithGemsBecomesTheCarInUse) {
    Jogador(3, 100, 500);  // gang 1: car 2 is for sale
    auto& tela = Garagem();
    ASSERT_TRUE(tela.carroLiberado);
    ASSERT_EQ(tela.carroAtual, 2);
    // The garage opened by moving to car 2, and the buy button is checked only after that change
    // has had time to finish.
    Troca();
    EXPECT_TRUE(Mostrado("Compra/BotaoCompraCarro"));
    EXPECT_EQ(Texto("Compra/BotaoCompraCarro/Valor"), "150");
    ASSERT_TRUE(Toca("Compra/BotaoCompraCarro"));
    EXPECT_EQ(Gemas(), 350);
    EXPECT_EQ(Eventos("car_unlock"), 1);
    EXPECT_EQ(Parametro("car"), "Hornet");
    EXPECT_EQ(Chave("carroEmUso"), 2);
    EXPECT_EQ(Chave("carroAtual"), 2);
    EXPECT_EQ(Chave("histCarro2"), 1);
    // A bought car starts with weapon level 1, not with the level 3 that car 1 has in a new save.
    EXPECT_EQ(Chave("armaAtual"), 1);
    Troca();
    EXPECT_TRUE(Mostrado("Upgrades/Arma/BotaoUpgradeArma"));
    EXPECT_FALSE(Mostrado("Compra"));
}

// Car 2 costs 150 and the wallet holds 20, so the gem dialog opens. Car 5 has no price at all,
// which must end the purchase before the wallet or the save is touched.
TEST_F(GarageTest, ACarShortOfGemsOrNotForSaleIsNotBought) {
    Jogador(3, 100, 20);
    auto& tela = Garagem();
    tela.BuyCar(2);
    EXPECT_EQ(Quadro().qualPromptAberto->name(), "SemGema");
    tela.BuyCar(5);  // locked: no price, no dialog change
    EXPECT_FALSE(Save().KeyExists("histCarro2"));
    EXPECT_FALSE(Save().KeyExists("histCarro5"));
    EXPECT_EQ(Gemas(), 20);
    EXPECT_EQ(Eventos("car_unlock"), 0);
}

// Gold badges: each affordable track below 10; gem badges: the special, the next gang's car.
TEST_F(GarageTest, BadgesCountWhatTheWalletsCanBuy) {
    Jogador(4, 100000, 100000);
    auto& tela = Garagem();  // gang 1, car 2 for sale: the screen opens on it
    tela.ChangeCar(1);
    Troca();
    // Car 1 of a new save has weapon 3, side weapon 0 and armour 2, all below 10 and affordable,
    // which makes three.
    EXPECT_EQ(tela.qtdNotificacoes, 3);
    // The special, and car 2 (car 1 on show is the gang's number, car 2 affordable and not owned).
    EXPECT_EQ(tela.qtdNotificacoesGemas, 2);
    EXPECT_TRUE(tela.notificacao->activeSelf());
    // One label shows both counts added, 3 + 2. Once the gold is gone it drops to 2, and the badge
    // disappears only when both counts are zero.
    EXPECT_EQ(tela.notificacaoTexto->text(), "5");

    tela.ouro->AtualizaOuro(-100000);  // the wallet recounts
    EXPECT_EQ(tela.qtdNotificacoes, 0);
    EXPECT_EQ(tela.notificacaoTexto->text(), "2");
    tela.gemas->AtualizaGemas(-100000);
    EXPECT_EQ(tela.qtdNotificacoesGemas, 0);
    EXPECT_FALSE(tela.notificacao->activeSelf());
}

// The screen starts with the menu, on whatever tab it opens: the save is migrated and the cars tab's badge
// counts before the player has looked at the garage.
TEST_F(GarageTest, TheGarageStartsWithTheMenuAndItsBadgeShowsOnTheCarsTab) {
    Jogador(1, 100000, 0);
    Menu(false);
    Seconds(0.5);
    // Makes sure the menu opened on another tab, so the migration and the counts below cannot come
    // from a visit to the garage.
    ASSERT_EQ(ControlaMenu::Instance->qualBotaoAtual, 3);
    EXPECT_TRUE(Save().KeyExists("carrosUsaveis"));
    EXPECT_EQ(Tela().carroAtual, 1);
    EXPECT_EQ(Tela().qtdNotificacoes, 3);
    EXPECT_TRUE(engine::ui::UiDriver::IsShown("Menu/BarraMenu/Faixa/Botoes/Botao1/Notificacao"))
        << engine::ui::UiDriver::Dump("Menu/BarraMenu/Faixa/Botoes/Botao1");
    EXPECT_TRUE(Cars().Pronto());
}

// Stage index 28 is gang 9 (28 / 3). Both wallets are empty, yet car 10 still counts one; at
// tutorial step 40 that count is kept while the badge itself stays hidden.
TEST_F(GarageTest, BadgesWaitForTheTutorialAndCountCarTenInTheLastGang) {
    Jogador(28, 0, 0, 40);
    auto& tela = Garagem();
    Troca();
    // Gang 9, car 10 not owned; the upgrades of a car not owned are not counted.
    EXPECT_EQ(tela.qtdNotificacoesGemas, 1);
    EXPECT_FALSE(tela.notificacao->activeSelf());
}

TEST_F(GarageTest, TheTutorialBlocksCarChangesAtItsGuidedSteps) {
    for (int passo : {13, 91}) {
        SCOPED_TRACE(passo);
        // The step is captured by value because the hook is global and outlives this turn of the
        // loop.
        ServicosDoMenu::passoTutorial = [passo] { return passo; };
        EXPECT_TRUE(GarageCars::IsTutorialBlockingCarChange());
    }
    // Stage index 3 opens the garage on car 2, not yet owned. Selecting car 1 and buying car 2
    // must both do nothing at steps 13 and 91; at step 50 the same selection works.
    Jogador(3, 100, 500, 91);
    auto& tela = Garagem();
    ServicosDoMenu::passoTutorial = [] { return 13; };
    Cars().SelectCar(1, true);
    Cars().BuyCar(2);
    Troca();
    EXPECT_EQ(tela.carroAtual, 2);
    EXPECT_FALSE(Save().KeyExists("histCarro2"));
    ServicosDoMenu::passoTutorial = [] { return 91; };
    Cars().BuyCar(2);
    EXPECT_FALSE(Save().KeyExists("histCarro2"));
    ServicosDoMenu::passoTutorial = [] { return 50; };
    EXPECT_FALSE(GarageCars::IsTutorialBlockingCarChange());
    Cars().SelectCar(1, true);
    Troca();
    EXPECT_EQ(tela.carroAtual, 1);
}

// The purchase saves step 20 at once and the button stops taking taps, so the guided step cannot
// be bought twice. The hook that moves the tutorial on is checked 0.6 s later, with the same step.
TEST_F(GarageTest, TheSideWeaponStepOfTheTutorialMovesOnWithItsPurchase) {
    Jogador(1, 1000, 10, 13);
    Garagem();
    int avancou = 0;
    ServicosDoMenu::avancaTutorial = [&](int passo) { avancou = passo; };
    ASSERT_TRUE(Toca("Upgrades/Lateral/BotaoUpgradeLateral"));
    EXPECT_EQ(Chave("tutorial"), 20);
    EXPECT_FALSE(engine::ui::UiDriver::CanTap(std::string(kTela) + "/Upgrades/Lateral/BotaoUpgradeLateral"));
    Seconds(0.6);
    EXPECT_EQ(avancou, 20);
}

TEST_F(GarageTest, GridTilesShowOwnershipPricesAndLocksInTwoColumns) {
    // Even indexes go left and odd ones mirror them on the right: 0 gives x -330, 1 gives 330.
    // Index 2 starts the next row at y 640 - 375 = 265.
    const auto a = GarageCars::PosicaoNaGrade({-330, 640, 0}, -375, 0);
    const auto b = GarageCars::PosicaoNaGrade({-330, 640, 0}, -375, 1);
    const auto c = GarageCars::PosicaoNaGrade({-330, 640, 0}, -375, 2);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.x, -b.x);
    EXPECT_EQ(c.x, a.x);
    EXPECT_EQ(c.y, 640 - 375);

    Jogador(3, 100, 500);
    Save().Save<bool>("carrosUsaveis", true);
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<int32_t>("histCarro3", 1);
    Garagem();
    Cars().OpenGaragePopup();
    const auto& tiles = Cars()._garageCarSelectionList;
    // Tile i shows car i + 1, so the indexes 0, 2, 1 and 4 used below are cars 1 (in use), 3
    // (owned), 2 (for sale) and 5 (locked).
    ASSERT_EQ(tiles.size(), 10u);
    auto* emUso = tiles[0].get();
    EXPECT_TRUE(emUso->_selectedText->activeSelf());
    EXPECT_FALSE(emUso->_selectButton->activeSelf());
    EXPECT_EQ(emUso->_carNameLabel->color(), emUso->_selectedNameColor);
    auto* outro = tiles[2].get();
    EXPECT_TRUE(outro->_selectButton->activeSelf());
    EXPECT_TRUE(outro->_ownedObject->activeSelf());
    auto* aVenda = tiles[1].get();
    EXPECT_TRUE(aVenda->_carPrice->activeSelf());
    EXPECT_EQ(aVenda->_carPriceLabel->text(), "150");
    auto* travado = tiles[4].get();
    EXPECT_FALSE(travado->_carPrice->activeSelf());
    EXPECT_TRUE(travado->_lockedText->gameObject().activeSelf());
    // A locked car k names the gang at index k - 2, the one before its own: car 5 gives nomes[3].
    EXPECT_EQ(travado->_lockedText->text(), "Beat the " + GameCatalog::Gangs().nomes[3] + " to unlock");

    // The grid's buy button buys through the garage; the garage then selects the new car.
    ASSERT_TRUE(engine::ui::UiDriver::Click(
        engine::ui::UiDriver::PathOf(aVenda->BuyCarUIEventTrigger->gameObject())));
    EXPECT_EQ(Chave("histCarro2"), 1);
    Troca();
    EXPECT_EQ(Tela().carroAtual, 2);
}

// The carousel shows on the cars tab even when the tab came before the screen woke; only the tiles in the
// strip hold an active model; a tile shows its car; another tab hides the carousel.
TEST_F(GarageTest, TheCarouselOnTheCarsTabPicksACarAndKeepsModelsOnlyInItsStrip) {
    Jogador(1, 100, 10);
    Save().Save<bool>("carrosUsaveis", true);
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<int32_t>("histCarro3", 1);
    auto& tela = Garagem();
    auto& cars = Cars();
    ASSERT_TRUE(cars.Pronto());
    EXPECT_TRUE(cars._carHolder->gameObject().activeInHierarchy());
    ASSERT_EQ(cars._carSelectionList.size(), 10u);
    // The garage is on car 1, so the first model lies inside the strip and car 10's lies outside
    // it and stays inactive.
    EXPECT_TRUE(cars._carList.front()->gameObject().activeSelf());
    EXPECT_FALSE(cars._carList.back()->gameObject().activeSelf());
    EXPECT_TRUE(cars._carSelectionList[0]->_selectionActiveObject->activeSelf());

    ASSERT_TRUE(Toca("Carrossel/Carros/Carro3/Fundo"));
    Troca();
    EXPECT_EQ(tela.carroAtual, 3);
    EXPECT_EQ(Chave("carroEmUso"), 3);
    // The highlight has to move, not just appear: the tile of the car shown before must lose it.
    EXPECT_TRUE(cars._carSelectionList[2]->_selectionActiveObject->activeSelf());
    EXPECT_FALSE(cars._carSelectionList[0]->_selectionActiveObject->activeSelf());
    EXPECT_TRUE(cars._carSelectionList[2]->_ownedObject->activeSelf());

    ControlaMenu::Instance->Clique(3, false);
    Seconds(0.5);
    EXPECT_FALSE(cars._carHolder->gameObject().activeSelf());
}

}  // namespace
