#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Display.h"
#include "ProgramRun.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

// Screenshots of the window under a virtual display, checked by their pixels: every label on a face shows
// pixels that read on that face (3:1 contrast), dialogs hold text, and no widget is a block of pure white or
// pure black.

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

float Distance(Rgb a, Rgb b) {
    return std::sqrt(
        float((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    Box Intersect(const Box& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    Box Shrunk(int by) const { return {x + by, y + by, std::max(0, w - 2 * by), std::max(0, h - 2 * by)}; }
    int Area() const { return w * h; }
};

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    Box Bounds() const { return {0, 0, w, h}; }
};

struct Widget {
    std::string path, kind, style, shape, text;
    Box box;
};

struct Shot {
    Image image;
    std::vector<Widget> widgets;  // in draw order
    std::string journal;

    const Widget* Find(const std::string& path) const {
        for (const Widget& w : widgets)
            if (w.path == path) return &w;
        return nullptr;
    }
};

// The most common colour in `box` outside `hole` (colours in steps of 16 a channel).
Rgb Dominant(const Image& image, Box box, Box hole) {
    std::map<int, std::pair<int, Rgb>> counts;
    box = box.Intersect(image.Bounds());
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            if (hole.Contains(x, y)) continue;
            const Rgb c = image.At(x, y);
            auto& [n, sum] = counts[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
            ++n;
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
    }
    int best = 0;
    Rgb colour;
    for (const auto& [key, value] : counts) {
        if (value.first > best) {
            best = value.first;
            colour = {value.second.r / best, value.second.g / best, value.second.b / best};
        }
    }
    return colour;
}

float Luminance(Rgb c) {
    auto channel = [](int v) {
        const float f = static_cast<float>(v) / 255.0f;
        return f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(Rgb a, Rgb b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Pixels of `box` that can be read on `face` (3:1 contrast at least): the glyphs of a label drawn on it.
int Ink(const Image& image, Box box, Rgb face) {
    box = box.Intersect(image.Bounds());
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (Contrast(image.At(x, y), face) >= 3.0f) ++n;
    return n;
}

bool Blank(const std::string& text) {
    return text.find_first_not_of(" \n") == std::string::npos;
}

class ScreensTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::string xvfb = FindXvfb();
        ASSERT_FALSE(xvfb.empty()) << "Xvfb is missing: scripts/setup installs it";
        display_ = std::make_unique<VirtualDisplay>(xvfb);
        ASSERT_FALSE(display_->display().empty()) << "Xvfb did not start";
        env_.emplace_back(std::make_unique<ScopedEnv>("DISPLAY", display_->display().c_str()));
        env_.emplace_back(std::make_unique<ScopedEnv>("WAYLAND_DISPLAY", nullptr));
        env_.emplace_back(std::make_unique<ScopedEnv>("ASAN_OPTIONS", WithoutLeakCheck().c_str()));
        // A device that plays into nothing: the sound output runs as it does on a desktop.
        env_.emplace_back(std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "dummy"));
    }
    void TearDown() override {
        env_.clear();
        display_.reset();
    }

    // A player past the tutorial (the back key works) in the menu scene.
    static void MenuSave(ProgramRun& run) {
        run.Write("data/brimvale.es3", R"({
          "tutorial": {"__type": "int", "value": 100},
          "ouro": {"__type": "int", "value": 250},
          "gemas": {"__type": "int", "value": 12},
          "droneCells": {"__type": "int", "value": 30},
          "gasolina": {"__type": "int", "value": 5}
        })");
    }

    // Runs the program in a window with a screenshot at `at` s of game time and reads what it saved.
    static Shot Take(ProgramRun& run, std::vector<std::string> args, const std::string& script, double at) {
        Shot shot;
        const fs::path png = run.dir() / "shot.png";
        args.insert(args.end(),
                    {"--data-dir", run.dataDir().string(), "--journal", run.journalPath().string(),
                     "--screenshot", png.string(), "--at", std::to_string(at)});
        if (!script.empty()) {
            run.Write("script.jsonl", script);
            args.insert(args.end(), {"--script", (run.dir() / "script.jsonl").string()});
        }
        EXPECT_EQ(run.Run(args, /*bare=*/true), 0) << run.output();
        EXPECT_EQ(run.output().find("running headless"), std::string::npos) << run.output();
        // Every sprite drawn has a style of its own.
        EXPECT_EQ(run.output().find("no style for sprite"), std::string::npos) << run.output();
        shot.journal = run.journal();
        int channels = 0;
        unsigned char* pixels = stbi_load(png.string().c_str(), &shot.image.w, &shot.image.h, &channels, 3);
        EXPECT_TRUE(pixels) << "no screenshot: " << run.output();
        if (!pixels) return shot;
        shot.image.rgb.assign(pixels, pixels + static_cast<size_t>(shot.image.w) * shot.image.h * 3);
        stbi_image_free(pixels);
        for (const auto& line : run.journalLines()) {
            const Json j = Json::parse(line);
            if (j["kind"] != "screenshot") continue;
            for (const auto& w : j["widgets"]) {
                Widget widget{w["path"],
                              w["kind"],
                              w.value("style", ""),
                              w.value("shape", ""),
                              w.value("text", ""),
                              {w["rect"][0], w["rect"][1], w["rect"][2], w["rect"][3]}};
                shot.widgets.push_back(std::move(widget));
            }
        }
        EXPECT_FALSE(shot.widgets.empty()) << "the screenshot's widgets are not journaled";
        return shot;
    }

    // Each label with text on a face (a button, a panel, a bar) shows pixels that differ from that face.
    static void ExpectLabelsReadable(const Shot& shot) {
        for (size_t i = 0; i < shot.widgets.size(); ++i) {
            const Widget& label = shot.widgets[i];
            // A label scaled to nothing (a badge shrunk under its selected tab) shows nothing to read.
            if (label.kind != "label" || Blank(label.text) || label.box.Area() == 0) continue;
            const int cx = label.box.x + label.box.w / 2, cy = label.box.y + label.box.h / 2;
            const Widget* face = nullptr;
            for (size_t j = i; j-- > 0;) {
                const Widget& under = shot.widgets[j];
                // A season's glow is light on the background, not a face a label is printed on.
                if (under.kind == "sprite" && under.shape != "veil" && under.shape != "icon" &&
                    under.style != "glow" && under.box.Contains(cx, cy)) {
                    face = &under;
                    break;
                }
            }
            if (!face) continue;
            // Under the veil of a dialog above it a label is dimmed on purpose.
            bool veiled = false;
            for (size_t j = i + 1; j < shot.widgets.size(); ++j)
                veiled = veiled || (shot.widgets[j].shape == "veil" && shot.widgets[j].box.Contains(cx, cy));
            if (veiled) continue;
            const Box glyphs = label.box.Intersect(face->box);
            const Rgb faceColour = Dominant(shot.image, face->box.Shrunk(4), glyphs);
            const int ink = Ink(shot.image, glyphs, faceColour);
            EXPECT_GE(ink, std::max(15, glyphs.Area() / 50))
                << "\"" << label.text << "\" (" << label.path << ") cannot be told from its face "
                << face->path << " (" << faceColour.r << "," << faceColour.g << "," << faceColour.b << ")";
        }
    }

    // No widget is drawn as a block of pure white or pure black.
    static void ExpectNoBlankBlocks(const Shot& shot) {
        for (const Widget& w : shot.widgets) {
            if (w.kind != "sprite" || w.shape == "veil") continue;
            const Box box = w.box.Intersect(shot.image.Bounds());
            if (box.Area() < 64) continue;
            int flat = 0;
            for (int y = box.y; y < box.y + box.h; ++y) {
                for (int x = box.x; x < box.x + box.w; ++x) {
                    const Rgb c = shot.image.At(x, y);
                    const bool white = c.r >= 252 && c.g >= 252 && c.b >= 252;
                    const bool black = c.r <= 3 && c.g <= 3 && c.b <= 3;
                    if (white || black) ++flat;
                }
            }
            EXPECT_LT(flat, box.Area() * 9 / 10) << w.path << " is drawn as a plain white or black block";
        }
    }

    // The label at `path` is on screen with this text and shows ink on what lies under it.
    static void ExpectText(const Shot& shot, const std::string& path, const std::string& text) {
        const Widget* w = shot.Find(path);
        ASSERT_TRUE(w) << path << " is not drawn";
        EXPECT_EQ(w->text, text) << path;
    }

    std::unique_ptr<VirtualDisplay> display_;
    std::vector<std::unique_ptr<ScopedEnv>> env_;
};

TEST_F(ScreensTest, TheMenusButtonsShowTheirLabelsOnTheirFaces) {
    ProgramRun run;
    MenuSave(run);
    const Shot shot = Take(run, {"--scene", "Menu"}, "", 1.0);
    ExpectText(shot, "Menu/Paginas/Telas/Corrida/Conteudo/Jogar/Rotulo", "PLAY");
    ExpectText(shot, "Menu/Paginas/Telas/Corrida/Conteudo/Creditos/Rotulo", "CREDITS");
    ExpectText(shot, "Menu/Topo/Ouro/Texto", "250");
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
    // The buttons have faces of their own: not the background.
    const Widget* play = shot.Find("Menu/Paginas/Telas/Corrida/Conteudo/Jogar");
    ASSERT_TRUE(play);
    EXPECT_GT(Distance(Dominant(shot.image, play->box, {}), shot.image.At(5, 5)), 100.0f);
}

TEST_F(ScreensTest, TheCreditsDialogHoldsItsTitleAndText) {
    ProgramRun run;
    MenuSave(run);
    const Shot shot =
        Take(run, {"--scene", "Menu"},
             R"({"t": 0.4, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/Creditos"})"
             "\n",
             1.4);
    const std::string panel = "Menu/PromptUI/Holder/Prompt-Creditos(Clone)/Painel";
    ExpectText(shot, panel + "/Titulo", "CREDITS");
    ExpectText(shot, panel + "/Texto", "Thanks for playing!");
    ASSERT_TRUE(shot.Find(panel + "/Fechar"));
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
}

TEST_F(ScreensTest, TheQuitDialogHoldsItsTitleAndQuestion) {
    ProgramRun run;
    MenuSave(run);
    const Shot shot = Take(run, {"--scene", "Menu"},
                           R"({"t": 0.4, "action": "back"})"
                           "\n",
                           1.4);
    ExpectText(shot, "Menu/Prompt/Container/Topo/Titulo", "QUIT GAME");
    ExpectText(shot, "Menu/Prompt/Container/Tela/Sair/Pergunta", "Do you really want to quit?");
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
}

TEST_F(ScreensTest, TheConsentFormIsADialogThatATapAnswers) {
    ProgramRun run;
    // The time server answers at once (from the simulated answers: no --network given), so the menu follows
    // three seconds after the form is answered.
    run.Write("services.json", R"({"http": {"answers": [{"url": "https://www.google.com/", "method": "HEAD",
        "status": 200, "headers": {"Date": "Thu, 01 Jan 2026 12:00:05 GMT"}}]}})");
    const Shot shot = Take(run, {"--services", (run.dir() / "services.json").string(), "--max-seconds", "5"},
                           R"({"t": 1.2, "action": "tap", "path": "ConsentForm/Painel/Aceitar"})"
                           "\n",
                           1.0);
    ExpectText(shot, "ConsentForm/Painel/Titulo", "YOUR PRIVACY");
    ExpectText(shot, "ConsentForm/Painel/Aceitar/Rotulo", "ACCEPT");
    ExpectText(shot, "ConsentForm/Painel/Recusar/Rotulo", "DECLINE");
    ASSERT_TRUE(shot.Find("ConsentForm/Painel/Texto"));
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
    // The start-up scene behind the form shows its title and its loading bar.
    EXPECT_TRUE(shot.Find("Titulo/Palavra1"));
    EXPECT_TRUE(shot.Find("Carga/Indicador/Barra"));

    bool granted = false, menu = false, simulatedTime = false;
    for (const auto& line : run.journalLines()) {
        const Json j = Json::parse(line);
        if (j["kind"] == "consent.form_answered") granted = j.value("granted", false);
        if (j["kind"] == "scene_loaded" && j["scene"] == "Menu") menu = true;
        if (j["kind"] == "http" && j["result"] == "Success") simulatedTime = true;
    }
    EXPECT_TRUE(granted) << shot.journal;
    EXPECT_TRUE(menu) << shot.journal;
    EXPECT_TRUE(simulatedTime) << "a window run sent HTTP out without --network real";
}

TEST_F(ScreensTest, ARunIsDrawnWithItsPopUpsAndNoBlankWidgets) {
    ProgramRun run;
    const Shot shot =
        Take(run, {"--scene", "Gameplay", "--mode", "Normal", "--stage", "3", "--autoplay", "--seed", "7"},
             "", 6.0);
    ExpectNoBlankBlocks(shot);
    // The road and its cars fill the window.
    const Rgb background{18, 20, 28};
    int drawn = 0;
    for (int y = 0; y < shot.image.h; y += 4)
        for (int x = 0; x < shot.image.w; x += 4)
            if (Distance(shot.image.At(x, y), background) > 20.0f) ++drawn;
    EXPECT_GT(drawn, (shot.image.w / 4) * (shot.image.h / 4) / 2);
}

// A new player's menu: dimmed under the instructor, whose first words read in their balloon, with the skip
// button beside.
TEST_F(ScreensTest, ANewPlayersMenuDimsUnderTheInstructorsFirstBalloon) {
    ProgramRun run;
    const Shot shot = Take(run, {"--scene", "Menu"}, "", 2.0);
    ExpectText(shot, "Menu/Tutorial/Overlay/Balao/Texto",
               "Hey, rookie! The gangs have taken over the roads. Tap to hear the plan.");
    ExpectText(shot, "Menu/Tutorial/Botoes/Pular/Rotulo", "SKIP TUTORIAL");
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
    // The instructor stands clear of Play, which a later step lifts above the dimming.
    const Widget* instrutor = shot.Find("Menu/Tutorial/Overlay/Personagem");
    const Widget* play = shot.Find("Menu/Paginas/Telas/Corrida/Conteudo/Jogar");
    ASSERT_TRUE(instrutor && play);
    EXPECT_TRUE(instrutor->box.Intersect(play->box).Area() == 0);
}

// A tab tap brings its screen to the middle of the window and widens its key.
// The drones screen with owned and locked drones, its chest open on the first prize, and the power-ups
// dialog: every sprite styled, every label readable on its face.
TEST_F(ScreensTest, TheDronesScreenItsChestAndThePowerUpsAreDrawnReadable) {
    const auto save = [](ProgramRun& run) {
        run.Write("data/brimvale.es3", R"({
          "tutorial": {"__type": "int", "value": 100},
          "ouro": {"__type": "int", "value": 900},
          "droneCells": {"__type": "int", "value": 60},
          "nivelDrone2": {"__type": "int", "value": 4},
          "nivelTiro": {"__type": "int", "value": 3},
          "faseAtual": {"__type": "int", "value": 8},
          "gasolina": {"__type": "int", "value": 5}
        })");
    };
    const std::string aba = R"({"t": 0.4, "action": "tap", "path": "Menu/BarraMenu/Faixa/Botoes/Botao2"})"
                            "\n";
    {
        ProgramRun run;
        save(run);
        const Shot shot = Take(run, {"--scene", "Menu"}, aba, 1.6);
        EXPECT_TRUE(shot.Find("Menu/Paginas/Telas/Drones/Conteudo/Drones/BotaoBau"));
        ExpectText(shot, "Menu/Paginas/Telas/Drones/Conteudo/Drones/Drone2/Barras/Nivel", "4/10");
        ExpectLabelsReadable(shot);
        ExpectNoBlankBlocks(shot);
    }
    {
        ProgramRun run;
        save(run);
        const Shot shot = Take(
            run, {"--scene", "Menu"},
            aba +
                R"({"t": 1.6, "action": "tap", "path": "Menu/Paginas/Telas/Drones/Conteudo/Drones/BotaoBau"})"
                "\n"
                R"({"t": 3.0, "action": "tap", "path": "Menu/TelaDrones/Bau/Toque"})"
                "\n",
            4.2);
        ExpectText(shot, "Menu/TelaDrones/Bau/Premios/Titulo", "NEW DRONE!");
        EXPECT_TRUE(shot.Find("Menu/TelaDrones/Bau/Premio/Drone1/Modelo/Corpo"));
        ExpectLabelsReadable(shot);
    }
    {
        ProgramRun run;
        save(run);
        const Shot shot = Take(
            run, {"--scene", "Menu"},
            R"({"t": 0.4, "action": "tap", "path": "Menu/Paginas/Telas/Corrida/Conteudo/PowerUpsHost/PowerUps"})"
            "\n",
            1.4);
        const std::string linhas = "Menu/PromptUI/Holder/Prompt-Power-Ups(Clone)/Container/";
        ExpectText(shot, linhas + "Tiro/Nivel", "3/10");
        EXPECT_TRUE(shot.Find(linhas + "Vida/Comprar"));
        ExpectLabelsReadable(shot);
        ExpectNoBlankBlocks(shot);
    }
}

TEST_F(ScreensTest, ATabTapCentresItsScreenAndWidensItsKey) {
    ProgramRun run;
    MenuSave(run);
    const Shot shot = Take(run, {"--scene", "Menu"},
                           R"({"t": 0.4, "action": "tap", "path": "Menu/BarraMenu/Faixa/Botoes/Botao1"})"
                           "\n",
                           1.6);
    const Widget* tela = shot.Find("Menu/Paginas/Telas/Carros/Fundo");
    ASSERT_TRUE(tela);
    EXPECT_NEAR(tela->box.x + tela->box.w / 2, shot.image.w / 2, 3);
    const Widget* carros = shot.Find("Menu/BarraMenu/Faixa/Botoes/Botao1");
    const Widget* corrida = shot.Find("Menu/BarraMenu/Faixa/Botoes/Botao3");
    ASSERT_TRUE(carros && corrida);
    EXPECT_GT(carros->box.w, corrida->box.w * 3 / 2);
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
}

// The cars tab draws the car on show (car 1, in its own electric blue) on its stage, the carousel's first
// tiles with their models, and upgrade rows that read.
TEST_F(ScreensTest, TheGarageDrawsItsCarItsCarouselAndItsUpgradeRows) {
    ProgramRun run;
    MenuSave(run);
    const Shot shot = Take(run, {"--scene", "Menu"},
                           R"({"t": 0.4, "action": "tap", "path": "Menu/BarraMenu/Faixa/Botoes/Botao1"})"
                           "\n",
                           2.5);
    const std::string g = "Menu/Paginas/Telas/Carros/Conteudo/Garagem/";
    auto blue = [&](const Box& box) {
        const Box b = box.Intersect(shot.image.Bounds());
        int n = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) {
                const Rgb c = shot.image.At(x, y);
                n += c.b > 110 && c.r < 70 && c.g > 50 && c.g < c.b ? 1 : 0;
            }
        return n;
    };
    const Widget* palco = shot.Find(g + "Palco");
    ASSERT_TRUE(palco) << shot.journal;
    EXPECT_GT(blue(palco->box), palco->box.Area() / 40);
    for (int id = 1; id <= 4; ++id) {
        const Widget* tile = shot.Find(g + "Carrossel/Carros/Carro" + std::to_string(id) + "/Fundo");
        ASSERT_TRUE(tile) << id;
        EXPECT_EQ(tile->box.Intersect(shot.image.Bounds()).Area(), tile->box.Area()) << id;
    }
    const Widget* primeiro = shot.Find(g + "Carrossel/Carros/Carro1/Fundo");
    EXPECT_GT(blue(primeiro->box), 20);
    ExpectText(shot, g + "Upgrades/Lateral/Nivel", "Lvl 0");
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
}

// A player whose offer set is due: the menu starts set 1, lights the shop tab and opens the offer popup on
// a copy of the set's card, its free item ready, over the home.
TEST_F(ScreensTest, ADueOfferSetOpensItsPopupOverTheLitShopTab) {
    ProgramRun run;
    // 14 March 2026, 08:00 on both clocks; set 0 ended a day ago and set 1 was due an hour ago.
    constexpr int64_t kAgora = 639'090'720'000'000'000;
    constexpr int64_t kHora = 36'000'000'000;
    const auto data = [](int64_t ticks) {
        return R"({"__type": "DateTime", "value": {"ticks": )" + std::to_string(ticks) + "}}";
    };
    run.Write("data/brimvale.es3", R"({
      "tutorial": {"__type": "int", "value": 100},
      "gasolina": {"__type": "int", "value": 5},
      "qtdJogadas": {"__type": "int", "value": 9},
      "promoFilas": {"__type": "int", "value": 0},
      "promoCapa": {"__type": "int", "value": 0},
      "tempoFimPromo": )" + data(kAgora - 30 * kHora) +
                                       R"(,
      "tempoNovaPromo": )" + data(kAgora - kHora) +
                                       "}");
    run.Write("services.json", R"({"http": {"answers": [{"url": "https://www.google.com/", "method": "HEAD",
        "status": 200, "headers": {"Date": "Sat, 14 Mar 2026 08:00:00 GMT"}}]}})");
    const Shot shot = Take(run,
                           {"--clock", "2026-03-14T08:00:00Z", "--services",
                            (run.dir() / "services.json").string(), "--max-seconds", "12"},
                           R"({"t": 1.2, "action": "tap", "path": "ConsentForm/Painel/Aceitar"})"
                           "\n",
                           9.0);
    const std::string copia = "Menu/PromptPromo/Container/Fila1(Clone)/";
    ExpectText(shot, copia + "Item1/Botao/Texto", "FREE");
    ExpectText(shot, copia + "Quantidade", "3");
    ASSERT_TRUE(shot.Find("Menu/PromptPromo/Timer"));
    EXPECT_FALSE(Blank(shot.Find("Menu/PromptPromo/Timer")->text));
    EXPECT_TRUE(shot.Find("Menu/BarraMenu/Faixa/Botoes/Fundo5")) << "the shop tab is not lit";
    ExpectLabelsReadable(shot);
    ExpectNoBlankBlocks(shot);
}

}  // namespace
