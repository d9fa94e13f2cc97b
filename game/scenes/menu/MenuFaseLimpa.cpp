#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/TweenColor.h"
#include "game/foundation/GameCatalog.h"
#include "game/runscreens/FaseLimpa.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game::menu {

namespace {
using engine::Ref;
namespace ui = engine::ui;
// Inside the dialog frame (its widgets from 100).
constexpr int kProfundidade = 105;
// The gang logos and boss photos are drawn square; the prompt sizes them by their own proportions.
constexpr float kLadoFoto = 512;

void RegistraFotos() {
    const auto& recursos = GameCatalog::Resources();
    for (const auto* lista : {&recursos._gangLogosTextureResources, &recursos._bossAvatarTextureResources})
        for (const auto& nome : *lista)
            ui::SpriteSizes::RegisterTexture(nome, {kLadoFoto, kLadoFoto});
}
}  // namespace

engine::Transform& ConstroiFaseLimpa(Prompt& prompt) {
    RegistraFotos();
    auto& go = No(*prompt.colecaoPrompts, "FaseLimpa", {}, false);
    auto& fase = go.AddComponent<FaseLimpa>();
    const auto& gangues = GameCatalog::Gangs();
    fase.nomesGangues = gangues.nomes;
    fase.cores = gangues.cores;
    auto& t = go.transform();

    // The gang's band: logo, the boss's level inside the gang and the gang's name in the gang's colour, on
    // the frame's face, over a stripe of the same colour (a label on a face of its own colour could not be
    // read).
    auto& banda = No(t, "Gangue", {0, 420, 0});
    auto& b = banda.transform();
    auto& fundo = Figura(b, "Faixa", "faixa_gangue", {0, -140, 0}, 1200, 16, kProfundidade);
    fase.fundo = &fundo;
    fase.logotipo = &Imagem(b, "Logo", {-470, 0, 0}, 220, 220, kProfundidade + 1);
    Localizado(b, "NivelRotulo", {-220, 60, 0}, kProfundidade + 1, kFontePequena, "nivel");
    fase.faseAtualNivel = &Texto(b, "Nivel", {-220, -30, 0}, kProfundidade + 1, kFonteGrande, "1");
    fase.nomeGangue = &Texto(b, "Nome", {200, 0, 0}, kProfundidade + 1, kFonteTitulo);

    // The boss and the stamp over it.
    auto& chefe = Imagem(t, "Chefe", {-330, 60, 0}, 330, 330, kProfundidade + 1);
    fase.chefe = &chefe;
    auto& check = Figura(t, "Check", "selo_derrotado", {-230, -40, 0}, 170, 170, kProfundidade + 3, false);
    fase.check = &check.transform();
    auto& distorcao = No(check.transform(), "Distorcao").AddComponent<engine::ParticleSystem>();
    distorcao.main().playOnAwake = false;
    distorcao.main().loop = false;
    fase.distorcao = &distorcao;
    fase.som = &Som(check.gameObject(), "carimbo");
    fase.nomeChefe = &Texto(t, "NomeChefe", {230, 150, 0}, kProfundidade + 1, kFonteTitulo);
    auto& frase = Paragrafo(t, "Frase", {230, 60, 0}, kProfundidade + 1, 640);
    fase.fraseChefe = &frase;

    // The prize: slides in with the stamp, out once collected.
    auto& premio = Figura(t, "Premio", "painel_premio", {FaseLimpa::kFora, -330, 0}, 900, 300, kProfundidade);
    fase.premio = &premio.transform();
    auto& brilho = TweenParado<ui::TweenColor>(premio.gameObject());
    brilho.from = engine::Color(1, 1, 1, 1);
    brilho.to = engine::Color(1.0f, 0.92f, 0.6f, 1.0f);
    brilho.duration = 0.6f;
    fase.tween = &brilho;
    auto& icone =
        Figura(premio.transform(), "IconeGema", "icone_gema", {-300, 0, 0}, 120, 120, kProfundidade + 1);
    fase.iconeGema = &icone.transform();
    fase.premioTexto = &Texto(premio.transform(), "Valor", {-150, 0, 0}, kProfundidade + 1, kFonteGrande);
    auto& coletar = Botao(premio.transform(), "Coletar", "botao_coletar", {200, 0, 0}, 380, 150,
                          kProfundidade + 1, [f = Ref<FaseLimpa>(&fase)] {
                              if (auto* s = f.get()) s->Coleta();
                          });
    fase.col = coletar.gameObject().GetComponent<ui::TapArea>();
    Localizado(coletar.transform(), "Rotulo", {0, 6, 0}, kProfundidade + 2, kFonteBotao, "coletar");
    return t;
}

}  // namespace game::menu
