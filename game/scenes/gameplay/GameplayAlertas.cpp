// The run's banners and its quit dialog. Each banner's upper bar sits at y 420 and its lower bar at y 250
// or so, over the road ahead of the car and under the top bar; the bars wait off screen (x -1400 and 1400)
// and slide in. The intro run's instruction and the quit dialog slide in at the upper bars' height. The
// reasoning for the layout is in README.md beside this file.

#include <string>

#include "engine/ui/Panel.h"
#include "game/run/ControlaGameplay.h"
#include "game/runscreens/BotoesSair.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/scenes/gameplay/GameplayWidgets.h"

namespace game::gameplay::widgets {

namespace {

// Taken from the controller's own constant, so the place where the bars are built and the distance
// the controller knows as off screen can't drift apart.
constexpr float kFora = ControlaGUIGP::kFora;
constexpr float kYCima = 420.0f;
constexpr float kYBaixo = 250.0f;
const Color kVeuAlerta{0.55f, 0.06f, 0.06f, 0.55f};
const Color kVeuChefe{0.0f, 0.0f, 0.0f, 0.6f};
const Color kFaixa{0.91f, 0.30f, 0.20f, 1.0f};

// The root is built inactive and the bars, veil and labels under it keep their own active state,
// so switching this one object shows or hides the whole banner.
GameObject& Raiz(Transform& pai, const char* nome) {
    return No(pai, nome, {}, false);
}

// A banner's bar: a panel off screen on its side.
GameObject& Barra(Transform& pai, const char* nome, const char* sprite, float lado, float y, float w, float h,
                  Color cor) {
    // lado is the sign of the side: -1 puts the bar at x -kFora, 1 at x kFora. The upper bars pass
    // -1 and the lower ones 1, so the two halves come in from opposite sides.
    return Imagem(pai, nome, sprite, {lado * kFora, y, 0}, w, h, kAlerta, cor).gameObject();
}

// The veil behind a banner's bars, centred between them: (420 + 250) / 2 puts it at y 335. Its
// depth is one below the bars so that it never covers them.
GameObject& Fundo(Transform& pai, const char* nome, float h, Color cor) {
    auto& s = Imagem(pai, nome, "lente_alerta", {0, (kYCima + kYBaixo) / 2.0f, 0}, ui::Root::kVirtualWidth, h,
                     kAlerta - 1, cor);
    // Starts with no width, so nothing of the veil shows until its x scale is raised; the height
    // is already final.
    s.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    return s.gameObject();
}

// The veil's 380 units around y 335 run from 145 to 525, which takes in the upper bar (345 to 495)
// and the lower one (210 to 290). Changing a bar's height or y means checking this span again.
void PreChefe(Transform& raiz, ControlaGUIGP& c) {
    auto& r = Raiz(raiz, "AlertaPreChefe");
    c.alertaPreChefe = &r;
    c.fundoAlertaPC = &Fundo(r.transform(), "FundoAlertaPC", 380, kVeuAlerta);
    auto& cima = Barra(r.transform(), "AlertaPC", "painel_alerta", -1, kYCima, 1200, 150, kPainel);
    c.alertaPC = &cima;
    c.tipoPreChefe = &Texto(cima.transform(), "TipoPreChefe", {}, kAlerta + 1, 72, {}, kOuro);
    auto& baixo = Barra(r.transform(), "AlertaBaixoPC", "painel_faixa", 1, kYBaixo, 900, 80, kFaixa);
    c.alertaBaixoPC = &baixo;
    // One flame near each end of the 900 wide bar; the sign of x also picks the object's name.
    for (float x : {-360.0f, 360.0f})
        Imagem(baixo.transform(), x < 0 ? "FogoEsq" : "FogoDir", "fogo_alerta", {x, 0, 0}, 70, 70,
               kAlerta + 1, Color::white);
}

// The upper bar sits 20 higher than in the other banners, at y 440, and the veil is taller to
// match: 460 units, from 105 to 565.
void Chefe(Transform& raiz, ControlaGUIGP& c) {
    auto& r = Raiz(raiz, "AlertaChefe");
    c.alertaChefe = &r;
    c.fundoAlertaCh = &Fundo(r.transform(), "FundoAlertaCh", 460, kVeuChefe);
    auto& cima = Barra(r.transform(), "AlertaCh", "painel_alerta", -1, kYCima + 20, 1000, 150, kPainel);
    c.alertaCh = &cima;
    c.nomeCh = &Texto(cima.transform(), "NomeCh", {}, kAlerta + 1, 72, {}, kOuro);
    auto& baixo = Barra(r.transform(), "AlertaBaixoCh", "painel_faixa", 1, kYBaixo, 760, 90, kFaixa);
    c.alertaBaixoCh = &baixo;
    c.nivelCh = &Texto(baixo.transform(), "NivelCh", {}, kAlerta + 1, 48);
    // The frame spans x -705 to -415 and so overlaps the upper bar, whose left end is at -500. Its
    // depth is therefore above the bar and its text, with the portrait one step higher still.
    auto& foto = No(r.transform(), "FotoCh", {-560, 345, 0});
    c.fotoCh = &foto;
    Imagem(foto.transform(), "Moldura", "painel_foto", {}, 290, 290, kAlerta + 2, kPainel);
    c.avatarCh = &Imagem(foto.transform(), "AvatarCh", "chefe1", {}, 250, 250, kAlerta + 3, Color::white);
    auto& gangue = No(r.transform(), "GangueCh", {560, 345, 0});
    c.gangueCh = &gangue;
    c.logoGangue =
        &Imagem(gangue.transform(), "LogoGangue", "Gangues/Logo-Gangue-1", {}, 230, 230, kAlerta + 3, kOuro);
}

// This banner has no veil, so the controller gets just the root, the two bars and the level text.
void Treino(Transform& raiz, ControlaGUIGP& c) {
    auto& r = Raiz(raiz, "AlertaTutorial");
    c.alertaTutorial = &r;
    auto& cima = Barra(r.transform(), "AlertaTut", "painel_alerta", -1, kYCima, 1000, 150, kPainel);
    c.alertaTut = &cima;
    c.nivelTut = &Texto(cima.transform(), "NivelTut", {}, kAlerta + 1, 72, {}, kOuro);
    c.alertaBaixoTut =
        &Barra(r.transform(), "AlertaBaixoTut", "painel_faixa", 1, kYBaixo + 20, 700, 70, kBotaoSecundario);
}

void Missao(Transform& raiz, ControlaGUIGP& c) {
    auto& r = Raiz(raiz, "AlertaMissao");
    c.alertaMissao = &r;
    auto& cima = Barra(r.transform(), "AlertaMss", "painel_alerta", -1, kYCima, 1300, 150, kPainel);
    c.alertaMss = &cima;
    // Filled by the mission panel: the step and the mission's name, and its picture.
    Texto(cima.transform(), "NomeMissaoAlerta", {60, 0, 0}, kAlerta + 1, 52);
    // No pointer to the picture or the name is stored in the controller here, so the object names
    // are the handle this function leaves for finding them. The name is centred at x 60 to leave
    // room for the picture, which ends at x -475.
    Imagem(cima.transform(), "ImagemMissaoAlerta", "Missoes/Missao-1", {-540, 0, 0}, 130, 130, kAlerta + 1,
           Color::white);
    auto& baixo = Barra(r.transform(), "AlertaBaixoMss", "painel_faixa", 1, kYBaixo, 700, 90, kCheck);
    c.alertaBaixoMss = &baixo;
    Imagem(baixo.transform(), "Check", "selo_check", {}, 80, 80, kAlerta + 1, Color::white);
}

// The icon and the name go to the run's controller, not to the interface's. jogo may be null: the
// banner is still built, but nobody is handed those two widgets.
void Achiev(Transform& raiz, ControlaGUIGP& c, ControlaGameplay* jogo) {
    auto& r = Raiz(raiz, "AlertaAchiev");
    c.alertaAchiev = &r;
    auto& cima = Barra(r.transform(), "AlertaAcv", "painel_alerta", -1, kYCima, 1300, 150, kPainel);
    c.alertaAcv = &cima;
    auto& icone =
        Imagem(cima.transform(), "ImagemAchiev", "icone_achiev", {-540, 0, 0}, 120, 120, kAlerta + 1, kOuro);
    auto& nome = Texto(cima.transform(), "NomeAchiev", {60, 0, 0}, kAlerta + 1, 52);
    if (jogo) {
        jogo->imagemAchiev = &icone;
        jogo->nomeAchiev = &nome;
    }
    auto& baixo = Barra(r.transform(), "AlertaBaixoAcv", "painel_faixa", 1, kYBaixo, 700, 90, kOuro);
    c.alertaBaixoAcv = &baixo;
    Imagem(baixo.transform(), "Check", "selo_check", {}, 80, 80, kAlerta + 1, Color::white);
}

// No separate root here: the panel is itself the object that is switched on and moved, and it
// starts both inactive and off screen to the left.
void Instrucao(Transform& raiz, ControlaGUIGP& c) {
    auto& painel =
        Imagem(raiz, "AlertaTt", "painel_instrucao", {-kFora, kYCima, 0}, 1300, 380, kAlerta, kPainel, false);
    c.alertaTt = &painel.gameObject();
    auto& texto = Texto(painel.transform(), "TextoTt", {}, kAlerta + 1, 48);
    // The width is fixed at 1180 inside the 1300 wide panel, leaving 60 on each side, so a long
    // instruction wraps and grows in height rather than running over the edges.
    texto.setWidth(1180);
    texto.setOverflow(ui::Overflow::ResizeHeight);
    c.textoTt = &texto;
}

void TelaSair(Transform& raiz, ControlaGUIGP& c) {
    auto& tela = No(raiz, "TelaSair", {}, false);
    c.telaSair = &tela;
    // Above the pause panel; its veil takes every tap, so no finger reaches the road while it is up.
    tela.AddComponent<ui::Panel>().setDepth(kPainelSair);
    auto& veu =
        Imagem(tela.transform(), "Veu", "lente", {}, ui::Root::kVirtualWidth, 4000, 1, Color(0, 0, 0, 0.6f));
    veu.gameObject().AddComponent<ui::TapArea>();
    auto& botoes = tela.AddComponent<BotoesSair>();
    // The button callbacks hold this reference and test it before each call, so a tap that arrives
    // after the component is gone does nothing.
    auto ref = engine::Ref<BotoesSair>(&botoes);

    // Depths restart at 1 for the veil, 2 for this container, 3 for the buttons and 4 for their
    // labels, because the dialog has a panel of its own.
    auto& container =
        Imagem(tela.transform(), "ContainerSair", "painel_sair", {-kFora, kYCima, 0}, 1200, 820, 2, kPainel);
    c.containerSair = &container.gameObject();
    auto& t = container.transform();
    auto& pergunta = Localizado(t, "Pergunta", {0, 290, 0}, 3, 52, "sairPergunta");
    pergunta.setWidth(1080);
    pergunta.setOverflow(ui::Overflow::ResizeHeight);
    // The three buttons are 150 high and 190 apart, which leaves gaps of 40; the last one ends at
    // y -365, inside the container's lower edge at -410.
    auto& cancelar = Botao(t, "BotaoCancel", "botao_sair_cancelar", {0, 90, 0}, 640, 150, 3, kBotao, [ref] {
        if (auto* b = ref.get()) b->Cancel();
    });
    Localizado(cancelar.transform(), "Rotulo", {}, 4, 52, "cancelar", kTextoEscuro);
    auto& menu = Botao(t, "BotaoMenu", "botao_secundario_sair_menu", {0, -100, 0}, 640, 150, 3,
                       kBotaoSecundario, [ref] {
                           if (auto* b = ref.get()) b->Menu();
                       });
    Localizado(menu.transform(), "Rotulo", {}, 4, 52, "menu");
    // The dialog's component keeps the menu button's tap area, so it can be reached apart from the
    // other two buttons.
    botoes.colMenu = menu.GetComponent<ui::TapArea>();
    auto& jogo = Botao(t, "BotaoSairDoJogo", "botao_secundario_sair_jogo", {0, -290, 0}, 640, 150, 3,
                       kBotaoSecundario, [ref] {
                           if (auto* b = ref.get()) b->SairDoJogo();
                       });
    Localizado(jogo.transform(), "Rotulo", {}, 4, 52, "sairDoJogo");
}

}  // namespace

// Builds every banner and the quit dialog under raiz and fills the controller's pointers to them.
// No step reads what another stored. jogo may be null and matters to the achievement banner alone.
void MontaAlertas(Transform& raiz, ControlaGUIGP& c, ControlaGameplay* jogo) {
    PreChefe(raiz, c);
    Chefe(raiz, c);
    Treino(raiz, c);
    Missao(raiz, c);
    Achiev(raiz, c, jogo);
    Instrucao(raiz, c);
    TelaSair(raiz, c);
}

}  // namespace game::gameplay::widgets
