/*
 * Works the settings panel as a player would: each test opens it from the home screen, taps its
 * controls and checks what reaches the preferences, the labels, the listener's volume and the
 * recorded addresses. Two hooks put in place before each test catch the outward effects: the URL
 * handler collects addresses, and the registered "Menu" scene counts its loads. Stored values are
 * written first and the panel is opened afterwards, so what it shows on opening comes from them.
 * The waits after taps let movements and the delayed reload happen before anything is checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UrlOpener.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Sprite.h"
#include "game/menus/Sensibilidade.h"
#include "game/menus/SetaLingua.h"
#include "tests/game/menus/MenuBarFixture.h"

namespace {

using engine::ui::UiDriver;

constexpr const char* kAbre = "Menu/Paginas/Telas/Corrida/Conteudo/Config/Configuracoes";
// The three prefixes end in a slash so that a child's name can be appended directly; the pages
// themselves are reached as kPainel + "Tela1" or "Tela2".
constexpr const char* kPainel = "Menu/Prompt/Container/Tela/Configuracoes/";
constexpr const char* kTela1 = "Menu/Prompt/Container/Tela/Configuracoes/Tela1/";
constexpr const char* kTela2 = "Menu/Prompt/Container/Tela/Configuracoes/Tela2/";

// Adds to the menu fixture the two recorders and short access to the panel's nodes. AbrePainel has
// to run before anything under the panel is tapped or read.
class ConfiguracoesTest : public MenuBarTest {
  protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        // The handler captures the fixture, so TearDown replaces it with an empty one before the
        // fixture goes away.
        engine::UrlOpener::SetHandler([this](const std::string& url) { abertos_.push_back(url); });
        engine::SceneManager::RegisterScene("Menu", [this] { ++recargas_; });
        // The volume is static state that the sound button changes. It is set to full before and
        // after each test, so that a test stopping at "desligado" does not leave the next one
        // muted.
        engine::AudioListener::setVolume(1.0f);
    }
    void TearDown() override {
        engine::UrlOpener::SetHandler({});
        engine::AudioListener::setVolume(1.0f);
        MenuBarTest::TearDown();
    }
    static engine::Preferences& Prefs() { return engine::Preferences::Instance(); }

    // The menu after its tutorial, with the settings panel open.
    void AbrePainel() {
        Abre(100);
        // A failed ASSERT in this helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(Tap(kAbre));
        Seconds(0.6);
        ASSERT_TRUE(UiDriver::IsShown(std::string(kTela1) + "Som"));
    }
    static std::string Rotulo(const std::string& caminho) { return UiDriver::Text(caminho); }
    // Needs a path that exists, because the result of Find is dereferenced directly.
    static engine::Transform& No(const std::string& caminho) { return UiDriver::Find(caminho)->transform(); }
    static SetaLingua& Lingua() {
        return *UiDriver::Find("Menu/Prompt/Container/Tela/Configuracoes")->GetComponent<SetaLingua>();
    }

    std::vector<std::string> abertos_;
    // Counts runs of the registered "Menu" scene. Abre builds the menu by calling BuildMenuScene
    // itself, so opening it leaves this at 0.
    int recargas_ = 0;
};

// Off -> effects only -> on -> off: what each tap saves, shows and does to the listener. A missing key is
// sound on, as the tutorial's button and the listener read it.
TEST_F(ConfiguracoesTest, TheSoundButtonCyclesOffEffectsOnlyOnAndAMissingKeyIsOn) {
    Prefs().DeleteKey("som");
    AbrePainel();
    const std::string som = std::string(kTela1) + "Som";
    EXPECT_EQ(Rotulo(som + "/Texto"), engine::Localization::Get("ligado"));
    struct Passo {
        int salvo;
        const char* rotulo;
        float volume;
    };
    // The stored value goes 0, 2, 1. Effects only keeps the listener at 1.0 just like on, so the
    // volume cannot tell those two apart; the saved number and the label do.
    for (const Passo& p :
         {Passo{0, "desligado", 0.0f}, Passo{2, "somenteFX", 1.0f}, Passo{1, "ligado", 1.0f}}) {
        ASSERT_TRUE(Tap(som));
        // The fallback -1 belongs to no mode, so a tap that saved nothing cannot pass for a saved
        // 0.
        EXPECT_EQ(Prefs().GetInt("som", -1), p.salvo);
        EXPECT_EQ(Rotulo(som + "/Texto"), engine::Localization::Get(p.rotulo));
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), p.volume);
    }
    // A value no mode has: the button leaves it alone.
    Prefs().SetInt("som", 7);
    ASSERT_TRUE(Tap(som));
    EXPECT_EQ(Prefs().GetInt("som", -1), 7);
}

// The knob stands 100 units a step and stops at both ends; a stored value off the track leaves the knob.
TEST_F(ConfiguracoesTest, SensitivityStopsAtMinusThreeAndThreeWithTheKnobAtTheTracksEnds) {
    Prefs().SetInt("sensibilidade", 2);
    AbrePainel();
    const std::string mais = std::string(kTela1) + "Aumenta", menos = std::string(kTela1) + "Diminui";
    auto& botao = No(std::string(kTela1) + "Trilho/Botao");
    // A stored 2 puts the knob at 2 * 100 = 200.
    EXPECT_FLOAT_EQ(botao.localPosition().x, 200.0f);
    // The first tap goes from 2 to 3; the other two push against the upper end and must change
    // nothing.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Tap(mais));
    EXPECT_EQ(Prefs().GetInt("sensibilidade", 0), 3);
    EXPECT_FLOAT_EQ(botao.localPosition().x, 300.0f);
    EXPECT_EQ(Rotulo(std::string(kTela1) + "Valor"), "3");
    // Six taps take 3 down to -3, and the last two push against the lower end.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Tap(menos));
    EXPECT_EQ(Prefs().GetInt("sensibilidade", 0), -3);
    EXPECT_FLOAT_EQ(botao.localPosition().x, -300.0f);
    EXPECT_EQ(Rotulo(std::string(kTela1) + "Valor"), "-3");
}

// With 9 stored, a tap up leaves it alone, while a tap down takes one step to 8 instead of jumping
// to the track's end at 3.
TEST_F(ConfiguracoesTest, AStoredSensitivityOffTheTrackIsShownButMovesNothing) {
    Prefs().SetInt("sensibilidade", 9);
    AbrePainel();
    auto& botao = No(std::string(kTela1) + "Trilho/Botao");
    EXPECT_FLOAT_EQ(botao.localPosition().x, 0.0f);
    EXPECT_EQ(Rotulo(std::string(kTela1) + "Valor"), "9");
    ASSERT_TRUE(Tap(std::string(kTela1) + "Aumenta"));
    EXPECT_EQ(Prefs().GetInt("sensibilidade", 0), 9);
    ASSERT_TRUE(Tap(std::string(kTela1) + "Diminui"));
    EXPECT_EQ(Prefs().GetInt("sensibilidade", 0), 8);
}

// A language picked and left unconfirmed changes nothing; the panel opens on its first page again.
TEST_F(ConfiguracoesTest, ALanguagePickedButNotConfirmedChangesNothing) {
    Prefs().SetString("lingua", "English");
    AbrePainel();
    ASSERT_TRUE(Tap(std::string(kTela1) + "Idioma"));
    Seconds(0.6);
    // A page at x 0 is in view; one at SetaLingua::kFora is out of it.
    EXPECT_FLOAT_EQ(No(std::string(kPainel) + "Tela2").localPosition().x, 0.0f);
    ASSERT_TRUE(Tap(std::string(kTela2) + "botaoJapones/Botao"));
    auto& lingua = Lingua();
    // Until it is confirmed, the pick lives in linguaTemporaria and the button colours alone.
    // Index 9 is Japanese and index 0 English, which loses its colour although it is still the
    // saved language.
    EXPECT_EQ(lingua.linguaTemporaria, "Japanese");
    EXPECT_EQ(lingua.botoes[9]->color(), lingua.corSelecionado);
    EXPECT_EQ(lingua.botoes[0]->color(), lingua.corNormal);

    ASSERT_TRUE(Tap("Menu/Prompt/Container/Topo/Fechar"));
    // Longer than the quarter second a confirmed reload takes, so a reload started by mistake
    // would already show in recargas_.
    Seconds(1.0);
    EXPECT_EQ(Prefs().GetString("lingua"), "English");
    EXPECT_EQ(engine::Localization::language(), "English");
    EXPECT_EQ(recargas_, 0);
    ASSERT_TRUE(Tap(kAbre));
    Seconds(0.6);
    EXPECT_FLOAT_EQ(No(std::string(kPainel) + "Tela1").localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(No(std::string(kPainel) + "Tela2").localPosition().x, SetaLingua::kFora);
}

// Confirming saves the language, switches the texts and reloads the menu a quarter second later, also when
// the panel is closed in between.
TEST_F(ConfiguracoesTest, AConfirmedLanguageIsSavedAndTheMenuReloadsInIt) {
    Prefs().SetString("lingua", "English");
    AbrePainel();
    ASSERT_TRUE(Tap(std::string(kTela1) + "Idioma"));
    Seconds(0.6);
    ASSERT_TRUE(Tap(std::string(kTela2) + "botaoPortugues/Botao"));
    ASSERT_TRUE(Tap(std::string(kTela2) + "Confirmar"));
    // The save and the text switch are immediate; the reload alone is delayed.
    EXPECT_EQ(Prefs().GetString("lingua"), "Portuguese");
    EXPECT_EQ(engine::Localization::language(), "Portuguese");
    ASSERT_TRUE(Tap("Menu/Prompt/Container/Topo/Fechar"));
    // The first 0.2 s ends before the quarter second is over, the second one after it, at 0.4 s.
    // Together they pin the delay from both sides.
    Seconds(0.2);
    EXPECT_EQ(recargas_, 0);
    Seconds(0.2);
    EXPECT_EQ(recargas_, 1);
}

TEST_F(ConfiguracoesTest, TheStoredLanguageSetsItsFlagAndButtonAndAnUnknownOneNeither) {
    Prefs().SetString("lingua", "Korean");
    AbrePainel();
    auto& lingua = Lingua();
    EXPECT_EQ(lingua.linguaAtual->spriteName(), "LINGUA-COREANO");
    EXPECT_EQ(lingua.botoes[10]->color(), lingua.corSelecionado);
}

TEST_F(ConfiguracoesTest, AnUnknownStoredLanguageLeavesEveryButtonNormalAndNoFlag) {
    Prefs().SetString("lingua", "Klingon");
    AbrePainel();
    auto& lingua = Lingua();
    EXPECT_EQ(lingua.linguaAtual->spriteName(), "bandeira");
    // No button may be coloured as a fallback, English included.
    for (const auto& b : lingua.botoes)
        EXPECT_EQ(b->color(), lingua.corNormal);
    // Picking from there colours only the new one.
    ASSERT_TRUE(Tap(std::string(kTela1) + "Idioma"));
    Seconds(0.6);
    ASSERT_TRUE(Tap(std::string(kTela2) + "botaoHindi/Botao"));
    // Nothing was selected before, so the pick has to work without an earlier button to turn back
    // to normal. Index 18 is Hindi.
    EXPECT_EQ(lingua.botoes[18]->color(), lingua.corSelecionado);
}

// The links open the settings record's addresses through the URL opener; one that is not a web address is
// refused.
TEST_F(ConfiguracoesTest, TheLinksOpenTheRecordsAddressesAndRefuseOthers) {
    {
        // The block closes the stream, so the whole record is on disk before the settings folder
        // points at it.
        std::ofstream f(pasta_ / "LinksSettings.json");
        f << R"({"FacebookUrl": "https://social.test/a", "InstagramUrl": "https://photos.test/b",
                 "PrivacyPolicyUrl": "file:///etc/passwd", "WebsiteUrl": "https://maker.test/"})";
    }
    // The settings folder is global, so the earlier one is kept and put back once the links have
    // been tapped.
    const auto antes = engine::Settings::Folder();
    engine::Settings::SetFolder(pasta_);
    AbrePainel();
    for (const char* b : {"Facebook", "Insta", "Privacidade/Botao", "Site/Botao"})
        ASSERT_TRUE(Tap(std::string(kTela1) + b));
    engine::Settings::SetFolder(antes);
    EXPECT_EQ(abertos_, (std::vector<std::string>{"https://social.test/a", "https://photos.test/b",
                                                  "https://maker.test/"}));
}

TEST_F(ConfiguracoesTest, TheQuitButtonQuitsAndTheVersionLabelNamesTheGame) {
    AbrePainel();
    // The expected label is built from the running version, so a new version needs no change here.
    EXPECT_EQ(Rotulo(std::string(kTela1) + "Versao"), "Brimvale " + engine::Application::version());
    ASSERT_TRUE(Tap(std::string(kTela1) + "Sair"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
