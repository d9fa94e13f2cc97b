// The characters dialog "GUI/Prompts/Prompt-Personagens" and the home's avatar and nickname on the characters
// button. Names and layout values are in the README beside this file.

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Root.h"
#include "engine/ui/TweenAlpha.h"
#include "game/menus/AbrePersonagens.h"
#include "game/menus/CarregaFoto.h"
#include "game/menus/CarregaNome.h"
#include "game/menus/ControlaEscolhaPersonagem.h"
#include "game/menus/Personagem.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuInicio.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/AbrePromptUI.h"
#include "game/ui/PromptUI.h"

namespace game::menu {

namespace {

using engine::Ref;
using engine::Transform;
namespace ui = engine::ui;

// The dialog stack draws from 50; the home's buttons at 2.
constexpr int kDialogo = 60;
constexpr int kInicio = 2;
// Odd, so that one column stands on the grid's middle; the 45 pictures fill five whole rows.
constexpr int kColunas = 9;
// A tile of 132 leaves a gap of 13. The outer columns sit 4 * 145 = 580 from the middle and end at
// 646, inside the panel's half width of 710.
constexpr float kPasso = 145.0f;
constexpr float kTile = 132.0f;

// The drivers a player can be: a name each, by picture number - 1. Short enough for a ranking row, easy to
// read in any of the interface's scripts (Latin letters only), and none the default "voce".
constexpr std::array<const char*, ControlaEscolhaPersonagem::kPersonagens> kNomes{
    "Ludrin", "Kasha",  "Brennic", "Torva", "Mirel",  "Dax",   "Quenby", "Salo",    "Ivra",
    "Rook",   "Pell",   "Zandro",  "Nima",  "Oskar",  "Vey",   "Tamsin", "Goran",   "Lio",
    "Fenna",  "Harkin", "Juno",    "Corvo", "Ysolde", "Brask", "Emrie",  "Tiberon", "Wren",
    "Maks",   "Solvei", "Ardo",    "Kit",   "Roona",  "Falko", "Inez",   "Desmo",   "Pira",
    "Horne",  "Lyra",   "Tobin",   "Vasha", "Crue",   "Odile", "Jax",    "Marlo",   "Sefi"};

// Makes a button that calls a method of `alvo`. The click keeps a Ref and resolves it at each
// press, so a press that finds no target does nothing.
template <typename T, typename F>
ui::Button& BotaoDe(Transform& pai, const char* nome, const char* sprite, engine::Vector3 pos, float w,
                    float h, int depth, T& alvo, F metodo) {
    return Botao(pai, nome, sprite, pos, w, h, depth, [a = Ref<T>(&alvo), metodo] {
        if (auto* s = a.get()) (s->*metodo)();
    });
}

// Builds the dialog under the root it is given. The controller comes first because the parts made
// after it are stored in its fields or call back into it.
void PromptPersonagens(engine::GameObject& root) {
    auto& tela = root.AddComponent<ControlaEscolhaPersonagem>();
    // kNomes has kPersonagens entries: a name too many does not compile, but one too few leaves a
    // null pointer at the end, which is copied here. Change the list together with the count.
    tela.nomesPersonagens.assign(kNomes.begin(), kNomes.end());

    auto& sombra =
        Figura(root.transform(), "Sombra", "lente_personagens", {}, ui::Root::kVirtualWidth, 4000, kDialogo);
    // Starts clear, since the fade below takes the alpha from 0 to 0.6. Inicia waits for that fade
    // to finish.
    sombra.setColor(engine::Color(0, 0, 0, 0));
    sombra.gameObject().AddComponent<ui::TapArea>();
    auto& fade = TweenParado<ui::TweenAlpha>(sombra.gameObject());
    fade.from = 0.0f;
    fade.to = 0.6f;
    fade.duration = 0.3f;
    fade.onFinished.Add([t = Ref<ControlaEscolhaPersonagem>(&tela)] {
        if (auto* s = t.get()) s->Inicia();
    });
    tela.tween = &fade;

    // All but the shade hangs from this node, which starts at kFora, so moving it moves the whole
    // dialog. Positions below are relative to it: the panel's y of -180 is 120 from the root.
    auto& container = No(root.transform(), "Container", {ControlaEscolhaPersonagem::kFora, 300, 0});
    auto& c = container.transform();
    tela.container = &c;
    tela.m_objectToAnimate = &c;
    auto& painel = Figura(c, "Painel", "painel_personagens", {0, -180, 0}, 1420, 1260, kDialogo + 1);
    painel.gameObject().AddComponent<ui::TapArea>();
    Localizado(c, "Titulo", {0, 360, 0}, kDialogo + 2, kFonteTitulo, "personagens");
    tela.fecha = &BotaoDe(c, "Fechar", "botao_fechar", {640, 380, 0}, 100, 100, kDialogo + 3, tela,
                          &ControlaEscolhaPersonagem::Fecha)
                      .gameObject();
    tela.fecha->SetActive(false);

    // The picture and the nickname.
    tela.fotoPrincipal = &Figura(c, "Foto", "PERSONAGEM-100", {-480, 130, 0}, 300, 300, kDialogo + 2);
    auto& input = No(c, "Input");
    tela.containerInput = &input;
    Localizado(input.transform(), "Rotulo", {170, 230, 0}, kDialogo + 2, kFonteTexto, "seuNome");
    auto& caixa = Figura(input.transform(), "Nome", "painel_nome", {170, 120, 0}, 760, 120, kDialogo + 2);
    caixa.gameObject().AddComponent<ui::TapArea>();
    auto& campo = caixa.gameObject().AddComponent<ui::InputField>();
    campo.characterLimit = ControlaEscolhaPersonagem::kTamanhoNome;
    campo.setDefaultText(engine::Localization::Get("digiteNome"));
    tela.nomeTexto = &Texto(caixa.transform(), "Texto", {}, kDialogo + 3, kFonteBotao);
    campo.label = tela.nomeTexto;
    campo.onSubmit.Add([t = Ref<ControlaEscolhaPersonagem>(&tela)] {
        if (auto* s = t.get()) s->EscolheNome();
    });
    tela.nome = &campo;
    // Shares the place right of the picture with Input, so one starts hidden. The label
    // "NomeInternacional" hangs from the container and stays when either group is switched off.
    auto& texto = No(c, "Texto", {}, false);
    tela.containerTexto = &texto;
    Paragrafo(texto.transform(), "Explica", {170, 160, 0}, kDialogo + 2, 760)
        .setText(engine::Localization::Get("escolhaPiloto"));
    tela.nomeTextoInternacional = &Texto(c, "NomeInternacional", {170, 40, 0}, kDialogo + 2, kFonteTitulo);

    // The 45 pictures, nine to a row.
    auto& grade = No(c, "Personagens", {0, -120, 0});
    for (int n = 1; n <= ControlaEscolhaPersonagem::kPersonagens; ++n) {
        // Columns count from the middle and rows go down, in whole numbers before the cast.
        // Picture 1 (i = 0) lands at (-580, 0), picture 14 (i = 13) at (0, -145), picture 45 (i =
        // 44) at (580, -580).
        const int i = n - 1;
        const engine::Vector3 pos{kPasso * float(i % kColunas - kColunas / 2), -kPasso * float(i / kColunas),
                                  0};
        const std::string nome = "Personagem" + std::to_string(n);
        auto& p = No(grade.transform(), nome.c_str(), pos).AddComponent<Personagem>();
        p.qualPersonagem = n;
        p.controle = &tela;
        BotaoDe(p.transform(), "Foto", ControlaEscolhaPersonagem::Sprite(n).c_str(), {}, kTile, kTile,
                kDialogo + 2, p, &Personagem::Escolhe);
        // Hidden at first. It reaches 42 + 30 = 72 from the tile's middle, 6 past the tile's edge
        // but short of the next tile, which starts at 79.
        p.check = &Figura(p.transform(), "Check", "selo_escolhido", {42, -42, 0}, 60, 60, kDialogo + 4, false)
                       .transform();
        tela.personagens.push_back(&p);
    }
}

}  // namespace

// Dresses a button that another builder has already put in `telas.tutorial`; without one there is
// nothing to do.
void ConstroiPersonagens(TelasDoMenu& telas) {
    auto* botao = telas.tutorial.personagens;
    if (!botao) return;
    // The characters button shows who the player is: the avatar and the nickname on its face.
    auto& foto = botao->gameObject().AddComponent<CarregaFoto>();
    foto.fotoPrincipal = &Figura(*botao, "Foto", "PERSONAGEM-100", {-95, 0, 0}, 110, 110, kInicio + 1);
    auto& nome = botao->gameObject().AddComponent<CarregaNome>();
    nome.nome = &Texto(*botao, "Nome", {50, 0, 0}, kInicio + 1, kFontePequena);

    auto& abre = botao->gameObject().AddComponent<AbrePromptUI>();
    abre.PromptName = ControlaEscolhaPersonagem::kPrompt;
    auto& tutorial = botao->gameObject().AddComponent<AbrePersonagens>();
    auto* b = botao->gameObject().GetComponent<ui::Button>();
    // The tutorial's part runs before the dialog is opened. Call this builder before
    // ConstroiProvisorios: that one binds its step 52 action only where onClick is still empty,
    // and otherwise both actions would run on one press.
    b->onClick.Add([a = Ref<AbrePromptUI>(&abre), t = Ref<AbrePersonagens>(&tutorial)] {
        if (auto* s = t.get()) s->Abre();
        if (auto* s = a.get()) s->Abrir();
    });
}

// Only registers the builder; no dialog is made here. The path ends in the same kPrompt that the
// home button puts in PromptName, so the two must change together.
void RegistraPersonagens() {
    engine::Resources::Register(std::string(PromptUI::kPasta) + ControlaEscolhaPersonagem::kPrompt,
                                PromptPersonagens);
}

}  // namespace game::menu
