/*
 * Collects gems from runs, holds the chest through its cooldown and pays three prizes. ContaGemas
 * adds to the saved count, and ChecaBau then picks one of four states (offline, cooling down,
 * filling, ready) and redraws the block. Just the ready state sets livre, which AbreBau requires.
 * AbreBau stores the new cooldown and the zero count, then AbreTampa shows the prizes and
 * PegaPremio pays them. The menu and the return from a run reach the chest through hooks set in
 * Awake and cleared in OnDestroy.
 */
#include "game/liveops/BauGemas.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/Rastros.h"
#include "game/ui/StringBuilderExtensions.h"

engine::Ref<BauGemas> BauGemas::Instance;

namespace {
constexpr const char* kChaveHora = "tempoBauGemas";
constexpr const char* kChaveGemas = "qtdGemasBau";

void Sobe(const engine::Ref<engine::Transform>& t, engine::Vector3 para, float duracao) {
    auto* p = t.get();
    if (!p) return;
    engine::Tweens::MoveLocal(*p, para, duracao).SetEase(engine::Ease::OutBack);
    engine::Tweens::Scale(*p, 1.0f, duracao).SetEase(engine::Ease::OutBack);
}

// Puts a prize at the common starting point with zero scale, so that Sobe can raise and grow it
// when the lid opens.
void Prepara(const engine::Ref<engine::Transform>& t) {
    auto* p = t.get();
    if (!p) return;
    p->setLocalPosition({0.0f, 40.0f, -2600.0f});
    p->setLocalScale(engine::Vector3::zero);
}
}  // namespace

void BauGemas::RegisterMethods(engine::MethodTable& m) {
    BauMenu::RegisterMethods(m);
    // InvokeRepeating and CancelInvoke find the countdown by this string, so it must match theirs.
    m.Add("Cronometro", &BauGemas::Cronometro);
}

int32_t BauGemas::GemasSalvas() {
    const int32_t n = SaveGame::Instance().Load<int32_t>(kChaveGemas, 0);
    if (n >= 0 && n <= kCapacidade) return n;
    engine::Log::Warning("BAUGEMAS: qtdGemasBau " + std::to_string(n) + " NAO EXISTE");
    // A saved 12 reads as 10 and a saved -3 as 0. The save itself is not corrected here, so the
    // warning returns at each read until a new count is written.
    return std::clamp<int32_t>(n, 0, kCapacidade);
}

std::string BauGemas::TextoCronometro(engine::TimeSpan tempo) {
    std::string texto;
    // The format changes below one hour: 1:00:00 reads "01h 00m " and a second later the text is
    // "59m 59s".
    if (tempo.Hours() <= 0) {
        StringBuilderExtensions::AppendNumber(texto, tempo.Minutes(), 2);
        texto += "m ";
        StringBuilderExtensions::AppendNumber(texto, tempo.Seconds(), 2);
        texto += "s";
    } else {
        StringBuilderExtensions::AppendNumber(texto, tempo.Hours(), 2);
        texto += "h ";
        StringBuilderExtensions::AppendNumber(texto, tempo.Minutes(), 2);
        texto += "m ";
    }
    return texto;
}

void BauGemas::Awake() {
    if (!Instance) Instance = this;
    auto& save = SaveGame::Instance();
    const int32_t passo = save.Load<int32_t>("tutorial", 0);
    // Five days back puts the cooldown well in the past. It must be saved before HoraSalva reads
    // the key below, or podeContar would be decided on the old time.
    if (passo == 50) save.Save(kChaveHora, engine::DateTime::Now().AddDays(-5));
    if (passo < 50) tutorial = true;
    horaBau = HoraSalva(kChaveHora);
    if (Online() && Agora() >= horaBau) podeContar = true;
    // A duplicate stops here: it has its own state but must not take over the hooks of the first
    // chest.
    if (Instance.get() != this) return;
    ServicosDoMenu::checaBauGemas = [] {
        if (auto* b = BauGemas::Instance.get()) b->ChecaBau(false);
    };
    // Answers false when there is no chest, so a caller needs no check of its own.
    ServicosDoRetorno::bauPodeContar = [] { return BauGemas::Instance && BauGemas::Instance->podeContar; };
    ServicosDoRetorno::bauContaGemas = [](int gemas) {
        if (auto* b = BauGemas::Instance.get()) b->ContaGemas(gemas);
    };
    ServicosDoRetorno::bauChecaBau = [] {
        if (auto* b = BauGemas::Instance.get()) b->ChecaBau(false);
    };
}

void BauGemas::OnDestroy() {
    // The hooks belong to the registered instance, so a duplicate's end leaves them set.
    if (Instance.get() != this) return;
    Instance.reset();
    ServicosDoMenu::checaBauGemas = nullptr;
    ServicosDoRetorno::bauPodeContar = nullptr;
    ServicosDoRetorno::bauContaGemas = nullptr;
    ServicosDoRetorno::bauChecaBau = nullptr;
}

void BauGemas::Start() {
    // The chest does not evaluate itself here: the settlement re-checks it once it has paid the run.
    premioOuro = PremioDaFase(premioOuro);
    if (auto* l = textoOuro.get()) l->setText(std::to_string(premioOuro));
    if (auto* l = textoGemas.get()) l->setText(std::to_string(premioGemas));
    if (auto* l = textoGasol.get()) l->setText(std::to_string(premioGasol));
}

void BauGemas::ContaGemas(int32_t qtdGemas) {
    // Gems above the tenth are lost, as the game has it.
    const int64_t soma = int64_t{GemasSalvas()} + qtdGemas;
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 8 saved plus 5
    // gives 13 and stores 10, while a negative total stores 0.
    qtdGemasBau = static_cast<int32_t>(std::clamp<int64_t>(soma, 0, kCapacidade));
    SaveGame::Instance().Save<int32_t>(kChaveGemas, qtdGemasBau);
    ChecaBau(true);
}

// Paints every bar on each call, so a lower count also clears old ones: 3 colours bars 0 to 2 as
// complete and the rest as incomplete.
void BauGemas::PintaBarras(int32_t completas) {
    for (size_t i = 0; i < barras.size(); ++i)
        Cor(barras[i], static_cast<int32_t>(i) < completas ? barraCompleta : barraIncompleta);
}

void BauGemas::ChecaBau(bool contado) {
    // ContaGemas passes true because it has just set the count. Other callers pass false to read
    // the save again, which is how AbreBau's stored zero gets here.
    if (!contado) qtdGemasBau = GemasSalvas();
    qtdGemasBau = std::clamp<int32_t>(qtdGemasBau, 0, kCapacidade);
    horaBau = HoraSalva(kChaveHora);
    // Dropped before the cases are tried, so a chest that has stopped being ready cannot stay open
    // to taps.
    livre = false;
    // The order of the cases matters: the connection comes first, then the cooldown, then the
    // count. A chest with 10 gems and an hour left therefore shows the countdown, not the open
    // button.
    if (!Online()) {
        Cor(fundo, corIndisponivel);
        Mostra(blocoAbrir, false);
        Mostra(blocoBarras, false);
        Mostra(blocoCronometro, false);
        Mostra(brilho, false);
        Mostra(offline, true);
    } else if (Agora() < horaBau) {
        Mostra(offline, false);
        Cor(fundo, corIndisponivel);
        Mostra(blocoAbrir, false);
        Mostra(blocoBarras, false);
        Mostra(brilho, false);
        Mostra(blocoCronometro, true);
        // A check from the countdown itself must not add a second one.
        CancelInvoke("Cronometro");
        // The zero delay writes the text straight away, so the block does not show an old time for
        // its first second.
        InvokeRepeating("Cronometro", 0.0f, 1.0f);
    } else if (qtdGemasBau < kCapacidade) {
        Mostra(offline, false);
        Cor(fundo, corIndisponivel);
        Mostra(blocoAbrir, false);
        Mostra(blocoCronometro, false);
        Mostra(brilho, false);
        Mostra(blocoBarras, true);
        CancelInvoke("Cronometro");
        PintaBarras(qtdGemasBau);
    } else {
        Mostra(offline, false);
        Cor(fundo, corDisponivel);
        Mostra(blocoAbrir, true);
        Mostra(brilho, true);
        Mostra(blocoBarras, false);
        Mostra(blocoCronometro, false);
        CancelInvoke("Cronometro");
        livre = true;
    }
    // Applied after the cases so that it wins over them: even a full chest loses its button and
    // livre during the tutorial.
    if (tutorial) {
        Liga(col, false);
        Cor(fundo, corIndisponivel);
        Mostra(blocoAbrir, false);
        Mostra(blocoBarras, false);
        Mostra(blocoCronometro, false);
        Mostra(brilho, false);
        Mostra(offline, false);
        Mostra(esperando, true);
        livre = false;
    }
}

void BauGemas::Cronometro() {
    tempo = horaBau - Agora();
    if (auto* l = cronometro.get()) l->setText(TextoCronometro(tempo));
    // Once the end has passed, an online check lands in the filling or the ready state, and both
    // cancel this repetition.
    if (tempo.Hours() <= 0 && tempo.Minutes() <= 0 && tempo.Seconds() <= 0) ChecaBau(false);
}

void BauGemas::AbreBau() {
    if (!livre) {
        AbreBalao();
        return;
    }
    PintaBarras(0);
    Prepara(premio1);
    Prepara(premio2);
    Prepara(premio3);
    Liga(colPremio, true);
    Voa({10.0f, 720.0f, 0.0f});
    // The cooldown and the emptied count are stored as the chest opens, before its prize is collected: a
    // quit in between loses the prize. Kept as the game has it.
    auto& save = SaveGame::Instance();
    // The cooldown is stored only while GerenciaTempo exists; the count goes to zero either way,
    // so ten new gems are needed in both cases.
    if (GerenciaTempo::Instance) save.Save(kChaveHora, Agora().AddHours(kHorasDeEspera));
    save.Save<int32_t>(kChaveGemas, 0);
    // Reads back the values just saved, which drops livre and turns a second tap into the balloon.
    ChecaBau(false);
}

void BauGemas::AbreTampa() {
    if (!podeAbrir) return;
    AbreTampaComum();
    // The prizes land 300 apart on x, and their growing durations make them arrive one after
    // another.
    Sobe(premio1, {-300.0f, 555.0f, -2600.0f}, 0.3f);
    Sobe(premio2, {0.0f, 555.0f, -2600.0f}, 0.4f);
    Sobe(premio3, {300.0f, 555.0f, -2600.0f}, 0.5f);
    InvokeRepeating("TremeSetas", 2.0f, 4.0f);
}

void BauGemas::PegaPremio() {
    auto* ouro = ControlaOuro::Instance.get();
    // Gold is the condition for closing the scene: without its manager nothing is paid and the
    // prizes stay. Gems and fuel are each skipped alone when their manager is absent.
    if (!ouro) return;
    FechaCena({140.0f, 0.0f, -200.0f});
    auto* rastros = Rastros::Instance.get();
    if (rastros && iconeOuro) rastros->RastroOuro(*iconeOuro, premioOuro);
    ouro->AtualizaOuro(premioOuro);
    if (auto* gemas = ControlaGemas::Instance.get()) {
        if (rastros && iconeGema) rastros->RastroGema(*iconeGema, premioGemas);
        gemas->AtualizaGemas(premioGemas);
    }
    if (auto* gasolina = ControlaGasolina::Instance.get()) gasolina->UsaGasolina(premioGasol, true);
}
