// The home screen's chests and their opening scenes. Values and layout are reasoned in the README beside
// this file ("Chests").

#include "game/scenes/liveops/BausMenu.h"

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenAlpha.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/liveops/BauFree.h"
#include "game/liveops/BauGemas.h"
#include "game/liveops/BauPromo.h"
#include "game/liveops/ControlaTelaBau.h"
#include "game/liveops/FogoBau.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game {

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace game::menu;

constexpr int kBloco = 2;  // over the home's own buttons
constexpr int kCena = 6;   // the opening scene: a panel over the whole menu
// The chest picture is a unit-sized box scaled like the model it stands for: 960 in the block, 3000 in the
// opening scene.
constexpr float kLarguraBau = 0.135f;
constexpr float kAlturaBau = 0.11f;

const engine::Color kDisponivel{0.97f, 0.62f, 0.16f, 0.9f};
const engine::Color kIndisponivel{0.30f, 0.34f, 0.42f, 0.9f};

engine::ParticleSystem& Particula(Transform& pai, const char* nome) {
    auto& p = No(pai, nome).AddComponent<engine::ParticleSystem>();
    p.main().playOnAwake = false;
    p.main().loop = false;
    return p;
}

// The chest: a holder turned like the model (kGiroInicial) and a picture under it turned back, so that the
// tweens' spins show and the resting chest stands upright.
Transform& Bau(Transform& pai, const char* sprite, Vector3 pos, Ref<Transform>& tampa,
               engine::ui::Button*& botao) {
    auto& bau = No(pai, "Bau", pos);
    bau.transform().setLocalEulerAngles(BauMenu::kGiroInicial);
    bau.transform().setLocalScale(Vector3::one * BauMenu::kEscalaBloco);
    auto& modelo = No(bau.transform(), "Modelo");
    modelo.transform().setLocalRotation(
        engine::Quaternion::Inverse(engine::Quaternion::Euler(BauMenu::kGiroInicial)));
    botao = &Botao(modelo.transform(), "Caixa", sprite, {}, kLarguraBau, kAlturaBau, kBloco + 2, [] {});
    tampa = &Figura(modelo.transform(), "Tampa", "bau_tampa", {0, kAlturaBau * 0.55f, 0}, kLarguraBau * 1.05f,
                    kAlturaBau * 0.3f, kBloco + 3)
                 .transform();
    return bau.transform();
}

// A state line of a block's text column: an icon, then its word, which starts after the icon and shrinks
// to the column (centred, a long word in some languages ran under the icon and out of the block).
engine::GameObject& Estado(Transform& t, const char* nome, float xTexto, const char* icone,
                           const char* chave) {
    auto& linha = No(t, nome, {xTexto, -25, 0}, false);
    Figura(linha.transform(), "Icone", icone, {-110, 0, 0}, 56, 56, kBloco + 1);
    auto& rotulo = Localizado(linha.transform(), "Rotulo", {-72, 0, 0}, kBloco + 1, kFontePequena, chave);
    rotulo.setPivot(engine::ui::Pivot::Left);
    rotulo.setSize(200, 60);  // a height too: an empty label left by the builder has none
    rotulo.setOverflow(engine::ui::Overflow::ShrinkContent);
    return linha;
}

// What both blocks show: background, glow, countdown, badges and the balloon.
void Bloco(engine::GameObject& go, BauMenu& bau, const char* titulo, float xTexto, const char* balaoTexto) {
    auto& t = go.transform();
    bau.corDisponivel = kDisponivel;
    bau.corIndisponivel = kIndisponivel;
    auto& brilho = Figura(t, "Brilho", "lente_brilho", {}, 450, 210, kBloco - 1);
    brilho.setColor(engine::Color(1.0f, 0.85f, 0.3f, 0.3f));
    bau.brilho = &brilho.gameObject();
    // A plain face in the state's colour, framed.
    Figura(t, "Moldura", "painel_bau", {}, 420, 180, kBloco);
    bau.fundo = &Figura(t, "Fundo", "lente_bau", {}, 404, 164, kBloco);
    Localizado(t, "Titulo", {xTexto, 55, 0}, kBloco + 1, kFontePequena, titulo);
    auto& cronometro = No(t, "BlocoCronometro", {xTexto, -25, 0});
    bau.blocoCronometro = &cronometro;
    bau.cronometro = &Texto(cronometro.transform(), "Cronometro", {}, kBloco + 1, kFonteTexto);
    auto& abrir = No(t, "BlocoAbrir", {xTexto, -25, 0}, false);
    bau.blocoAbrir = &abrir;
    Localizado(abrir.transform(), "Rotulo", {}, kBloco + 1, kFonteBotao, "abrirBau");
    bau.offline = &Estado(t, "Offline", xTexto, "icone_falhou", "bauOffline");
    bau.esperando = &Estado(t, "Esperando", xTexto, "cadeado_bau", "bauEsperando");

    // Above the block; a tap closes it.
    auto& balao = Botao(
        t, "Balao", "balao_bau", {0, 200, 0}, 460, 150, kBloco + 4,
        [b = Ref<BauMenu>(&bau)] {
            if (auto* s = b.get()) s->Fecha();
        },
        false);
    balao.transform().setLocalScale(Vector3::zero);
    auto& texto = Paragrafo(balao.transform(), "Texto", {0, 0, 0}, kBloco + 5, 420, kFontePequena);
    texto.gameObject().AddComponent<engine::ui::Localize>().setKey(balaoTexto);
    bau.balao = &balao.gameObject();
    bau.pop = &Som(go, "pop");
}

// The opening scene over the whole menu: veil, the parent the chest flies into, the prize panel.
engine::GameObject& Cena(Transform& menu, const char* nome, BauMenu& bau) {
    auto& cena = No(menu, nome, {}, false);
    cena.AddComponent<engine::ui::Panel>().setDepth(kCena);
    auto& tela = cena.AddComponent<ControlaTelaBau>();
    auto& fade = VeuEFade(cena, 0.75f);
    tela.tween = &fade;
    bau.tween = &fade;
    bau.prompt = &cena;
    bau.pai = &No(cena.transform(), "Pai", {0, 150, 0}).transform();
    auto& container =
        Figura(cena.transform(), "Container", "painel_premio", {BauMenu::kPainelFora, -633, 0}, 1000, 300, 2);
    bau.container = &container.transform();
    bau.particula1 = &Particula(*bau.pai, "Particula1");
    bau.particula2 = &Particula(*bau.pai, "Particula2");
    auto& luz = No(*bau.pai, "Luz").AddComponent<engine::Light>();
    luz.setEnabled(false);
    bau.luz = &luz;
    bau.woosh = &Som(cena, "woosh");
    bau.explosao = &Som(cena, "explosao");
    return cena;
}

FogoBau& Fogo(engine::GameObject& go, Transform& bau) {
    auto& fogo = go.AddComponent<FogoBau>();
    fogo.particula1 = &Particula(bau, "Fogo1");
    fogo.particula2 = &Particula(bau, "Fogo2");
    fogo.PintaChamas();
    fogo.acelera = &Som(go, "fogo_acelera");
    fogo.bau = &bau;
    return fogo;
}

void ConstroiBauFree(Transform& menu, Transform& inicio, BuscaAdPrompt& busca) {
    auto& go = No(inicio, "BauFree", {-235, -70, 0});
    auto& bau = go.AddComponent<BauFree>();
    bau.premioDado = kBaseBauFree;
    Bloco(go, bau, "bauGratis", 75, "bauFreeBalao");
    engine::ui::Button* caixa = nullptr;
    auto& chest = Bau(go.transform(), "bau_free", {-130, 0, -200}, bau.tampa, caixa);
    bau.bau = &chest;
    bau.col = caixa->gameObject().GetComponent<engine::ui::TapArea>();
    // One chest, two taps: at home it opens the video ladder, in the opening scene its lid.
    caixa->onClick.Clear();
    caixa->onClick.Add([b = Ref<BauFree>(&bau)] {
        auto* s = b.get();
        if (!s) return;
        if (s->prompt && s->prompt->activeSelf()) {
            s->AbreTampa();
        } else {
            s->OpenFreeCasePrompt();
        }
    });
    bau.premioBau =
        // In the block's lower corner, clear of the countdown beside it.
        &Figura(go.transform(), "PremioBau", "icone_ouro", {186, -66, 0}, 36, 36, kBloco + 1).gameObject();
    bau.promptBuscaAd = &busca;
    bau.openPopupSfx = &Som(go, "quadro");
    bau.fogo = &Fogo(go, chest);

    auto& cena = Cena(menu, "AberturaBauFree", bau);
    auto& premio =
        Botao(*bau.pai, "Premio", "icone_ouro", {0, 40, -2600}, 260, 260, 4, [b = Ref<BauFree>(&bau)] {
            if (auto* s = b.get()) s->PegaPremio();
        });
    premio.transform().setLocalScale(Vector3::zero);
    bau.premio = &premio.transform();
    bau.colPremio = premio.gameObject().GetComponent<engine::ui::TapArea>();
    bau.colPremio->setEnabled(false);
    auto& c = *bau.container;
    bau.iconeOuro = &Figura(c, "IconeOuro", "icone_ouro", {-120, 30, 0}, 110, 110, 3).transform();
    bau.textoPremio = &Texto(c, "TextoPremio", {60, 30, 0}, 3, kFonteGrande);
    Localizado(c, "Recolher", {0, -95, 0}, 3, kFonteTexto, "toqueParaRecolher");
    bau.setasJogar = &No(cena.transform(), "Setas", {0, -420, 0}).transform();
    Figura(*bau.setasJogar, "Seta", "seta_baixo", {0, 0, 0}, 90, 90, 3);
}

void ConstroiBauGemas(Transform& menu, Transform& inicio) {
    auto& go = No(inicio, "BauGemas", {235, -70, 0});
    auto& bau = go.AddComponent<BauGemas>();
    bau.premioOuro = kBaseOuroBauGemas;
    bau.premioGemas = kGemasBauGemas;
    bau.premioGasol = kGasolinaBauGemas;
    bau.barraCompleta = engine::Color(0.35f, 0.88f, 0.98f, 1.0f);
    bau.barraIncompleta = engine::Color(0.22f, 0.25f, 0.32f, 1.0f);
    Bloco(go, bau, "bauGemas", -75, "bauGemasBalao");
    auto& barras = No(go.transform(), "BlocoBarras", {-75, -25, 0}, false);
    bau.blocoBarras = &barras;
    for (int i = 0; i < BauGemas::kCapacidade; ++i) {
        auto& barra = Figura(barras.transform(), ("Barra" + std::to_string(i + 1)).c_str(), "barra_gasolina",
                             {static_cast<float>(i) * 22.0f - 99.0f, 0, 0}, 16, 50, kBloco + 1);
        barra.setColor(bau.barraIncompleta);
        bau.barras.emplace_back(&barra);
    }
    engine::ui::Button* caixa = nullptr;
    auto& chest = Bau(go.transform(), "bau_gemas", {140, 0, -200}, bau.tampa, caixa);
    bau.bau = &chest;
    bau.col = caixa->gameObject().GetComponent<engine::ui::TapArea>();
    caixa->onClick.Clear();
    caixa->onClick.Add([b = Ref<BauGemas>(&bau)] {
        auto* s = b.get();
        if (!s) return;
        if (s->prompt && s->prompt->activeSelf()) {
            s->AbreTampa();
        } else {
            s->AbreBau();
        }
    });
    bau.fogo = &Fogo(go, chest);

    auto& cena = Cena(menu, "AberturaBauGemas", bau);
    // The three prizes rise over the chest; a tap on any collects them all.
    const auto premio = [&](const char* nome, const char* sprite, Ref<Transform>& destino,
                            Ref<engine::ui::Label>& texto) {
        auto& b = Botao(*bau.pai, nome, sprite, {0, 40, -2600}, 200, 200, 4, [s = Ref<BauGemas>(&bau)] {
            // The first tap collects all three: the others' taps end with the prize collider.
            auto* g = s.get();
            if (g && g->colPremio && g->colPremio->enabled()) g->PegaPremio();
        });
        b.transform().setLocalScale(Vector3::zero);
        destino = &b.transform();
        texto = &Texto(b.transform(), "Texto", {0, -140, 0}, 5, kFonteBotao);
        return b.gameObject().GetComponent<engine::ui::TapArea>();
    };
    bau.colPremio = premio("Premio1", "icone_ouro", bau.premio1, bau.textoOuro);
    premio("Premio2", "icone_gema", bau.premio2, bau.textoGemas);
    premio("Premio3", "icone_gasolina", bau.premio3, bau.textoGasol);
    bau.iconeOuro = bau.premio1;
    bau.iconeGema = bau.premio2;
    Localizado(*bau.container, "Recolher", {0, 0, 0}, 3, kFonteTitulo, "recolher");
    bau.setasJogar = &No(cena.transform(), "Setas", {0, -420, 0}).transform();
    Figura(*bau.setasJogar, "Seta", "seta_baixo", {0, 0, 0}, 90, 90, 3);
}

// Hidden until the shop hands over the free item of set 3 (`fila3`) or 7.
void ConstroiBauPromo(Transform& menu, const char* nome, bool fila3) {
    auto& go = No(menu, nome, {}, false);
    go.AddComponent<engine::ui::Panel>().setDepth(kCena);
    auto& promo = go.AddComponent<BauPromo>();
    promo.promo1 = fila3;
    promo.promo3 = !fila3;
    promo.tween = &VeuEFade(go, 0.75f);
    auto& container = No(go.transform(), "BauContainer", {0, -1400, -1340});
    promo.bauContainer = &container.transform();
    promo.sombra =
        &Figura(container.transform(), "Sombra", "lente_sombra", {0, -200, 0}, 420, 80, 1).transform();
    auto& caixa =
        Botao(container.transform(), "Caixa", "bau_promo", {}, 380, 300, 2, [p = Ref<BauPromo>(&promo)] {
            if (auto* s = p.get()) s->AbreBau();
        });
    promo.tampa = &Figura(caixa.transform(), "Tampa", "bau_tampa", {0, 170, 0}, 400, 90, 3).transform();
    auto& premios =
        Figura(go.transform(), "ContainerPremios", "painel_premio", {1400, -633, 0}, 1000, 300, 2);
    promo.containerPremios = &premios.transform();
    Localizado(premios.transform(), "Recolher", {}, 3, kFonteTitulo, "recolher");
    auto& premio = Botao(go.transform(), "Premio", "icone_gema", {0, 160, -1735}, 240, 240, 4,
                         [p = Ref<BauPromo>(&promo)] {
                             if (auto* s = p.get()) s->PegaPremio();
                         });
    premio.transform().setLocalScale({0, 0, 1});
    promo.premio = &premio.transform();
    promo.iconeGema = &premio.transform();
    promo.colPremio = premio.gameObject().GetComponent<engine::ui::TapArea>();
    promo.colPremio->setEnabled(false);
    promo.particula1 = &Particula(go.transform(), "Particula1");
    promo.particula2 = &Particula(go.transform(), "Particula2");
    auto& luz = No(go.transform(), "Luz").AddComponent<engine::Light>();
    luz.setEnabled(false);
    promo.luz = &luz;
    promo.woosh = &Som(go, "woosh");
    promo.explosao = &Som(go, "explosao");
    promo.fogo = &Fogo(go, container.transform());
}

}  // namespace

void BuildBausMenu(Transform& menu, Transform& inicio, BuscaAdPrompt& busca) {
    ConstroiBauFree(menu, inicio, busca);
    ConstroiBauGemas(menu, inicio);
    ConstroiBauPromo(menu, "BauPromo3", true);
    ConstroiBauPromo(menu, "BauPromo7", false);
}

}  // namespace game
