// The stage run's progress bar, on a canvas of its own at the right edge: the score climbs from the bar's
// foot to the boss at its head. Timings, scales, colours and the fireworks pool are editor data; the
// reasoning for them is in README.md beside this file.

#include <string>

#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameCatalog.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/DatasEspeciaisGP.h"
#include "game/runscreens/ProgressIndicator.h"
#include "game/scenes/gameplay/GameplayWidgets.h"

namespace game::gameplay::widgets {

namespace {

using engine::Vector2;
// Shared by the track, the mask and both end markers. The bar is centred on its node, so its foot
// is at y -500 and its head at 500; a change here moves them together.
constexpr float kAltura = 1000.0f;
constexpr const char* kFogo = "GUI/FogoDeArtificio";

engine::ui::RectTransform& Rect(GameObject& go, Vector2 pos, Vector2 tamanho) {
    auto& rt = go.AddComponent<engine::ui::RectTransform>();
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(tamanho);
    return rt;
}

// The node is made at the origin and takes its place from the RectTransform, so callers can rely
// on finding that component on the image's object.
engine::ui::Image& Figura(Transform& pai, const std::string& nome, const char* sprite, Vector2 pos,
                          Vector2 tamanho, Color cor = Color::white, bool ativo = true) {
    auto& go = No(pai, nome, {}, ativo);
    Rect(go, pos, tamanho);
    auto& img = go.AddComponent<engine::ui::Image>();
    img.spriteName = sprite;
    img.color = cor;
    return img;
}

void RegistraFogo() {
    // The bar is built anew for each run scene, but the template needs registering once; later
    // runs stop here.
    if (engine::Resources::Exists(kFogo)) return;
    engine::Resources::Register(kFogo, [](GameObject& raiz) {
        // The template's root is not made through No, so it sets the interface layer itself.
        raiz.setLayer(CamadaUI());
        Rect(raiz, {}, {120, 120});
        raiz.AddComponent<engine::ui::Image>().spriteName = "fogo_artificio";
    });
}

}  // namespace

// Builds the bar and hands its parts to ProgressIndicator, which takes references and looks
// nothing up here. The screens in `c` must exist before this call.
void MontaProgresso(Transform& raiz, ControlaGUIGP& c) {
    RegistraFogo();
    auto& canvasGo = No(raiz, "Progresso");
    // Sorting order 0 with the run's widgets: under the banners, the lens and every screen.
    canvasGo.AddComponent<engine::ui::Canvas>();
    auto& go = No(canvasGo.transform(), "ProgressIndicator");
    Rect(go, {700, 180}, {56, kAltura});
    auto& grupo = go.AddComponent<engine::ui::CanvasGroup>();
    grupo.setAlpha(0.9f);
    grupo.blocksRaycasts = false;  // a finger over the bar still steers
    auto& t = go.transform();

    // The track behind is the way done; the dark part above the player, clipped from below, is the way to go.
    Figura(t, "Feito", "barra_progresso", {}, {40, kAltura}, Color(0.40f, 0.86f, 0.42f, 1.0f));
    auto& mascara = No(t, "Mascara");
    Rect(mascara, {}, {40, kAltura});
    auto& mask = mascara.AddComponent<engine::ui::RectMask>();
    // As a child of the mask and of the same size, the dark part covers the whole bar at the start
    // of the run.
    Figura(mascara.transform(), "Falta", "barra_trilho_progresso", {}, {40, kAltura});

    auto& ind = go.AddComponent<ProgressIndicator>();
    ind._progressRectMask = &mask;
    ind._canvasGroup = &grupo;
    // The two markers sit on the foot and head of the bar and give the indicator the range in
    // which to place its icons.
    ind._startPosition = &Rect(No(t, "Inicio"), {0, -kAltura / 2.0f}, {10, 10});
    ind._endPosition = &Rect(No(t, "Fim"), {0, kAltura / 2.0f}, {10, 10});
    // Centred at 570 and 130 high, the boss picture starts at 505, just clear of the bar's head.
    ind._bossImage = &Figura(t, "Chefe", "chefe1", {0, kAltura / 2.0f + 70.0f}, {130, 130});
    // The indicator wants the transform here, not the image, so it is fetched from the object that
    // Figura has just built.
    ind._recordTransform = Figura(t, "Recorde", "estrela_recorde", {}, {64, 64}, kOuro)
                               .gameObject()
                               .GetComponent<engine::ui::RectTransform>();
    auto& rival = Figura(t, "Rival", "rival1", {}, {90, 90});
    rival.transform().setLocalScale(Vector3::one);
    ind._rivalImage = &rival;
    // Starts at the same height as the start marker, at the foot of the bar.
    ind._player = &Figura(t, "Jogador", "seta_jogador", {0, -kAltura / 2.0f}, {90, 90});
    ind._recordFeedbackImage =
        &Figura(t, "RecordeEfeito", "estrela_recorde_efeito", {-60, 0}, {160, 160}, kOuro, false);
    // The text and the fireworks hang on the canvas, not on the indicator's node, so the bar's 0.9
    // alpha does not reach them.
    auto& textoGo = No(canvasGo.transform(), "RecordeTexto");
    Rect(textoGo, {0, 520}, {900, 120});
    auto& texto = textoGo.AddComponent<engine::ui::Text>();
    // The translation is read once, as the scene is built; a later change of language does not
    // update this label.
    texto.setText(engine::Localization::Get("novoRecorde"));
    texto.fontSize = 80;
    texto.color = kOuro;
    texto.alignment = ui::Alignment::Center;
    ind._recordFeedbackText = &texto;

    auto& fogos = No(canvasGo.transform(), "Fogos");
    Rect(fogos, {}, {10, 10});
    ind._fireworksHolder = &fogos.transform();
    // Two opposite corners of the fireworks' area, 1040 wide and 630 high: x from -520 to 520, y
    // from 150 to 780.
    ind._fireworksBottomLeft = &No(canvasGo.transform(), "FogosBaixo", {-520, 150, 0}).transform();
    ind._fireworksTopRight = &No(canvasGo.transform(), "FogosCima", {520, 780, 0}).transform();
    // Relies on RegistraFogo at the top of this function; without it the name would have no
    // template to load.
    ind._fireworksPrefab = engine::Resources::Load(kFogo);
    ind._fireworksColors = {Color(1.0f, 0.82f, 0.25f, 1.0f), Color(0.36f, 0.82f, 1.0f, 1.0f),
                            Color(1.0f, 0.36f, 0.42f, 1.0f), Color(0.52f, 1.0f, 0.45f, 1.0f)};
    ind._characterSpriteData = &GameCatalog::CharacterSprites();
    ind._gameplayGUI = &c;
    // The screens are taken from `c` as they stand now, so one stored there afterwards would not
    // reach the indicator.
    ind._pauseMenu = c.telaPause;
    ind._startScreen = c.telaInicial;
    ind._deathScreen = c.telaMorto;
    ind._endScreen = c.telaFinal;
}

// Builds both seasonal layers in every run and stores them in DatasEspeciaisGP; each starts
// switched off, so nothing shows until one is turned on.
void MontaDatas(Transform& raiz) {
    auto& go = No(raiz, "DatasEspeciais");
    auto& datas = go.AddComponent<DatasEspeciaisGP>();
    struct Estacao {
        const char* nome;
        const char* sprite;
        Color cor;
        engine::Ref<GameObject>* destino;
    };
    // Each entry carries the address of the field that receives its layer, so a new season is one
    // more entry plus its field.
    for (auto e : {Estacao{"ParticulaHalloween", "estrela_halloween", Color(1.0f, 0.55f, 0.12f, 0.85f),
                           &datas.particulaHalloweenGO},
                   Estacao{"ParticulaNatal", "estrela_natal", Color(1.0f, 1.0f, 1.0f, 0.85f),
                           &datas.particulaNatalGO}}) {
        auto& camada = No(go.transform(), e.nome, {}, false);
        *e.destino = &camada;
        // A scatter of flakes over the road ahead, fixed so every run looks the same.
        for (int i = 0; i < 14; ++i) {
            // The remainders spread the flakes without a random source: x stays within -700 to 699
            // and y within -300 to 1199. For i = 4, 1588 % 1400 is 188, giving x -512, and 2452 %
            // 1500 is 952, giving y 652.
            const float x = static_cast<float>((i * 397) % 1400) - 700.0f;
            const float y = static_cast<float>((i * 613) % 1500) - 300.0f;
            // Sizes cycle through 28, 58, 48 and 38 as i grows, so neighbours in the sequence
            // differ.
            const float lado = 28.0f + static_cast<float>((i * 7) % 4) * 10.0f;
            // One depth below kTopo, so whatever is drawn at that level stays over the flakes.
            Imagem(camada.transform(), "Floco" + std::to_string(i + 1), e.sprite, {x, y, 0}, lado, lado,
                   kTopo - 1, e.cor);
        }
    }
}

}  // namespace game::gameplay::widgets
