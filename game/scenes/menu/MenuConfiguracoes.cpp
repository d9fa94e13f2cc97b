// The settings panel: sound, sensitivity, the language page, the sign-in button, the links, quit and the
// version, on two pages that slide inside the dialog frame. Layout values are in the README beside this file.

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteSizes.h"
#include "game/liveops/ConectaGCConfig.h"
#include "game/liveops/ConectaGPGSConfig.h"
#include "game/menus/BotaoFacebook.h"
#include "game/menus/BotaoInsta.h"
#include "game/menus/BotaoLingua.h"
#include "game/menus/Privacidade.h"
#include "game/menus/SairJogo.h"
#include "game/menus/Sensibilidade.h"
#include "game/menus/SetaLingua.h"
#include "game/menus/Som.h"
#include "game/menus/Versao.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuInicio.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game::menu {

namespace {

using engine::Ref;
using engine::Transform;
namespace ui = engine::ui;

// Inside the dialog frame (its widgets from 100).
constexpr int kProfundidade = 105;
constexpr int kAltura = 1500;
// The home's buttons (MenuBarra.cpp).
constexpr int kProfundidadeBotaoInicio = 2;
// Flags are drawn at this size (the sprites' own, so the flag can take it as the language changes).
constexpr float kBandeiraL = 110.0f, kBandeiraA = 74.0f;

// Each language's name as its speakers write it: the page is read by someone who may not read the current
// language.
constexpr std::array<const char*, SetaLingua::kLinguas> kNomesProprios{
    "English", "Português",  "Español", "Français",      "Deutsch",  "Italiano",  "Bahasa Indonesia",
    "Русский", "Nederlands", "日本語",  "한국어",        "简体中文", "繁體中文",  "العربية",
    "Türkçe",  "Norsk",      "Suomi",   "Bahasa Melayu", "हिन्दी",    "Tiếng Việt"};

template <typename T, typename F>
ui::Button& BotaoDe(Transform& pai, const char* nome, const char* sprite, engine::Vector3 pos, float w,
                    float h, T& alvo, F metodo) {
    return Botao(pai, nome, sprite, pos, w, h, kProfundidade, [a = Ref<T>(&alvo), metodo] {
        if (auto* s = a.get()) (s->*metodo)();
    });
}

void PaginaConfig(Transform& tela1, SetaLingua& lingua) {
    auto& go = tela1.gameObject();

    // Sound: the caption and the button that names the mode.
    Localizado(tela1, "SomRotulo", {-300, 520, 0}, kProfundidade, kFonteTexto, "som");
    auto& som = go.AddComponent<::Som>();
    auto& botaoSom =
        BotaoDe(tela1, "Som", "botao_secundario_som", {250, 520, 0}, 440, 120, som, &::Som::MudaSom);
    som.texto = &Texto(botaoSom.transform(), "Texto", {}, kProfundidade + 1, kFonteTexto);

    // Sensitivity: minus, the track with its knob, plus, and the value over the knob's track.
    Localizado(tela1, "SensibilidadeRotulo", {0, 400, 0}, kProfundidade, kFonteTexto, "sensibilidade");
    auto& sens = go.AddComponent<Sensibilidade>();
    auto& menos = BotaoDe(tela1, "Diminui", "botao_secundario_menos", {-480, 290, 0}, 110, 110, sens,
                          &Sensibilidade::Diminui);
    Texto(menos.transform(), "Rotulo", {}, kProfundidade + 1, kFonteBotao, "-");
    auto& mais = BotaoDe(tela1, "Aumenta", "botao_secundario_mais", {480, 290, 0}, 110, 110, sens,
                         &Sensibilidade::Aumenta);
    Texto(mais.transform(), "Rotulo", {}, kProfundidade + 1, kFonteBotao, "+");
    auto& trilho = Figura(tela1, "Trilho", "barra_trilho_sensibilidade", {0, 290, 0}, 640, 24, kProfundidade);
    auto& botao = Figura(trilho.transform(), "Botao", "botao_sensibilidade", {}, 70, 90, kProfundidade + 1);
    sens.botaoSensibilidade = &botao.transform();
    sens.texto = &Texto(tela1, "Valor", {0, 200, 0}, kProfundidade, kFonteBotao);

    // The language: the current flag and the way to the second page.
    auto& idioma = BotaoDe(tela1, "Idioma", "botao_secundario_idioma", {0, 60, 0}, 640, 130, lingua,
                           &SetaLingua::MudaTela);
    auto& bandeira = Figura(idioma.transform(), "Bandeira", "bandeira", {-230, 0, 0}, kBandeiraL, kBandeiraA,
                            kProfundidade + 1);
    lingua.linguaAtual = &bandeira;
    Localizado(idioma.transform(), "Rotulo", {40, 0, 0}, kProfundidade + 1, kFonteTexto, "idioma");

    // The games service's sign-in (and the other platform's, which hides itself here).
    auto& gpgs = No(tela1, "ConectarGPGS").AddComponent<ConectaGPGSConfig>();
    auto& conecta = BotaoDe(gpgs.transform(), "Botao", "botao_conectar", {0, -100, 0}, 640, 130, gpgs,
                            &ConectaGPGSConfig::Conecta);
    gpgs.botaoConectar = conecta.gameObject().GetComponent<ui::Sprite>();
    gpgs.conectadoTexto = &Texto(conecta.transform(), "Texto", {}, kProfundidade + 1, kFonteTexto);
    auto& gc = Figura(tela1, "ConectarGC", "botao_conectar", {0, -100, 0}, 640, 130, kProfundidade);
    auto& gcConfig = gc.gameObject().AddComponent<ConectaGCConfig>();
    gcConfig.botaoConectar = &gc;

    // The links: two social pages, the privacy policy and the maker's site.
    auto& rede1 = BotaoDe(tela1, "Facebook", "botao_secundario_rede1", {-450, -270, 0}, 270, 120,
                          go.AddComponent<BotaoFacebook>(), &BotaoFacebook::Abre);
    Texto(rede1.transform(), "Rotulo", {}, kProfundidade + 1, kFontePequena, "Facebook");
    auto& rede2 = BotaoDe(tela1, "Insta", "botao_secundario_rede2", {-150, -270, 0}, 270, 120,
                          go.AddComponent<BotaoInsta>(), &BotaoInsta::Abre);
    Texto(rede2.transform(), "Rotulo", {}, kProfundidade + 1, kFontePequena, "Instagram");
    auto& privacidade = No(tela1, "Privacidade", {150, -270, 0}).AddComponent<Privacidade>();
    BotaoDe(privacidade.transform(), "Botao", "botao_secundario_link", {}, 270, 120, privacidade,
            &Privacidade::Abre);
    Localizado(privacidade.transform(), "Rotulo", {}, kProfundidade + 1, kFontePequena, "privacidade");
    auto& site = No(tela1, "Site", {450, -270, 0}).AddComponent<Privacidade>();
    site.privacidade = false;
    BotaoDe(site.transform(), "Botao", "botao_secundario_link", {}, 270, 120, site, &Privacidade::Abre);
    Localizado(site.transform(), "Rotulo", {}, kProfundidade + 1, kFontePequena, "site");

    // Quit, and the version under it.
    auto& sair = BotaoDe(tela1, "Sair", "botao_sair", {0, -450, 0}, 520, 130, go.AddComponent<SairJogo>(),
                         &SairJogo::Sair);
    Localizado(sair.transform(), "Rotulo", {}, kProfundidade + 1, kFonteTexto, "sairDoJogo");
    auto& versao = go.AddComponent<Versao>();
    versao.texto = &Texto(tela1, "Versao", {0, -600, 0}, kProfundidade, kFontePequena);
    versao.texto->setColor(engine::Color(0.75f, 0.8f, 0.9f, 1));
}

void PaginaLinguas(Transform& tela2, SetaLingua& lingua) {
    Localizado(tela2, "Titulo", {0, 600, 0}, kProfundidade, kFonteTitulo, "idioma");
    for (int i = 0; i < SetaLingua::kLinguas; ++i) {
        const auto& l = SetaLingua::kTabela[size_t(i)];
        const engine::Vector3 pos{-465.0f + 310.0f * float(i % 4), 450.0f - 150.0f * float(i / 4), 0};
        auto& go = No(tela2, std::string(l.botao).c_str(), pos);
        auto& b = go.AddComponent<BotaoLingua>();
        b.qualLingua = std::string(l.nome);
        b.lingua = &lingua;
        auto& botao =
            BotaoDe(go.transform(), "Botao", "botao_lingua", {}, 290, 120, b, &BotaoLingua::SetaLingua);
        auto* face = botao.gameObject().GetComponent<ui::Sprite>();
        face->setColor(lingua.corNormal);
        lingua.botoes[size_t(i)] = face;
        auto& rotulo = Texto(botao.transform(), "Nome", {}, kProfundidade + 1, kFontePequena);
        rotulo.setPlainText(kNomesProprios[size_t(i)]);
        // Dark ink reads on both faces; a long name shrinks to the button.
        rotulo.setColor(engine::Color(0.08f, 0.09f, 0.14f, 1));
        rotulo.setWidth(270);
        rotulo.setOverflow(ui::Overflow::ShrinkContent);
        // Every flag takes the same size, so the one on the first page keeps its place.
        ui::SpriteSizes::Register(face->atlas(), l.bandeira, {kBandeiraL, kBandeiraA});
    }
    auto& confirma =
        BotaoDe(tela2, "Confirmar", "botao", {0, -400, 0}, 520, 140, lingua, &SetaLingua::AlteraLingua);
    Localizado(confirma.transform(), "Rotulo", {}, kProfundidade + 1, kFonteBotao, "confirmar");
}

}  // namespace

void ConstroiConfiguracoes(TelasDoMenu& telas, Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "Configuracoes", {}, false);
    auto& lingua = go.AddComponent<SetaLingua>();
    auto& tela1 = No(go.transform(), "Tela1");
    auto& tela2 = No(go.transform(), "Tela2", {SetaLingua::kFora, 0, 0});
    lingua.tela1 = &tela1.transform();
    lingua.tela2 = &tela2.transform();
    PaginaConfig(tela1.transform(), lingua);
    PaginaLinguas(tela2.transform(), lingua);

    // The settings button, a square beside the characters button on the home.
    auto& abre =
        Botao(*telas.config, "Configuracoes", "botao_secundario_config", {-450, -430, 0}, 300, 110,
              kProfundidadeBotaoInicio, [p = Ref<Prompt>(&prompt), c = Ref<Transform>(&go.transform())] {
                  if (p && c) p->Abrir(*c, "configuracoes", kAltura, true);
              });
    Localizado(abre.transform(), "Rotulo", {0, 4, 0}, kProfundidadeBotaoInicio + 1, kFontePequena,
               "configuracoes");
}

}  // namespace game::menu
