// The developer panels exist only in developer builds.
#if BRIMVALE_DEVELOPER_BUILD

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/ui/developer/CorTemp.h"
#include "game/ui/developer/ResetTemp.h"
#include "game/ui/developer/SetarEventoTEMP.h"
#include "game/ui/developer/SetarTEMP.h"

namespace {

// Runs the panels against a seeded save folder and records scene loads by name, so tests can check
// both the saved values and where the panel leads.
class DeveloperPanelsTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        for (const char* scene : {"Menu", "Inicializacao"}) {
            // The registered scene builds nothing and only logs its name, so loads_ shows which
            // scenes were loaded and in what order.
            engine::SceneManager::RegisterScene(scene, [this, scene] { loads_.emplace_back(scene); });
        }
        auto& save = SaveGame::Instance();
        // Expected results are worked out from these values, so changing one changes the sums in
        // the tests below.
        save.Save("faseAtual", 4);
        save.Save("carroEmUso", 3);
        save.Save("ouro", 100);
        save.Save("gemas", 10);
        save.Save("droneCells", 2);
        save.Save("tickets", 5);
    }
    void TearDown() override {
        // These hooks are static and hold lambdas that refer to a test's local variables, so they
        // must be cleared before the next test runs.
        SetarTEMP::recarregaFase = nullptr;
        SetarEventoTEMP::testeDoEvento = nullptr;
        SaveFolderTest::TearDown();
    }

    engine::Ref<engine::ui::InputField> Field(const std::string& name) {
        auto& go = engine::GameObject::Create(name);
        go.AddComponent<engine::ui::Label>();
        return &go.AddComponent<engine::ui::InputField>();
    }
    SetarTEMP& Panel() {
        // The object starts inactive so that all five fields are connected before the panel
        // becomes active.
        auto& go = engine::GameObject::Create("SetarTEMP", false);
        auto& panel = go.AddComponent<SetarTEMP>();
        panel.faseInp = Field("fase");
        panel.carroInp = Field("carro");
        panel.ouroInp = Field("ouro");
        panel.gemasInp = Field("gemas");
        panel.dronesInp = Field("drones");
        go.SetActive(true);
        return panel;
    }
    // The fallback of -999 matches no seeded or expected value, so a missing key fails the
    // comparison instead of passing by chance.
    static int Saved(const char* key) { return SaveGame::Instance().Load<int>(key, -999); }

    std::vector<std::string> loads_;
};

}  // namespace

TEST_F(DeveloperPanelsTest, PanelShowsTheSavedStageAndCar) {
    auto& panel = Panel();
    Frame();
    EXPECT_EQ(panel.faseInp->value(), "4");
    EXPECT_EQ(panel.carroInp->value(), "3");
    // Stage and car show the saved values, but gold and drones start at 0 although 100 and 2 are
    // saved, because these fields hold amounts to add.
    EXPECT_EQ(panel.ouroInp->value(), "0");
    EXPECT_EQ(panel.dronesInp->value(), "0");
}

TEST_F(DeveloperPanelsTest, SetarClampsAndAddsThenReloadsTheMenu) {
    auto& panel = Panel();
    Frame();
    int reloads = 0;
    SetarTEMP::recarregaFase = [&] { ++reloads; };
    // Stage 45 is limited to 30 and car 12 to 10. The rest are added to the save: 100 - 500 =
    // -400, 10 + 7 = 17 and 2 + 1 = 3.
    panel.faseInp->setValue("45");
    panel.carroInp->setValue("12");
    panel.ouroInp->setValue("-500");
    panel.gemasInp->setValue("7");
    panel.dronesInp->setValue("1");
    panel.Setar();
    EXPECT_EQ(Saved("faseAtual"), 30);
    EXPECT_EQ(Saved("carroEmUso"), 10);
    EXPECT_EQ(Saved("ouro"), -400);  // no lower bound
    EXPECT_EQ(Saved("gemas"), 17);
    EXPECT_EQ(Saved("droneCells"), 3);
    // The reload hook has run by the time Setar returns, while the scene load is checked only
    // after another frame.
    EXPECT_EQ(reloads, 1);
    Frame();
    EXPECT_EQ(loads_, std::vector<std::string>{"Menu"});
}

TEST_F(DeveloperPanelsTest, BadFieldStopsAndKeepsTheEarlierSaves) {
    auto& panel = Panel();
    Frame();
    panel.faseInp->setValue("0");  // below the first stage: the first stage
    panel.carroInp->setValue("2");
    panel.ouroInp->setValue("50");
    // Fields are handled in order and each is saved before the next is read. The empty gems text
    // ends the run after stage, car and gold (100 + 50 = 150), so the drones keep their 2 despite
    // the valid 9, and no scene is loaded.
    panel.gemasInp->setValue("");
    panel.dronesInp->setValue("9");
    panel.Setar();
    EXPECT_EQ(Saved("faseAtual"), 1);
    EXPECT_EQ(Saved("carroEmUso"), 2);
    EXPECT_EQ(Saved("ouro"), 150);
    EXPECT_EQ(Saved("gemas"), 10);
    EXPECT_EQ(Saved("droneCells"), 2);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "SETARTEMP: gemas COM PROBLEMA"));
    Frame();
    EXPECT_TRUE(loads_.empty());
}

TEST_F(DeveloperPanelsTest, EventPanelRunsTheDayAndAddsTickets) {
    std::vector<int> days;
    SetarEventoTEMP::testeDoEvento = [&](int day) { days.push_back(day); };
    auto& panel = engine::GameObject::Create("Evento").AddComponent<SetarEventoTEMP>();
    panel.diaInp = Field("dia");
    panel.ticketsInp = Field("tickets");
    panel.diaInp->setValue("12");
    panel.ticketsInp->setValue("3");
    panel.Seta();
    // The rejected day also stops the tickets from being added: the total is 5 + 3 = 8, not 11.
    panel.diaInp->setValue("40");  // no such day: nothing happens
    panel.Seta();
    EXPECT_EQ(days, std::vector<int>{12});
    EXPECT_EQ(Saved("tickets"), 8);
}

TEST_F(DeveloperPanelsTest, ResetWipesTheSaveOnceAndBootsAgain) {
    auto& variables = engine::GameObject::Create("VariaveisDeJogo", false);
    auto& vars = variables.AddComponent<VariaveisDeJogo>();
    // The object stays inactive and the test sets Instance itself, so that MudaCor has somewhere
    // to write the colour.
    VariaveisDeJogo::Instance = &vars;
    auto& colour = engine::GameObject::Create("Cor").AddComponent<CorTemp>();
    colour.cor = {0.1f, 0.2f, 0.3f, 1.0f};
    colour.MudaCor();
    EXPECT_FLOAT_EQ(vars.cor.g, 0.2f);

    auto& button = engine::GameObject::Create("Reset");
    auto& area = button.AddComponent<engine::ui::TapArea>();
    auto& reset = button.AddComponent<ResetTemp>();
    reset.Reseta();
    SaveGame::Instance().Save("ouro", 77);  // written after the wipe: a second press must not wipe it
    reset.Reseta();
    // The first press switches the tap area off. The code call above bypasses that, so the
    // surviving 77 shows that ResetTemp itself ignores a second press.
    EXPECT_FALSE(area.enabled());
    EXPECT_EQ(Saved("ouro"), 77);
    EXPECT_FALSE(SaveGame::Instance().KeyExists("faseAtual"));
    // The reset works in stages: after half a second VariaveisDeJogo is gone but no scene has
    // loaded, and the load appears only after more than a second in total.
    Frame(0.5);
    EXPECT_FALSE(VariaveisDeJogo::Instance);
    EXPECT_TRUE(loads_.empty());
    Frame(0.6);
    Frame();
    EXPECT_EQ(loads_, std::vector<std::string>{"Inicializacao"});
}

#endif  // BRIMVALE_DEVELOPER_BUILD
