/*
 * Checks the avatar and nickname dialog from the home button through to the save and back to the
 * home screen. Each test sets the saved avatar, the typed name or the tutorial step, opens the
 * dialog, acts in it and compares the save, the check marks and the picture or name shown. A
 * tapped picture is saved while the dialog is still open, whereas the nickname is read from the
 * save after closing. Opening and closing each need a wait before the next step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Localization.h"
#include "engine/ui/Sprite.h"
#include "game/menus/CarregaFoto.h"
#include "game/menus/ControlaEscolhaPersonagem.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using engine::ui::UiDriver;

constexpr const char* kBotao = "Menu/Paginas/Telas/Corrida/Conteudo/Config/Personagens";
// These paths lead into the dialog's instance, so they are of use only after AbreDialogo.
constexpr const char* kDialogo = "Menu/PromptUI/Holder/Prompt-Personagens(Clone)/Container/";

// Opens and closes the dialog and reads the avatar from three places: the home picture, the check
// marks and the save. A test can then compare them with one another.
class PersonagensTest : public MenuBarTest {
  protected:
    // The tutorial lifts the button above its overlay at step 52.
    void AbreDialogo(const char* botao = kBotao) {
        ASSERT_TRUE(Tap(botao));
        Seconds(1.0);
        ASSERT_TRUE(UiDriver::IsShown(std::string(kDialogo) + "Fechar"));
    }
    void Fecha() {
        ASSERT_TRUE(Tap(std::string(kDialogo) + "Fechar"));
        Seconds(1.0);
    }
    static std::string FotoDoInicio() {
        return UiDriver::Find(std::string(kBotao) + "/Foto")
            ->GetComponent<engine::ui::Sprite>()
            ->spriteName();
    }
    // Looks at every picture and returns all the numbers marked, so comparing with a list of one
    // also proves that no other mark was left on.
    static std::vector<int> Marcados() {
        std::vector<int> out;
        for (int n = 1; n <= ControlaEscolhaPersonagem::kPersonagens; ++n)
            if (UiDriver::IsShown(std::string(kDialogo) + "Personagens/Personagem" + std::to_string(n) +
                                  "/Check"))
                out.push_back(n);
        return out;
    }
    int Salvo() { return Save().Load<int32_t>("personagem", -1); }
};

// A player without an avatar (the default 100, or a number no picture has) gets one drawn at once, and the
// home shows it.
TEST_F(PersonagensTest, WithoutAValidAvatarOpeningTheDialogDrawsOneAndTheHomeShowsIt) {
    Abre(100);
    // 100 is the default, 0 and 46 lie just outside the valid 1 to 45, and -7 is negative.
    for (const int salvo : {100, 0, 46, -7}) {
        SCOPED_TRACE(salvo);
        Save().Save<int32_t>("personagem", salvo);
        // The home picture still shows the avatar drawn in the previous round; Atualiza makes it
        // follow the value just saved.
        CarregaFoto::Instance->Atualiza();
        EXPECT_EQ(FotoDoInicio(), "PERSONAGEM-100");
        AbreDialogo();
        const int n = Salvo();
        // Which avatar is drawn is not fixed, so the range is checked and the home picture and the
        // mark are then compared with the saved number.
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 45);
        EXPECT_EQ(FotoDoInicio(), "PERSONAGEM-" + std::to_string(n));
        EXPECT_EQ(Marcados(), std::vector<int>{n});
        Fecha();
    }
}

TEST_F(PersonagensTest, ATappedPictureIsSavedMarkedAndShownAtHome) {
    Save().Save<int32_t>("personagem", 3);
    Abre(100);
    EXPECT_EQ(FotoDoInicio(), "PERSONAGEM-3");
    AbreDialogo();
    EXPECT_EQ(Marcados(), std::vector<int>{3});
    ASSERT_TRUE(Tap(std::string(kDialogo) + "Personagens/Personagem44/Foto"));
    Seconds(0.5);
    EXPECT_EQ(Salvo(), 44);
    EXPECT_EQ(Marcados(), std::vector<int>{44});
    EXPECT_EQ(FotoDoInicio(), "PERSONAGEM-44");
    EXPECT_EQ(
        UiDriver::Find(std::string(kDialogo) + "Foto")->GetComponent<engine::ui::Sprite>()->spriteName(),
        "PERSONAGEM-44");
}

// What the name field holds when the dialog closes, and what is saved and shown at home. Names reach the
// ranking, so they are capped, lose control characters and are shown as plain text.
TEST_F(PersonagensTest, TheNicknameOnCloseIsCleanedAndAnInvalidOneBecomesACharactersName) {
    struct Caso {
        std::string digitado, salvo;  // an empty `salvo`: a character's name
    };
    // The cap is 16 characters: "Turbo Thunder Racer 3000" ends after "Ra". One letter, nothing
    // and the "voce" text count as no name. Accented letters survive, and square-bracket tags are
    // kept as typed.
    const std::vector<Caso> casos = {
        {"Ace", "Ace"},
        {"  Max  ", "Max"},
        {"A", ""},
        {"", ""},
        {engine::Localization::Get("voce"), ""},
        {"Zoë Ñandú", "Zoë Ñandú"},
        {"Turbo Thunder Racer 3000", "Turbo Thunder Ra"},
        {"[b]Boss[/b]", "[b]Boss[/b]"},
    };
    Abre(100);
    auto* dialogoNome = "Menu/PromptUI/Holder/Prompt-Personagens(Clone)/Container/Input/Nome";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        AbreDialogo();
        auto* campo = UiDriver::Find(dialogoNome)->GetComponent<engine::ui::InputField>();
        campo->setValue(c.digitado);
        // Copied, because the dialog that owns the list is closed before the names are compared.
        const std::vector<std::string> nomes =
            UiDriver::Find("Menu/PromptUI/Holder/Prompt-Personagens(Clone)")
                ->GetComponent<ControlaEscolhaPersonagem>()
                ->nomesPersonagens;
        ASSERT_EQ(nomes.size(), 45u);
        Fecha();
        const std::string salvo = Save().Load<std::string>("nome", "");
        // The replacement is not fixed, so belonging to the dialog's list of 45 names is enough.
        if (c.salvo.empty()) {
            EXPECT_NE(std::find(nomes.begin(), nomes.end(), salvo), nomes.end()) << salvo;
        } else {
            EXPECT_EQ(salvo, c.salvo);
        }
        // The label's text equals the save, brackets included: "[b]Boss[/b]" is not stripped on
        // its way to the home screen.
        EXPECT_EQ(UiDriver::Text(std::string(kBotao) + "/Nome"), salvo);
    }
}

// Calls the cleaning step directly. Tab, 0x01, newline and 0x7F are removed without a space in
// their place, so the letters around them join up: "Be", "n" and "ny" give "Benny".
TEST_F(PersonagensTest, ControlCharactersNeverReachTheSave) {
    EXPECT_EQ(ControlaEscolhaPersonagem::LimpaNome("Be\tn\x01ny\n"), "Benny");
    EXPECT_EQ(ControlaEscolhaPersonagem::LimpaNome(std::string("Ka\x7F") + "te"), "Kate");
}

// Step 52 of the tutorial: the dialog opens with the name field focused and its close saves step 60 with
// the nickname.
TEST_F(PersonagensTest, ClosingAtTutorialStep52SavesStep60WithTheNickname) {
    Abre(51);
    // Step 51 moves on to 52 by itself within this wait.
    Seconds(1.5);
    ASSERT_EQ(tutorial_->tutorial, 52);
    AbreDialogo("Menu/Tutorial/Pai/Personagens");
    EXPECT_FALSE(UiDriver::IsShown(std::string(kDialogo) + "Texto/Explica"));
    auto* campo =
        UiDriver::Find(std::string(kDialogo) + "Input/Nome")->GetComponent<engine::ui::InputField>();
    EXPECT_TRUE(campo->isSelected());
    campo->setValue("Nova");
    Fecha();
    // The step is checked in the running tutorial and in the save, since both have to move to 60.
    EXPECT_EQ(tutorial_->tutorial, 60);
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 60);
    EXPECT_EQ(Save().Load<std::string>("nome", ""), "Nova");
}

}  // namespace
