/*
 * Checks how text gets from its source to the spans and characters a label shows. Text set as
 * plain stays literal, while game text, an input field's default text and localized strings have
 * their markup read. The input field tests cover filtering by InputField::Clean and then the path
 * from typed keys through the value to a child label. The localization tests write small language
 * files to a temporary folder and switch between them while labels are active and inactive.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

class TextTest : public UiTest {
  protected:
    Label& AddLabel(const std::string& name, Transform* parent = nullptr) {
        return Object(name, parent).AddComponent<Label>();
    }
};

TEST_F(TextTest, OutsideTextIsNeverReadAsMarkup) {
    auto& name = AddLabel("NomeJogador");
    // Read as markup this would lose its tags, and the doubled bracket would shrink to one, giving
    // "Admin x[y]".
    const std::string fromServer = "[ff0000]Admin[-] [b]x[[y]";
    name.setPlainText(fromServer);
    EXPECT_EQ(name.processedText(), fromServer);
    EXPECT_TRUE(name.isPlainText());
    ASSERT_EQ(name.spans().size(), 1u);
    EXPECT_EQ(name.spans()[0].color, Color::white);
    EXPECT_FALSE(name.spans()[0].bold);

    // Still literal with markup off, and again when it is switched back on.
    name.setSupportMarkup(false);
    EXPECT_EQ(name.processedText(), fromServer);
    name.setSupportMarkup(true);
    EXPECT_EQ(name.processedText(), fromServer);

    // The same text set as a game text is styled.
    name.setText(fromServer);
    EXPECT_EQ(name.processedText(), "Admin x[y]");
    EXPECT_FALSE(name.isPlainText());
}

TEST_F(TextTest, GameTextMarkup) {
    auto& label = AddLabel("Titulo");
    // Three spans result: "Fogo" in red at 0 to 4, " e " back in white, and "gelo" in bold.
    // Offsets count the shown text, not the tags.
    label.setText("[ff0000]Fogo[-] e [b]gelo[/b]");
    EXPECT_EQ(label.processedText(), "Fogo e gelo");
    ASSERT_EQ(label.spans().size(), 3u);
    EXPECT_EQ(label.spans()[0].color, Color::red);
    EXPECT_EQ(
        label.processedText().substr(label.spans()[0].begin, label.spans()[0].end - label.spans()[0].begin),
        "Fogo");
    EXPECT_EQ(label.spans()[1].color, Color::white);
    EXPECT_TRUE(label.spans()[2].bold);

    struct Case {
        const char* in;
        const char* shown;
    };
    // A tag is dropped only if it is well formed. Six or eight hex digits make a colour, so five
    // digits, the letters zz or a missing bracket stay visible. Closing tags with nothing open
    // vanish without effect, and "[[" shows a single bracket.
    for (const Case& c :
         {Case{"[[b]", "[b]"}, Case{"[zz]ok", "[zz]ok"}, Case{"[-]ok", "ok"}, Case{"[12345]ok", "[12345]ok"},
          Case{"[ff0000ok", "[ff0000ok"}, Case{"[00ff0080]meio[-]", "meio"}, Case{"a[/i]b", "ab"}}) {
        label.setText(c.in);
        EXPECT_EQ(label.processedText(), c.shown) << c.in;
        // One style throughout: nothing is left of the three spans before.
        EXPECT_EQ(label.spans().size(), 1u) << c.in;
    }
    label.setSupportMarkup(false);
    label.setText("[b]cru[/b]");
    EXPECT_EQ(label.processedText(), "[b]cru[/b]");
}

TEST_F(TextTest, ResizeFreelyFollowsTheText) {
    auto& label = AddLabel("Contador");
    label.setFontSize(40);
    label.setOverflow(Overflow::ResizeFreely);
    label.setText("[b]12345[/b]\n1");
    // At font size 40 each character is 20 wide, so the longer line of five gives 100. The tags
    // add no width, and the two lines give a height of 80.
    EXPECT_FLOAT_EQ(label.width(), 5 * 20.0f);
    EXPECT_FLOAT_EQ(label.height(), 2 * 40.0f);
}

TEST_F(TextTest, InputFieldKeepsOnlyWhatItsValidationAllows) {
    struct Case {
        Validation validation;
        int limit;
        std::string typed;
        std::string value;
    };
    // A limit of 0 means no limit, and a limit of 3 counts characters, so three two-byte letters
    // keep all six bytes. Integer accepts a minus sign only in front: "-12a3-4" loses the second
    // one. The literal is split after \x01 because a following c would be read as part of the hex
    // escape.
    const Case cases[] = {
        {Validation::Integer, 0, "-12a3-4", "-1234"},
        {Validation::Alphanumeric, 0, "ab_c 1\xc3\xa9", "abc1"},
        {Validation::Username, 0, "Z\xc3\xa9_Car los!", "Z_Carlos"},
        {Validation::None, 0,
         "a\nb\x01"
         "c\x7f",
         "abc"},
        {Validation::None, 3, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9"},
        {Validation::None, 0,
         "ok\xff\xc3"
         "x\xe0\x80\x80",
         "okx"},  // broken and overlong UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(InputField::Clean({}, c.typed, c.validation, c.limit), c.value);
    }
}

TEST_F(TextTest, InputFieldShowsPlainTextAndSubmits) {
    auto& go = AddSprite("Nome", 0, 0, 400, 80).gameObject();
    auto& field = go.AddComponent<InputField>();
    auto& label = AddLabel("Texto", &go.transform());
    // "[b]Z" and the accented letter make five characters, well inside the limit, so nothing typed
    // below is cut.
    field.characterLimit = 12;
    field.setDefaultText("[888888]Seu nome[-]");
    int changes = 0, submits = 0;
    field.onChange.Add([&] { ++changes; });
    field.onSubmit.Add([&] {
        ++submits;
        // The field being submitted must be reachable through current() while its callback runs.
        EXPECT_EQ(InputField::current(), &field);
    });
    Frame();
    EXPECT_EQ(label.processedText(), "Seu nome");

    ASSERT_TRUE(UiDriver::Click("Root/Nome"));  // selects it
    EXPECT_TRUE(field.isSelected());
    EXPECT_TRUE(UiDriver::Type("Root/Nome", "[b]Z\xc3\xa9"));
    EXPECT_EQ(UiDriver::Text("Root/Nome"), "[b]Z\xc3\xa9");
    EXPECT_EQ(label.processedText(), "[b]Z\xc3\xa9");

    Input::InjectKey(KeyCode::Backspace, true);
    Frame();
    EXPECT_EQ(field.value(), "[b]Z");  // the whole two-byte character went
    // Backspace is released before Return goes down, so the next frame handles the submit without
    // deleting another character.
    Input::InjectKey(KeyCode::Backspace, false);
    Input::InjectKey(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(submits, 1);
    // The typed text counts as one change and the backspace as the second; submitting adds none.
    EXPECT_EQ(changes, 2);
}

class LocalizeTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-ui-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // pattern then holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Localization::SetFolder(dir_);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir_ / "English.json") << R"({"menu.jogar": "Play"})";
        std::ofstream(dir_ / "Portuguese.json") << R"({"menu.jogar": "[b]Jogar[/b]"})";
    }
    void TearDown() override {
        // With an error code, remove_all reports failure without throwing, so the base TearDown
        // still runs.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        TextTest::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_F(LocalizeTest, LabelFollowsTheLanguage) {
    auto& label = AddLabel("Jogar");
    auto& localize = label.gameObject().AddComponent<Localize>();
    localize.setKey("menu.jogar");
    // Setting the key fills the label at once, with no frame in between. English is in use
    // although no language was chosen.
    EXPECT_EQ(label.processedText(), "Play");
    Frame();
    ASSERT_TRUE(Localization::SetLanguage("Portuguese"));
    Frame();
    EXPECT_EQ(label.processedText(), "Jogar");  // a game text: its markup is read

    // Inactive labels catch up when they come back.
    label.gameObject().SetActive(false);
    Localization::SetLanguage("English");
    Frame();
    // The inactive label still shows the Portuguese text a frame after the switch to English.
    EXPECT_EQ(label.processedText(), "Jogar");
    label.gameObject().SetActive(true);
    // Activation itself refreshes the text; no Frame is needed first.
    EXPECT_EQ(label.processedText(), "Play");
    Localization::SetLanguage("Portuguese");  // and keep following it
    Frame();
    EXPECT_EQ(label.processedText(), "Jogar");
}

}  // namespace
