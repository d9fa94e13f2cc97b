/*
 * Checks the garage's car models at three depths: single models set by hand, models dressed from
 * saved levels and colours, and the running menu driven by touches. Per-car values are saved under
 * keys that end in the car's id, such as histArmadura3, while corAtual holds a single colour for
 * the run. Tests that make models directly register the templates before asking the catalog for
 * one, and the menu tests let time pass before they check a repainted model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/CarregaCarro.h"
#include "game/garage/CorAtual.h"
#include "game/garage/Cores.h"
#include "game/garage/GiraCarro.h"
#include "game/garage/SetaCarroMiniatura.h"
#include "tests/game/garage/GarageFixture.h"

namespace {

int Visiveis(const std::vector<engine::Ref<engine::GameObject>>& partes) {
    int n = 0;
    for (const auto& p : partes)
        n += p->activeSelf() ? 1 : 0;
    return n;
}

// Keeps positions, unlike Visiveis, so a wrong variant fails even when the number of visible parts
// is right.
std::vector<bool> Quais(const std::vector<engine::Ref<engine::GameObject>>& partes) {
    std::vector<bool> v;
    for (const auto& p : partes)
        v.push_back(p->activeSelf());
    return v;
}

class CarPreviewTest : public GarageTest {
  protected:
    // Gives a new copy with its own material on each call. Registration comes before the catalog
    // makes the copy and runs again every time, so it has to tolerate repetition.
    CarroMiniatura& Modelo(int id) {
        game::garage::RegistraModelos();
        auto* go = GameCatalog::Cars().GetCarWithID(id)->InstantiatePreviewCar(&Object("Pai").transform());
        return *go->GetComponent<CarroMiniatura>();
    }
};

TEST_F(CarPreviewTest, ThePreviewTemplateCarriesItsParts) {
    auto& m = Modelo(4);
    EXPECT_EQ(m.qualCarro(), 4);
    EXPECT_EQ(m.armaFrente.size(), 3u);
    EXPECT_EQ(m.armaLados.size(), 6u);
    EXPECT_EQ(m.armadura.size(), 10u);
    EXPECT_TRUE(m.material);
    EXPECT_EQ(m.texturaCarro.size(), 2u);
    EXPECT_TRUE(m.Sombra);
    // Each copy paints alone.
    auto& outro = Modelo(4);
    EXPECT_NE(m.material.get(), outro.material.get());
}

TEST_F(CarPreviewTest, PartsShownPerLevel) {
    auto& m = Modelo(1);
    struct Frente {
        int nivel;
        std::vector<bool> variantes;
    };
    // Each level's variant comes on and hides the smaller ones; level 1 after a bigger one keeps it (as the
    // screen always draws from a fresh model).
    for (const auto& c : std::vector<Frente>{
             {1, {true, false, false}}, {4, {false, true, false}}, {5, {false, false, true}}}) {
        SCOPED_TRACE(c.nivel);
        m.ModArmaFrontal(c.nivel);
        EXPECT_EQ(Quais(m.armaFrente), c.variantes);
    }
    struct Conta {
        int nivel, lados, placas;
    };
    // Armour shows one plate per level up to 10. The side weapons show one part for every two
    // levels, rounded up: 9 gives 5 and 10 gives 6.
    for (const auto& c : std::vector<Conta>{{0, 0, 0}, {1, 1, 1}, {9, 5, 9}, {10, 6, 10}}) {
        SCOPED_TRACE(c.nivel);
        m.ModArmaLateral(c.nivel);
        m.ModArmadura(c.nivel);
        EXPECT_EQ(Visiveis(m.armaLados), c.lados);
        EXPECT_EQ(Visiveis(m.armadura), c.placas);
    }
    m.ModEspecial(0);
    EXPECT_FALSE(m.armaEspecial->activeSelf());
    EXPECT_EQ(m.material->mainTexture(), m.texturaCarro[0]);
    m.ModEspecial(2);
    EXPECT_TRUE(m.armaEspecial->activeSelf());
    EXPECT_EQ(m.material->mainTexture(), m.texturaCarro[1]);
}

TEST_F(CarPreviewTest, SavedLevelsAndColourAreDrawnUnlessTheCarKeepsItsPaint) {
    MenuRetornoTest::Jogador(100, 1);
    const engine::Color rosa(0.95f, 0.3f, 0.65f, 1.0f);
    for (int id : {3, 10}) {
        const std::string k = std::to_string(id);
        Save().Save<int32_t>("histArma" + k, 6);
        Save().Save<int32_t>("histLateral" + k, 3);
        Save().Save<int32_t>("histArmadura" + k, 4);
        Save().Save<int32_t>("histEspecial" + k, 0);
        Save().Save("histCor" + k, rosa);
    }
    auto& pintavel = Modelo(3);
    pintavel.Seta(true, false);
    // Front level 6 uses the same third variant as level 5, side level 3 gives two parts (3 / 2
    // rounded up) and armour level 4 gives four plates.
    EXPECT_EQ(Quais(pintavel.armaFrente), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Visiveis(pintavel.armaLados), 2);
    EXPECT_EQ(Visiveis(pintavel.armadura), 4);
    EXPECT_TRUE(pintavel.asas->activeSelf());
    EXPECT_EQ(pintavel.material->color(), rosa);
    auto& fixo = Modelo(10);  // its record keeps the template's paint
    const engine::Color antes = fixo.material->color();
    fixo.Seta(false, false);
    EXPECT_EQ(fixo.material->color(), antes);
    // This model was just dressed from a save with armour 4, so SetaZerado has to take parts off
    // again, not merely skip loading them.
    fixo.SetaZerado();
    EXPECT_EQ(Visiveis(fixo.armadura), 0);
    EXPECT_FALSE(fixo.armaEspecial->activeSelf());
}

TEST_F(CarPreviewTest, AtTheFirstTutorialStepTheMenuShowsTheLastCarFittedOutInOrange) {
    MenuRetornoTest::Jogador(0, 1);
    game::garage::RegistraModelos();
    auto& mini = Object("Mini").AddComponent<SetaCarroMiniatura>();
    Frame();
    auto* m = mini.setagem.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->qualCarro(), GameCatalog::Cars().GetLastCar()->CarID);
    // The test itself saves no levels for this car, so 10, 4 and 8 are the tutorial display's own
    // values.
    EXPECT_EQ(m->armad, 10);
    EXPECT_EQ(m->arma, 4);
    EXPECT_EQ(m->lateral, 8);
    EXPECT_TRUE(m->armaEspecial->activeSelf());
    EXPECT_EQ(m->gameObject().transform().localScale().x, 90.0f);
    EXPECT_EQ(m->gameObject().layer(), engine::LayerMask::NameToLayer("UI"));
    // The last car keeps its own paint; orange needs a car that may be painted.
    EXPECT_EQ(m->material->color(), GameCatalog::Cars().GetLastCar()->DefaultColor);
    auto& pintavel = Modelo(2);
    pintavel.Seta(false, true);
    EXPECT_EQ(pintavel.material->color(), CarroMiniatura::kLaranja);
}

TEST_F(CarPreviewTest, TheSpinDiesAwayAfterTheFingerLifts) {
    auto& go = Object("Carro");
    auto& gira = go.AddComponent<GiraCarro>();
    gira.container = &go.transform();
    gira.giro = 10.0f;
    // The two limits pin the decay closely. At 0.95 per frame, 10 falls to about 0.51 after 58
    // frames and 0.485 after 59, so a slightly different factor or an extra step per frame fails
    // here. The gira flag is still true at that point.
    for (int i = 0; i < 58; ++i)
        Frame();
    EXPECT_GE(gira.giro, 0.5f);
    Frame();
    EXPECT_LT(gira.giro, 0.5f);
    EXPECT_TRUE(gira.gira);
}

TEST_F(CarPreviewTest, AColourChosenSurvivesARestart) {
    Jogador(1, 100, 10);
    auto& tela = Garagem();
    auto* corAtual = CorAtual::Instance.get();
    ASSERT_NE(corAtual, nullptr);
    ASSERT_TRUE(Toca("Cor/CorAtual"));
    EXPECT_TRUE(corAtual->aberto);
    Seconds(0.3);
    ASSERT_TRUE(Toca("Cor/Cores/Cor6"));
    EXPECT_FALSE(corAtual->aberto);
    const engine::Color amarelo(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    // The game's variable and the button change at once; the model's material is checked only
    // after another 0.6 s.
    EXPECT_EQ(VariaveisDeJogo::Instance->cor, amarelo);
    EXPECT_EQ(corAtual->cor()->color(), amarelo);
    Seconds(0.6);
    EXPECT_EQ(tela.carrega->setagem->material->color(), amarelo);
    // Changing the car closes an open palette.
    corAtual->AbreCores();
    tela.ChangeCar(2);
    EXPECT_FALSE(corAtual->aberto);
    Troca();

    Frame();  // the save's queued write
    // After the reset, the values below have to come from the written save. Looking at car 2 in
    // between has not replaced corAtual, and histCor1 belongs to car 1.
    SaveGame::ResetForTests();
    EXPECT_EQ(Save().Load("corAtual", engine::Color()), amarelo);
    EXPECT_EQ(Save().Load("histCor1", engine::Color()), amarelo);
    auto& m = Modelo(1);
    m.Seta(false, false);
    EXPECT_EQ(m.material->color(), amarelo);
}

// A menu launched alone over a fresh folder brings the game's variables and their new save; the first car
// then has one colour: the run's "corAtual", the garage's "histCor1" and the swatch.
TEST_F(CarPreviewTest, AMenuStartedAloneOnANewSaveGivesTheFirstCarOneColour) {
    // The point is that start-up creates the variables, so none may exist yet; they must be there
    // once the menu scene is built.
    ASSERT_FALSE(VariaveisDeJogo::Instance);
    game::RegisterMenuScenes();
    game::PrepareMenu();
    game::BuildMenuScene();
    ASSERT_TRUE(VariaveisDeJogo::Instance);
    Seconds(0.5);
    // The cars tab (the new save's tutorial overlay takes no finger).
    ControlaMenu::Instance->Clique(1, false);
    Seconds(1.5);
    ASSERT_TRUE(Save().KeyExists("carrosUsaveis"));
    const engine::Color cor = Save().Load("corAtual", engine::Color());
    // Comparing with a fixed blue first keeps the equalities below from passing on a shared
    // fallback colour.
    EXPECT_EQ(cor, engine::Color(0.0f, 0.678f, 1.0f, 1.0f));
    EXPECT_EQ(Save().Load("histCor1", engine::Color()), cor);
    EXPECT_EQ(VariaveisDeJogo::Instance->cor, cor);
    ASSERT_TRUE(CorAtual::Instance);
    EXPECT_EQ(CorAtual::Instance->cor()->color(), cor);
}

// The home's miniature is the car in use: it follows the garage's change and is repainted with the palette.
TEST_F(CarPreviewTest, TheHomeShowsTheCarInUseAndFollowsTheGarage) {
    Jogador(1, 100, 10);
    // The save is filled before Garagem() builds the screens. Armour level 4 on car 3 is what the
    // miniature must show after the change.
    Save().Save<bool>("carrosUsaveis", true);
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<int32_t>("histCarro3", 1);
    Save().Save<int32_t>("histArmadura3", 4);
    auto& tela = Garagem();
    auto* go =
        engine::ui::UiDriver::Find("Menu/Paginas/Telas/Corrida/Conteudo/CarroEmUso/Inclinacao/Giro/Carro");
    ASSERT_NE(go, nullptr);
    auto& mini = *go->GetComponent<SetaCarroMiniatura>();
    ASSERT_TRUE(mini.setagem);
    EXPECT_EQ(mini.setagem->qualCarro(), 1);
    tela.ChangeCar(3);
    Troca();
    // The model is read through setagem again, not from a kept pointer, since it now stands for
    // car 3 instead of car 1.
    ASSERT_TRUE(mini.setagem);
    EXPECT_EQ(mini.setagem->qualCarro(), 3);
    EXPECT_EQ(Visiveis(mini.setagem->armadura), 4);
    ASSERT_TRUE(Toca("Cor/CorAtual"));
    Seconds(0.3);
    ASSERT_TRUE(Toca("Cor/Cores/Cor7"));  // teal, not car 3's own yellow
    Seconds(0.6);
    EXPECT_EQ(mini.setagem->material->color(), VariaveisDeJogo::Instance->cor);
    // Backs up the check above: if the variable held car 3's own paint, equality alone would not
    // prove a repaint.
    EXPECT_NE(mini.setagem->material->color(), GameCatalog::Cars().GetCarWithID(3)->DefaultColor);
}

}  // namespace
