#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/ModelagemDeTexto.h"

namespace {

// "سلام" and "شكرا", logical order.
const std::string kSalam = "\u0633\u0644\u0627\u0645";
const std::string kShukran = "\u0634\u0643\u0631\u0627";

}  // namespace

TEST(ModelagemDeTexto, ArabicIsJoinedIntoPresentationFormsInDisplayOrder) {
    // Meem isolated, lam-alef final ligature, seen initial: right to left becomes left to right.
    EXPECT_EQ(ModelagemDeTexto::FormaArabe(kSalam), "\uFEE1\uFEFC\uFEB3");
    // Alef isolated (reh does not join forward), reh final, kaf medial, sheen initial.
    EXPECT_EQ(ModelagemDeTexto::FormaArabe(kShukran), "\uFE8D\uFEAE\uFEDC\uFEB7");
    // Digits keep their order and their Latin form; they sit to the left of the Arabic word they follow.
    EXPECT_EQ(ModelagemDeTexto::FormaArabe(kSalam + " 123"), "123 \uFEE1\uFEFC\uFEB3");
    EXPECT_EQ(ModelagemDeTexto::FormaArabe(""), "");
    EXPECT_EQ(ModelagemDeTexto::FormaArabe("Play"), "Play");
}

TEST(ModelagemDeTexto, ArabicLinesComeBackInReadingOrder) {
    std::vector<std::string> quebra;
    // Shaping reverses the whole text, lines included; the line order puts the first line on top again.
    const std::string fixed = ModelagemDeTexto::CorrigeArabe(kSalam + "\n" + kShukran, quebra);
    EXPECT_EQ(fixed, "\uFEE1\uFEFC\uFEB3\n\uFE8D\uFEAE\uFEDC\uFEB7");
    EXPECT_EQ(quebra, (std::vector<std::string>{"\uFE8D\uFEAE\uFEDC\uFEB7", "\uFEE1\uFEFC\uFEB3"}));
}

TEST(ModelagemDeTexto, LineOrderReversesTwoToFiveLinesOnly) {
    struct Case {
        const char* shaped;
        const char* shown;
        size_t lines;
    };
    const Case cases[] = {
        {"A", "A", 0},
        {"A\nB", "B\nA", 2},
        {"A\nB\nC", "C\nB\nA", 3},
        {"A\n\nC", "C\n\nA", 3},  // empty lines count
        {"1\n2\n3\n4\n5", "5\n4\n3\n2\n1", 5},
        {"1\n2\n3\n4\n5\n6", "1\n2\n3\n4\n5\n6", 6},
        {"A\n", "\nA", 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> quebra;
        EXPECT_EQ(ModelagemDeTexto::OrdemDasLinhas(c.shaped, quebra), c.shown) << c.shaped;
        EXPECT_EQ(quebra.size(), c.lines) << c.shaped;
    }
}

TEST(ModelagemDeTexto, HindiShortIMovesBeforeItsCluster) {
    // कि (ka + i) -> i + ka.
    EXPECT_EQ(ModelagemDeTexto::CorrigeHindi("\u0915\u093F"), "\u093F\u0915");
    // हिंदी: ha + i + anusvara + da + ii -> i + ha + anusvara + da + ii.
    EXPECT_EQ(ModelagemDeTexto::CorrigeHindi("\u0939\u093F\u0902\u0926\u0940"),
              "\u093F\u0939\u0902\u0926\u0940");
    // स्थिति: the i of the conjunct s+th goes before the whole conjunct; the second before ta.
    EXPECT_EQ(ModelagemDeTexto::CorrigeHindi("\u0938\u094D\u0925\u093F\u0924\u093F"),
              "\u093F\u0938\u094D\u0925\u093F\u0924");
    // A nukta stays with its consonant.
    EXPECT_EQ(ModelagemDeTexto::CorrigeHindi("\u0921\u093C\u093F"), "\u093F\u0921\u093C");
    // Nothing to move.
    EXPECT_EQ(ModelagemDeTexto::CorrigeHindi("\u093F\u0915 Play"), "\u093F\u0915 Play");
    EXPECT_EQ(ModelagemDeTexto::CorrigeHindi(""), "");
}
