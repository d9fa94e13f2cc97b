/*
 * Covers a gold price with the gold held plus gems for the rest. OnEnable reads the gold and the
 * pending cost and fixes the gem price; Confirmar works from those stored numbers, so it depends
 * on OnEnable having run. After payment the screen named by tipoCompra completes the purchase and
 * the dialog closes shortly after.
 */
#include "game/liveops/GerenciaCompraSemOuro.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/liveops/PaineisDeCompra.h"
#include "game/powerups/ControlaTelaPowerUps.h"
#include "game/ui/Prompt.h"

void GerenciaCompraSemOuro::RegisterMethods(engine::MethodTable& m) {
    m.Add("Fechar", &GerenciaCompraSemOuro::Fechar);
}

int32_t GerenciaCompraSemOuro::PrecoEmGemas(int32_t custo, int32_t ouro, int32_t proporcao) {
    // Also keeps a zero ratio out of the division below.
    if (custo <= 0 || proporcao <= 0) return 0;
    // Cost 1250 with 900 held at ratio 100 lacks 350, which gives 3 gems. A lack of 40 divides to
    // 0 and is raised to 1. Negative gold counts as 0, and 64 bits keep the subtraction from
    // overflowing.
    const int64_t falta = int64_t(custo) - std::max<int64_t>(ouro, 0);
    const int64_t gemas = falta / proporcao;
    return int32_t(std::clamp<int64_t>(gemas, 1, std::numeric_limits<int32_t>::max()));
}

int32_t GerenciaCompraSemOuro::OuroTomado(int32_t custo, int32_t ouro) {
    // With 900 held and a cost of 1250 it takes 900; with 2000 held it takes 1250; a negative
    // balance takes 0.
    return std::max(0, std::min(ouro, custo));
}

void GerenciaCompraSemOuro::OnEnable() {
    PaineisDeCompra::MostraConfirmacao(tela1.get(), tela2.get());
    ouroAtual = SaveGame::Instance().Load<int32_t>("ouro", 0);
    auto* jogo = VariaveisDeJogo::Instance.get();
    // Without VariaveisDeJogo the cost is 0, so the gem price becomes 0 and Confirmar refuses the
    // exchange.
    custoEmOuro = jogo ? jogo->custoAtual : 0;
    // Subtracted in 64 bits and clamped, since a large cost less a negative balance may not fit in
    // 32.
    faltaOuro =
        int32_t(std::clamp<int64_t>(int64_t(custoEmOuro) - ouroAtual, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()));
    if (proporcaoUmGemaEmOuro <= 0)
        engine::Log::Error("GERENCIACOMPRASEMOURO: proporcaoUmGemaEmOuro " +
                           std::to_string(proporcaoUmGemaEmOuro) + " nao e positiva, a troca fica recusada");
    emGemas = PrecoEmGemas(custoEmOuro, ouroAtual, proporcaoUmGemaEmOuro);
    if (auto* l = custoGema.get()) l->setText(emGemas > 0 ? std::to_string(emGemas) : std::string("-"));
}

void GerenciaCompraSemOuro::Confirmar() {
    // Without this a price of 0 would pass the wallet test below and complete a purchase for
    // nothing.
    if (emGemas <= 0) {
        engine::Log::Warning("GERENCIACOMPRASEMOURO: nada a trocar (custo " + std::to_string(custoEmOuro) +
                             ", proporcao " + std::to_string(proporcaoUmGemaEmOuro) + "), nada foi pago");
        Fechar();
        return;
    }
    auto* gemas = ControlaGemas::Instance.get();
    // The wallet is read again here, as its count may have changed while the dialog was open.
    if (gemas) qtdGemasAtual = gemas->gemaAtual;
    if (qtdGemasAtual >= emGemas) {
        if (gemas) gemas->AtualizaGemas(-emGemas);
        qtdGemasAtual -= emGemas;
        // Uses the cost and gold that set the gem price, so both parts match: in the example of
        // 1250 with 900 held, 3 gems and 900 gold.
        const int32_t ouro = OuroTomado(custoEmOuro, ouroAtual);
        if (ouro > 0) {
            if (auto* o = ControlaOuro::Instance.get()) o->AtualizaOuro(-ouro);
        }
        if (auto* c = col.get()) c->setEnabled(false);
        const std::string tipo =
            VariaveisDeJogo::Instance ? VariaveisDeJogo::Instance->tipoCompra : std::string();
        if (tipo == "POWERUPS") {
            if (auto* p = ControlaTelaPowerUps::Instance.get()) p->CompraComGema();
        } else if (tipo == "CARROS") {
            if (auto* c = ControlaTelaCarros::Instance.get()) c->CompraComGema();
        }
        Invoke(&GerenciaCompraSemOuro::Fechar, kEsperaFechar);
        return;
    }
    PaineisDeCompra::MostraSemGemas(tela1.get(), tela2.get());
}

void GerenciaCompraSemOuro::Fechar() {
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* p = Prompt::Instance.get()) p->Fechar();
}
