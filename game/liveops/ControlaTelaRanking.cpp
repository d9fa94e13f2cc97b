/*
 * Runs the ranking dialog from its opening to the handover of a waiting prize. OnEnable, given
 * trusted time, and the four Clique handlers write the season and score labels, then call
 * MostraTab, which resets the rows and starts Preenche without waiting for it. Preenche asks the
 * RankingDataController for the tab's document, and FillData turns it into rows and the player's
 * place. For last season's group the place goes on to ControlaTelaTemporada, which is opened while
 * a reward is pending. The requests share the cancellation source that OnEnable makes and
 * OnDisable cancels.
 */
#include "game/liveops/ControlaTelaRanking.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/PlayerData.h"
#include "game/liveops/ControlaTelaTemporada.h"
#include "game/liveops/RankingDataController.h"
#include "game/ui/NumberExtensions.h"
#include "game/ui/Prompt.h"
#include "game/ui/TimeSpanExtensions.h"

namespace {

using engine::Localization;

constexpr float kSlide = 0.3f;
constexpr int kAlturaPremio = 1200;

void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->setText(text);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* go = object.get()) go->SetActive(shown);
}

std::string Avatar(int32_t picture) {
    return "PERSONAGEM-" + std::to_string(picture);
}

std::string Unplaced() {
    return std::to_string(RankingData::MaxEntryCount) + "+";
}

}  // namespace

bool ControlaTelaRanking::TemHoraConfiavel() {
    auto* clock = GerenciaTempo::Instance.get();
    return clock && !clock->offline();
}

RankingDataController* ControlaTelaRanking::Controlador() {
    if (!_controller) _controller = engine::GameObject::FindObjectOfType<RankingDataController>(true);
    return _controller.get();
}

ControlaTelaTemporada* ControlaTelaRanking::TelaTemporada() {
    if (!_telaTemporada) _telaTemporada = engine::GameObject::FindObjectOfType<ControlaTelaTemporada>(true);
    return _telaTemporada.get();
}

void ControlaTelaRanking::OnEnable() {
    // The slide in starts from the right.
    if (auto* c = container.get()) c->setLocalPosition({kFora, 300.0f, 0.0f});
    PromptInstance::OnEnable();
    // A cancelled source stays cancelled, so each opening needs a fresh one, and it must exist
    // before MostraTab takes its token.
    _cancelOnDisable = std::make_unique<engine::CancellationTokenSource>();
    if (auto* fade = tween.get()) fade->PlayForward();
    SetText(seuNivel, std::to_string(PlayerData::Level()));
    if (auto* foto = minhaFoto.get()) foto->setSpriteName(Avatar(PlayerData::Picture()));
    EscreveVarsk(PlayerData::RankingScore());
    // Read before MostraTab, because FillData puts this word in front of each prize.
    premioString = Localization::Get("premio");

    const std::string recomeca = Localization::Get("temporadaRecomeca");
    if (!TemHoraConfiavel()) {
        // No trusted time: no season to name, no leaderboard to ask for.
        SetText(temporadaComeca, recomeca + " -");
        SetText(qualTemporada, "-");
        Show(ultima, false);
        Show(trava, false);
        if (auto* col = colLocal.get()) col->setEnabled(false);
        if (auto* col = colMundial.get()) col->setEnabled(false);
        return;
    }
    if (!PlayerData::RankingSeasonPendingReward().IsValid()) {
        SetText(qualTemporada, Localization::Get("temporadaAtual"));
        MostraTab(Tab::GroupNow);
        SoUmBotao(ultima.get());
    } else {
        // A prize waits: last season's group first, where the prize dialog opens.
        SetText(qualTemporada, Localization::Get("ultimaTemporada"));
        MostraTab(Tab::GroupLast);
        SoUmBotao(volta.get());
    }
    RankingSeason season;
    if (auto* controller = Controlador()) season = controller->CurrentSeason();
    // Asked before the controller has read trusted time: the season of the trusted clock now.
    if (!season.IsValid()) season = RankingSeason(RankingDataController::Now());
    // The extra minute counts a started minute as a whole one: 20 seconds left goes to the timer
    // as 1 minute 20 seconds.
    const engine::TimeSpan left =
        season.EndingDateTime() - RankingDataController::Now() + engine::TimeSpan::FromMinutes(1);
    SetText(temporadaComeca, recomeca + " " + TimeSpanExtensions::ToRankingTimer(left));
    if (auto* col = colLocal.get()) col->setEnabled(true);
    if (auto* col = colMundial.get()) col->setEnabled(true);
}

void ControlaTelaRanking::Start() {
    _iniciado = true;
}

// Requests still in flight see the cancellation; the source stays in place until the next OnEnable
// replaces it.
void ControlaTelaRanking::OnDisable() {
    PromptInstance::OnDisable();
    if (_cancelOnDisable) _cancelOnDisable->Cancel();
}

engine::TweenHandle ControlaTelaRanking::GetOpenAnimation() {
    if (auto* c = container.get(); c && TemHoraConfiavel())
        engine::Tweens::MoveLocalX(*c, 0.0f, kSlide).SetEase(engine::Ease::OutBack);
    // Nothing for the base: it never runs the finished-opening step by itself.
    return {};
}

engine::TweenHandle ControlaTelaRanking::GetCloseAnimation() {
    if (auto* fade = tween.get()) fade->PlayReverse();
    auto* c = container.get();
    if (!c) return {};
    return engine::Tweens::MoveLocalX(*c, kFora, kSlide);
}

void ControlaTelaRanking::Inicia() {
    OnPromptFinishedOpening();
}

void ControlaTelaRanking::Fecha() {
    Close();
}

void ControlaTelaRanking::EscreveVarsk(double score) {
    SetText(meuVarsk, NumberExtensions::ToScoreString(score));
}

// Leaves only the given button of the four visible. A null argument matches none of them, so all
// four are hidden.
void ControlaTelaRanking::SoUmBotao(engine::GameObject* shown) {
    for (const auto* button : {&ultima, &volta, &ultimaMundial, &voltaMundial}) {
        if (auto* go = button->get()) go->SetActive(go == shown);
    }
}

void ControlaTelaRanking::CliqueAtual() {
    EscreveVarsk(PlayerData::RankingScore());
    SetText(qualTemporada, Localization::Get("temporadaAtual"));
    MostraTab(Tab::GroupNow);
    SoUmBotao(ultima.get());
}

void ControlaTelaRanking::CliqueMundial() {
    EscreveVarsk(PlayerData::RankingScore());
    SetText(qualTemporada, Localization::Get("temporadaAtual"));
    MostraTab(Tab::WorldNow);
    SoUmBotao(ultimaMundial.get());
}

// Last season's score is asked of the controller; without one it shows as a score of 0.
void ControlaTelaRanking::CliqueUltima() {
    auto* controller = Controlador();
    EscreveVarsk(controller ? controller->LastSeasonScore() : 0.0);
    SetText(qualTemporada, Localization::Get("ultimaTemporada"));
    MostraTab(Tab::GroupLast);
    SoUmBotao(volta.get());
}

void ControlaTelaRanking::CliqueUltimaMundial() {
    auto* controller = Controlador();
    EscreveVarsk(controller ? controller->LastSeasonScore() : 0.0);
    SetText(qualTemporada, Localization::Get("ultimaTemporada"));
    MostraTab(Tab::WorldLast);
    SoUmBotao(voltaMundial.get());
}

// Each later group spans five levels: group 2 gives 5*2-4 = 6 and 5*2 = 10, so "6-10". Group 1 is
// written apart because the formula would start it at 1, and zero or negative groups take the same
// text.
std::string ControlaTelaRanking::FaixaDoGrupo(int32_t group) {
    if (group <= 1) return "0-5";
    return std::to_string(5 * group - 4) + "-" + std::to_string(5 * group);
}

// Look first, data later: SetaGraficos clears the rows before the request starts, and Preenche may
// still be running when this returns. World tabs leave suaClasse as it was.
void ControlaTelaRanking::MostraTab(Tab tab) {
    const bool group = tab == Tab::GroupNow || tab == Tab::GroupLast;
    SetaGraficos(group);
    if (group) SetText(suaClasse, FaixaDoGrupo(PlayerData::RankingLevelGroup()));
    // A result that arrives after a switch of tab is still shown: the last request to answer wins.
    const engine::CancellationToken token =
        _cancelOnDisable ? _cancelOnDisable->Token() : engine::CancellationToken();
    Preenche(engine::Ref<ControlaTelaRanking>(this), tab, token).Forget();
}

// Puts the screen into its waiting state: rows out at kFora, trava shown, colours and arrows of
// the chosen side. FillData ends that state.
void ControlaTelaRanking::SetaGraficos(bool group) {
    // Before the first frame the rows are where they were built, and their bounds are not known yet.
    if (auto* view = scroll.get(); view && _iniciado) view->ResetPosition();
    Show(trava, true);
    for (const auto& row : usuarios) {
        auto* t = row.get();
        if (!t) continue;
        // Row slides are delayed, so one from the tab before may still be pending and would pull
        // the row into view with old data.
        engine::Tweens::Kill(t);
        t->setLocalPosition({kFora, t->localPosition().y, 0.0f});
    }
    SetText(classeAtual, Localization::Get(group ? "suaClasse" : "classeGlobal"));
    if (auto* w = fundo.get()) w->setColor(group ? corLocal : corMundial);
    if (auto* w = mancha.get()) w->setColor(group ? corManchaLocal : corManchaMundial);
    Show(setaLocal, group);
    Show(brilhoLocal, group);
    Show(setaMundial, !group);
    Show(brilhoMundial, !group);
}

// Places count from 0. With three prizes, place 2 gets premios[2] and place 3 gets 1.
int32_t ControlaTelaRanking::PremioDe(size_t place) const {
    // A prize list shorter than the rows (editor data) pays what an unplaced player gets.
    return place < premios.size() ? premios[place] : 1;
}

std::optional<int> ControlaTelaRanking::FillData(const RankingData& data) {
    // The shortest list sets the count, so i is a valid index in each of them. With 7 entries and
    // longer lists elsewhere, rows from index 7 on stay out at kFora.
    const size_t n = std::min({data.Entries().size(), RankingData::MaxEntryCount, usuarios.size(),
                               nomes.size(), varsk.size(), fotos.size(), premioTexto.size()});
    const std::string me = PlayerData::RankingPublicId().value_or(std::string());
    std::optional<int> place;
    for (size_t i = 0; i < n; ++i) {
        const RankingEntry& entry = data.Entries()[i];
        // Names come from other players: never read as markup.
        if (auto* l = nomes[i].get()) l->setPlainText(entry.name);
        if (auto* l = varsk[i].get()) l->setText(NumberExtensions::ToScoreString(entry.score));
        if (auto* s = fotos[i].get()) s->setSpriteName(Avatar(entry.picture));
        if (auto* t = usuarios[i].get()) {
            // Rows arrive one after another: row 5 waits 0.5 s, then slides for 0.3 s.
            engine::Tweens::MoveLocalX(*t, 0.0f, kSlide).SetDelay(static_cast<float>(i) / 10.0f);
        }
        if (auto* l = premioTexto[i].get()) l->setText(premioString + ": " + std::to_string(PremioDe(i)));
        // Two absent ids are equal: a player without an id finds the row merged for them.
        if (entry.public_id == me) {
            // There is no break after a match, as later rows still need filling; should two rows
            // match, the later one gives the place.
            place = static_cast<int>(i);
            if (auto* tela = TelaTemporada()) tela->meuPremio = PremioDe(i);
        }
    }
    SetText(minhaPos, place ? std::to_string(*place + 1) : Unplaced());
    Show(trava, false);
    return place;
}

// Static, with self taken by value, because the coroutine can outlive the screen: the Ref is kept
// in the coroutine's frame and can be asked again after the wait.
engine::Task<> ControlaTelaRanking::Preenche(engine::Ref<ControlaTelaRanking> self, Tab tab,
                                             engine::CancellationToken token) {
    auto* screen = self.get();
    if (!screen) co_return;
    engine::Ref<RankingDataController> controller = screen->Controlador();
    if (!controller) co_return;
    engine::Task<RankingDataController::Document> request;
    switch (tab) {
        case Tab::GroupNow:
            request = controller->GetGroupRankingAsync(token);
            break;
        case Tab::GroupLast:
            request = controller->GetPreviousGroupRankingAsync(token);
            break;
        case Tab::WorldNow:
            request = controller->GetGlobalRankingAsync(token);
            break;
        case Tab::WorldLast:
            request = controller->GetPreviousGlobalRankingAsync(token);
            break;
    }
    const RankingDataController::Document document = co_await request;
    // The pointer from before the wait may belong to a screen that is gone, so it is fetched anew.
    // Without a document the rows stay out.
    screen = self.get();
    if (!screen || !document) co_return;
    const std::optional<int> place = screen->FillData(*document);
    // Only last season's group feeds the prize dialog; the other tabs are done once their rows are
    // filled.
    if (tab != Tab::GroupLast) co_return;

    auto* prize = screen->TelaTemporada();
    if (!prize) co_return;
    // Done before the reward check, so the dialog's place and prize are set even if nothing waits.
    prize->PreencheDadosAntes(place, screen->premios);
    // Read after the request, so a reward collected meanwhile no longer opens the dialog. While
    // one waits, each fill of this tab opens it.
    if (!PlayerData::RankingSeasonPendingReward().IsValid()) co_return;
    // Only the collect button closes it.
    if (auto* frame = Prompt::Instance.get()) frame->Abrir(prize->transform(), "", kAlturaPremio, false);
    if (auto* c = controller.get()) prize->PreencheDadosDepois(*c);
}
