/*
 * Checks the components that adapt labels, canvas text, fonts and outlines to the chosen language.
 * A test picks the language, builds a label or object, adds the component and runs frames until
 * its delayed work is done, then compares the result. The language and the font references are
 * reached through static calls, so a test sets the language before the component acts and the
 * fixture clears the font references around each test. Expected Arabic text comes from the same
 * shaper the components use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/ui/Arabe.h"
#include "game/ui/ArabeCorretor.h"
#include "game/ui/ContornoFonte.h"
#include "game/ui/Coreano.h"
#include "game/ui/CustomText.h"
#include "game/ui/FonteDeReferencia.h"
#include "game/ui/FonteNome.h"
#include "game/ui/Fontes.h"
#include "game/ui/ModelagemDeTexto.h"
#include "game/ui/RemoveCoreano.h"

using engine::ui::Label;
using engine::ui::Pivot;

namespace {

// "سلام", "شكرا" and "مرحبا" in logical order, and as the screen shows them.
const std::string kSalam = "\u0633\u0644\u0627\u0645";
const std::string kShukran = "\u0634\u0643\u0631\u0627";
const std::string kMarhaba = "\u0645\u0631\u062D\u0628\u0627";

class ScriptFixesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The references are cleared before and after, so that no test resolves a font name left
        // by another one.
        FonteDeReferencia::Limpa();
    }
    void TearDown() override {
        FonteDeReferencia::Limpa();
        EngineTest::TearDown();
    }
    // A failed ASSERT returns from this helper alone: the test is marked as failed, but its body
    // goes on in the old language.
    static void Idioma(std::string_view name) { ASSERT_TRUE(engine::Localization::SetLanguage(name)); }

    Label& MakeLabel(const std::string& text, Pivot pivot = Pivot::Left, bool active = true) {
        auto& go = engine::GameObject::Create("Texto", active);
        auto& label = go.AddComponent<Label>();
        label.setText(text);
        label.setPivot(pivot);
        return label;
    }
    // The fixes run 0.01 s after activation.
    void AfterFix() { Frames(2); }
};

// Taking the expectation from the shaper means these tests check when and to what the shaping is
// applied; the exact glyphs are checked in the ModelagemDeTexto tests.
std::string Shown(const std::string& logical) {
    return ModelagemDeTexto::FormaArabe(logical);
}

}  // namespace

TEST_F(ScriptFixesTest, ArabicLabelKeepsItsLinesInReadingOrderAndTurnsRight) {
    Idioma("Arabic");
    // Each line is expected shaped by itself and in its old place. Shaping the joined string in
    // one go would put the last line on top.
    auto& label = MakeLabel(kSalam + "\n" + kShukran + "\n" + kMarhaba);
    label.gameObject().AddComponent<Arabe>();
    EXPECT_EQ(label.text(), kSalam + "\n" + kShukran + "\n" + kMarhaba);  // not before 0.01 s
    AfterFix();
    EXPECT_EQ(label.text(), Shown(kSalam) + "\n" + Shown(kShukran) + "\n" + Shown(kMarhaba));
    EXPECT_EQ(label.pivot(), Pivot::Right);
}

TEST_F(ScriptFixesTest, ArabicPivotRules) {
    Idioma("Arabic");
    auto& centred = MakeLabel(kSalam, Pivot::Center);
    centred.gameObject().AddComponent<Arabe>();
    auto& kept = MakeLabel(kSalam, Pivot::Left);
    // Flags set right after AddComponent still count, because the fix runs later. This one keeps
    // the pivot but does not stop the shaping.
    kept.gameObject().AddComponent<Arabe>().naoAlinhar = true;
    AfterFix();
    EXPECT_EQ(centred.pivot(), Pivot::Center);
    EXPECT_EQ(kept.pivot(), Pivot::Left);
    EXPECT_EQ(kept.text(), Shown(kSalam));
}

TEST_F(ScriptFixesTest, ArabicFixOnceOrOnEveryActivation) {
    Idioma("Arabic");
    auto& once = MakeLabel(kSalam);
    once.gameObject().AddComponent<Arabe>().consertar = true;
    auto& every = MakeLabel(kSalam);
    every.gameObject().AddComponent<Arabe>();
    AfterFix();
    ASSERT_EQ(once.text(), Shown(kSalam));
    ASSERT_EQ(every.text(), Shown(kSalam));

    // Switching the object off and on starts a new activation, which runs the fix again unless
    // consertar is set and it has already run.
    for (Label* l : {&once, &every}) {
        l->gameObject().SetActive(false);
        l->gameObject().SetActive(true);
    }
    AfterFix();
    EXPECT_EQ(once.text(), Shown(kSalam));
    // Without consertar the shown text is shaped again (a label whose text is set anew on each showing).
    EXPECT_EQ(every.text(), Shown(Shown(kSalam)));
}

TEST_F(ScriptFixesTest, PlainTextStaysPlainWhenFixed) {
    Idioma("Arabic");
    auto& label = MakeLabel("");
    // The bracketed tag is part of the expected shaper input: in plain text it is ordinary
    // characters, not colour markup to be kept aside.
    label.setPlainText("[ff0000]" + kSalam);
    label.gameObject().AddComponent<Arabe>();
    AfterFix();
    EXPECT_TRUE(label.isPlainText());
    EXPECT_EQ(label.processedText(), ModelagemDeTexto::FormaArabe("[ff0000]" + kSalam));
}

TEST_F(ScriptFixesTest, HindiLabelAndCanvasTextGetTheHindiCorrection) {
    Idioma("Hindi");
    auto& label = MakeLabel("\u0915\u093F");
    label.gameObject().AddComponent<Arabe>();
    auto& canvas = engine::GameObject::Create("Canvas");
    auto& text = canvas.AddComponent<engine::ui::Text>();
    text.setText("\u0915\u093F");
    canvas.AddComponent<CustomText>();
    // The canvas text is checked after two frames and the label after a third. Both swap ka and
    // the vowel sign, and the label keeps its left pivot, unlike in Arabic.
    Frame();  // CustomText waits one frame from its start
    Frame();
    EXPECT_EQ(text.text(), "\u093F\u0915");
    Frame();
    EXPECT_EQ(label.text(), "\u093F\u0915");
    EXPECT_EQ(label.pivot(), Pivot::Left);
}

TEST_F(ScriptFixesTest, RuntimeCorrectorOnlyInArabic) {
    auto& go = engine::GameObject::Create("Corretor");
    auto& corretor = go.AddComponent<ArabeCorretor>();
    EXPECT_EQ(ArabeCorretor::Instance.get(), &corretor);
    engine::GameObject::Create("Outro").AddComponent<ArabeCorretor>();
    EXPECT_EQ(ArabeCorretor::Instance.get(), &corretor);  // the first one stays

    // No language has been set yet, so the text comes back unchanged. After the switch, the same
    // static call shapes it and leaves its two lines in the instance's quebra.
    EXPECT_EQ(ArabeCorretor::Corrige(kSalam + "\n" + kShukran), kSalam + "\n" + kShukran);
    Idioma("Arabic");
    EXPECT_EQ(ArabeCorretor::Corrige(kSalam + "\n" + kShukran), Shown(kSalam) + "\n" + Shown(kShukran));
    EXPECT_EQ(corretor.quebra.size(), 2u);
}

TEST_F(ScriptFixesTest, FontsAndOutlinesFollowTheScript) {
    // The font names are filled in after AddComponent, so the references are resolved only after a
    // frame has run.
    auto makeFontes = [] {
        auto& fontes = engine::GameObject::Create("Fontes").AddComponent<Fontes>();
        fontes.fonteReferencia40 = "Referencia40";
        fontes.fonteReferencia50 = "Referencia50";
        fontes.fonte40 = "Padrao40";
        fontes.fonte50 = "Padrao50";
        fontes.fonteVietnamita = "Vietnamita";
        fontes.fonteCoreana = "Coreana";
        return &fontes;
    };
    makeFontes();
    auto& plain = MakeLabel("Play");
    plain.gameObject().AddComponent<ContornoFonte>();
    Frame();
    EXPECT_EQ(FonteDeReferencia::Resolve("Referencia40"), "Padrao40");
    EXPECT_EQ(FonteDeReferencia::Resolve("Referencia50"), "Padrao50");
    EXPECT_EQ(plain.effect, engine::ui::LabelEffect::None);

    Idioma("Vietnamese");
    // A second Fontes is made after the language change to register the references again. Both
    // sizes now lead to the one Vietnamese font instead of the two default ones.
    makeFontes();
    auto& thin = MakeLabel("Chơi");
    thin.gameObject().AddComponent<ContornoFonte>();
    auto& thick = MakeLabel("Chơi");
    // The larger outline is 6 units each way instead of 2; a label in the default language gets
    // none.
    thick.gameObject().AddComponent<ContornoFonte>().contornoMaior = true;
    auto& name = MakeLabel("Nome");
    engine::GameObject::Create("FonteNome").AddComponent<FonteNome>().texto = &name;
    Frame();
    EXPECT_EQ(FonteDeReferencia::Resolve("Referencia40"), "Vietnamita");
    EXPECT_EQ(FonteDeReferencia::Resolve("Referencia50"), "Vietnamita");
    EXPECT_EQ(thin.effect, engine::ui::LabelEffect::Outline);
    EXPECT_EQ(thin.effectDistance, (engine::Vector2{2.0f, 2.0f}));
    EXPECT_EQ(thick.effectDistance, (engine::Vector2{6.0f, 6.0f}));
    EXPECT_EQ(name.font, FonteNome::FontesDoSistema().front());
}

TEST_F(ScriptFixesTest, KoreanHidesObjectsAndShrinksLabelsOnce) {
    Idioma("Korean");
    auto& hidden = engine::GameObject::Create("SemCoreano");
    hidden.AddComponent<RemoveCoreano>();
    // No frame runs before this check: the component hides its object as soon as it is added, and
    // again within the SetActive(true) below.
    EXPECT_FALSE(hidden.activeSelf());
    hidden.SetActive(true);
    EXPECT_FALSE(hidden.activeSelf());

    auto& label = MakeLabel("플레이");
    label.setFontSize(40);
    label.gameObject().AddComponent<Coreano>();
    AfterFix();
    // 40 becomes 30 on the first activation. The second must leave it at 30, as shrinking again
    // would make the text smaller on each showing.
    EXPECT_EQ(label.fontSize(), 30);
    label.gameObject().SetActive(false);
    label.gameObject().SetActive(true);
    AfterFix();
    EXPECT_EQ(label.fontSize(), 30);
}

TEST_F(ScriptFixesTest, OtherLanguagesAreLeftAlone) {
    auto& label = MakeLabel("Play\nNow");
    label.setFontSize(40);
    label.gameObject().AddComponent<Arabe>();
    label.gameObject().AddComponent<Coreano>();
    auto& shown = engine::GameObject::Create("Mostrado");
    shown.AddComponent<RemoveCoreano>();
    // The wait gives the delayed fixes their chance to run, so the unchanged values show that they
    // declined rather than had not started.
    AfterFix();
    EXPECT_EQ(label.text(), "Play\nNow");
    EXPECT_EQ(label.pivot(), Pivot::Left);
    EXPECT_EQ(label.fontSize(), 40);
    EXPECT_TRUE(shown.activeSelf());
}
