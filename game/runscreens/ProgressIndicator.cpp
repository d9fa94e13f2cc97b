/*
 * Drives the markers and fill of a run's progress bar and plays the effects for beating the record
 * and passing a rival. Start either switches the object off or begins a coroutine that, a frame
 * later, fills every marker in and sets started_, without which Update does nothing. From then on
 * Update turns the score into a 0-1 share of the goal, the same measure that placed the record and
 * rival markers, so positions can be compared directly. The record effect also runs a coroutine
 * that moves fireworks between an idle and an active list, and each firework's tween hands it back
 * at the end.
 */
#include "game/runscreens/ProgressIndicator.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/CharacterSpriteData.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControleFases.h"
#include "game/run/ModoDoJogo.h"
#include "game/run/TutorialGP.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// False for an unset reference as well, so a screen that was never wired up does not hide the bar.
bool Ativo(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

void Esconde(engine::Component* c) {
    if (c) c->gameObject().SetActive(false);
}

// Scales a canvas element to `escala` over `tempo` and fades its alpha to 0 over the last `fade` of it,
// then hides it. Scaled time, as the run's other effects.
template <typename Alvo>
engine::TweenHandle EscalaEApaga(Alvo& alvo, engine::Vector3 escala, float tempo, float fade) {
    // The tweens hold a Ref and look it up at each step, because the element may be destroyed
    // while they still run. With tempo 1.2 and fade 0.5 the alpha waits 0.7 and then falls over
    // the last 0.5.
    engine::Ref<Alvo> ref(&alvo);
    engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                       [ref](float a) {
                           if (auto* r = ref.get()) r->color.a = a;
                       },
                       0.0f, std::max(fade, 0.0f))
        .SetDelay(std::max(0.0f, tempo - fade))
        .SetUpdate(engine::UpdateMode::Scaled);
    // The handle returned is the scale's, so an OnComplete added by the caller runs when the
    // scaling ends.
    return engine::Tweens::Scale(alvo.transform(), escala, tempo).SetUpdate(engine::UpdateMode::Scaled);
}

}  // namespace

// Written as a negated comparison so that a negative or NaN goal gives 0 too, and the division
// never sees a zero. A score of 250 for a goal of 1000 gives 0.25; 1500 gives 1.
float ProgressIndicator::Progresso(double valor, double meta) {
    if (!(meta > 0.0)) return 0.0f;
    return static_cast<float>(std::clamp(valor / meta, 0.0, 1.0));
}

// Without a TutorialGP instance the answer is no, the same as for a tutorial step below 60.
bool ProgressIndicator::MostraNaCorrida() {
    if (!ModoDoJogo::Normal()) return false;
    if (SaveGame::Instance().Load<bool>("fim", false)) return false;
    auto* t = TutorialGP::Instance.get();
    return t && t->tutorial >= 60;
}

bool ProgressIndicator::ShouldShowProgress() const {
    if (Ativo(_pauseMenu) || Ativo(_startScreen) || Ativo(_deathScreen) || Ativo(_endScreen)) return false;
    if (auto* gui = _gameplayGUI.get(); gui && gui->ArrivedOnBoss()) return false;
    return true;
}

// Takes the authored alpha and rival scale before anything here changes them: Update overwrites
// the group's alpha, and the rival effect starts from this scale.
void ProgressIndicator::Awake() {
    _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    if (auto* g = _canvasGroup.get()) _barAlpha = g->alpha();
    if (auto* r = _rivalImage.get()) _startRivalScale = r->transform().localScale();
}

void ProgressIndicator::Start() {
    Esconde(_recordFeedbackText.get());
    if (!MostraNaCorrida()) {
        gameObject().SetActive(false);
        return;
    }
    StartCoroutine(StartDelayed());
}

// The singletons are looked up only where no reference was set by hand. Leaving early, for want of
// a run core or a goal, keeps started_ false and so keeps Update idle.
engine::Coroutine ProgressIndicator::StartDelayed() {
    co_await engine::WaitForFrame();
    if (!_gameplay) _gameplay = ControlaGameplay::Instance;
    if (!_gameplayGUI) _gameplayGUI = ControlaGUIGP::Instance;
    auto* g = _gameplay.get();
    if (!g) co_return;
    // No goal, no way to the boss to show.
    if (!(g->metaVarsk > 0.0)) {
        gameObject().SetActive(false);
        co_return;
    }
    InitializeBoss();
    InitializeRecord();
    InitializeRival();
    InitializeFireworks();
    UpdatePlayerColor();
    // Last on purpose: Update must not compare the score with markers that are not yet placed.
    started_ = true;
}

// Straight line between the two ends: from (0, 0) to (0, 400), a progress of 0.25 lands on (0,
// 100). With either end missing the marker stays where it is.
void ProgressIndicator::PlaceAt(engine::ui::RectTransform& marker, float progresso) const {
    if (!_startPosition || !_endPosition) return;
    const Vector2 a = _startPosition->anchoredPosition();
    const Vector2 b = _endPosition->anchoredPosition();
    marker.setAnchoredPosition(a + (b - a) * progresso);
}

// The stage number indexes the list of bosses, so it is checked against both ends of the list
// first. With no picture found the boss image is hidden rather than left with the one it had.
void ProgressIndicator::InitializeBoss() {
    auto* boss = _bossImage.get();
    if (!boss) return;
    const int32_t s = ControleFases::Instance ? ControleFases::Instance->faseAtual : 0;
    auto* r = ControlaRivais::Instance.get();
    const CharacterSprite* foto = nullptr;
    if (r && _characterSpriteData && s >= 0 && static_cast<size_t>(s) < r->chefes.size())
        foto = _characterSpriteData->GetCharacterSprite(r->chefes[static_cast<size_t>(s)]);
    if (foto) {
        boss->spriteName = foto->Sprite;
    } else {
        Esconde(boss);
    }
}

// A best score beyond the goal has no place on the bar: for a goal of 5000, a best of 2000 stands
// at 0.4 and one of 6000 hides the marker. _showRecordProgress then stays false, which also keeps
// the record effect from playing.
void ProgressIndicator::InitializeRecord() {
    auto* g = _gameplay.get();
    auto* marca = _recordTransform.get();
    if (!g || !marca) return;
    const double melhor = g->melhorDunveld;
    const double meta = g->metaVarsk;
    if (melhor > 0.0 && melhor <= meta) {
        PlaceAt(*marca, Progresso(melhor, meta));
        _showRecordProgress = true;
    } else {
        Esconde(marca);
    }
}

// Takes the first undefeated rival in list order and stops there. When all are beaten
// _rivalProgress stays empty, and Update reads that as no rival to pass.
void ProgressIndicator::InitializeRival() {
    auto* g = _gameplay.get();
    auto* rival = _rivalImage.get();
    if (!g || !rival) return;
    for (int32_t i = 0; i < static_cast<int32_t>(g->varskRivais.size()); ++i) {
        if (g->IsRivalDefeated(i)) continue;
        _rivalProgress = Progresso(g->varskRivais[static_cast<size_t>(i)], g->metaVarsk);
        const auto nome = g->GetRivalSpriteName(i);
        const CharacterSprite* foto =
            nome && _characterSpriteData ? _characterSpriteData->GetCharacterSprite(*nome) : nullptr;
        if (foto) {
            if (auto* rt = rival->gameObject().GetComponent<engine::ui::RectTransform>())
                PlaceAt(*rt, *_rivalProgress);
            rival->spriteName = foto->Sprite;
        } else {
            Esconde(rival);
        }
        return;
    }
    Esconde(rival);
}

// Builds the whole pool up front; the routine only reuses these and creates none, so
// _numberOfFireworks is also the most that can be up at once.
void ProgressIndicator::InitializeFireworks() {
    if (!_fireworksPrefab) return;
    for (int32_t i = 0; i < _numberOfFireworks; ++i) {
        auto& go = engine::Instantiate(*_fireworksPrefab, _fireworksHolder.get(), false);
        _disabledFireworks.emplace_back(&go);
    }
}

// Keeps each image's own alpha, since only the tint belongs to the player.
void ProgressIndicator::UpdatePlayerColor() {
    auto* jogo = VariaveisDeJogo::Instance.get();
    if (!jogo) return;
    for (auto* img : {_player.get(), _recordFeedbackImage.get()})
        if (img) img->color = engine::Color(jogo->cor.r, jogo->cor.g, jogo->cor.b, img->color.a);
}

// Hides by alpha instead of deactivating the object, because this same method has to keep running
// to bring the bar back. Markers and effects go on being updated while it is hidden.
void ProgressIndicator::Update() {
    auto* g = _gameplay.get();
    if (!g || !started_) return;
    if (auto* grupo = _canvasGroup.get()) grupo->setAlpha(ShouldShowProgress() ? _barAlpha : 0.0f);

    const float p = Progresso(g->varsk, g->metaVarsk);
    if (auto* jogador = _player.get())
        if (auto* rt = jogador->gameObject().GetComponent<engine::ui::RectTransform>()) PlaceAt(*rt, p);
    if (auto* mask = _progressRectMask.get()) {
        // The mask's padding grows with progress: at p 0.5 on a bar 300 high it is 150.
        const float altura = _rectTransform ? _rectTransform->size().y : 0.0f;
        mask->padding.y = p * altura;
    }

    if (_showRecordProgress && g->bateuRecorde && !_playerBeatRecord) PlayRecordFeedback();
    // Strictly greater, so drawing level with the rival does not count as passing. _passedRival
    // then keeps the effect from playing again on each later frame.
    if (_rivalProgress && !_passedRival && p > *_rivalProgress) {
        PlayRivalFeedback();
        _passedRival = true;
    }
#ifndef NDEBUG
    // Developer aid: K plays the record effect, L the rival's.
    if (_showRecordProgress && engine::Input::GetKeyDown(engine::KeyCode::K)) PlayRecordFeedback();
    if (_rivalProgress && !_passedRival && engine::Input::GetKeyDown(engine::KeyCode::L)) PlayRivalFeedback();
#endif
}

// Scale and alpha are put back first because an earlier play leaves the elements enlarged,
// transparent and inactive. The text and the image run on separate times and each hides itself
// when its own scaling ends.
void ProgressIndicator::PlayRecordFeedback() {
    if (auto* texto = _recordFeedbackText.get()) {
        texto->gameObject().SetActive(true);
        texto->transform().setLocalScale(Vector3::one);
        texto->color.a = 1.0f;
        EscalaEApaga(*texto, Vector3::one * _recordFeedbackTextScale, _recordFeedbackTextTime,
                     _recordFeedbackTextFadeTime)
            .OnComplete([t = engine::Ref<engine::ui::Text>(texto)] { Esconde(t.get()); });
    }
    if (auto* imagem = _recordFeedbackImage.get()) {
        imagem->gameObject().SetActive(true);
        imagem->transform().setLocalScale(Vector3::one);
        imagem->color.a = 1.0f;
        EscalaEApaga(*imagem, Vector3::one * _recordFeedbackScale, _recordFeedbackTime,
                     _recordFeedbackImageFadeTime)
            .OnComplete([i = engine::Ref<engine::ui::Image>(imagem)] { Esconde(i.get()); });
    }
    StartCoroutine(FireworksRoutine());
    _playerBeatRecord = true;
}

// Starts from the scale saved in Awake, so a replay does not grow from an already enlarged
// picture.
void ProgressIndicator::PlayRivalFeedback() {
    auto* rival = _rivalImage.get();
    if (!rival) return;
    rival->transform().setLocalScale(_startRivalScale);
    rival->color.a = 1.0f;
    EscalaEApaga(*rival, _startRivalScale * _rivalImageMaxScale, _rivalFeedbackTime, _rivalImageFadeTime);
}

// Takes back whatever an earlier play left up before launching, so the pool starts as full as it
// can. The tween on the transform is killed first, or it would go on scaling a firework that is
// about to be reused.
engine::Coroutine ProgressIndicator::FireworksRoutine() {
    for (auto& f : _enabledFireworks)
        if (auto* go = f.get()) {
            engine::Tweens::Kill(go->transform());
            go->SetActive(false);
            _disabledFireworks.push_back(f);
        }
    _enabledFireworks.clear();
    float t = 0.0f;
    float next = 0.0f;
    while (t < _fireworksTotalTime) {
        // Both clocks start at 0, so the first firework goes up at once, and at most one goes up
        // per frame. With the pool empty the launch waits, and happens on the first frame that
        // finds one returned.
        if (t >= next && !_disabledFireworks.empty()) {
            // Taken from the front while finished ones join the back, so the pool is used in turn.
            // A reference whose object is gone is simply dropped, without moving the next launch.
            auto ref = _disabledFireworks.front();
            _disabledFireworks.erase(_disabledFireworks.begin());
            if (auto* go = ref.get()) {
                go->SetActive(true);
                _enabledFireworks.push_back(ref);
                const Vector3 lo = _fireworksBottomLeft ? _fireworksBottomLeft->position() : Vector3::zero;
                const Vector3 hi = _fireworksTopRight ? _fireworksTopRight->position() : Vector3::zero;
                const Vector3 em(engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), 0.0f);
                if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
                    // Rect transforms place by their anchored position inside the holder.
                    const Vector3 base = _fireworksHolder ? _fireworksHolder->position() : Vector3::zero;
                    rt->setAnchoredPosition({em.x - base.x, em.y - base.y});
                }
                go->transform().setPosition(em);
                auto* imagem = go->GetComponent<engine::ui::Image>();
                if (imagem && !_fireworksColors.empty()) {
                    // The colour brings its own alpha along, which matters on reuse: the previous
                    // fade left it at 0.
                    imagem->color = _fireworksColors[static_cast<size_t>(
                        engine::Random::Range(0, static_cast<int>(_fireworksColors.size())))];
                }
                next = t + engine::Random::Range(_fireworksMinSpawnTime, _fireworksMaxSpawnTime);
                go->transform().setLocalScale(Vector3::one * _fireworksStartScale);
                // Captures references rather than pointers, as the bar or the firework may be gone
                // by the time the tween completes.
                auto fim = [self = engine::Ref<ProgressIndicator>(this), ref] {
                    auto* s = self.get();
                    if (s && ref) s->OnFinishFireworksAnimation(*ref);
                };
                if (imagem) {
                    EscalaEApaga(*imagem, Vector3::one * _fireworksEndScale, _fireworksLifetime,
                                 _fireworksFadeTime)
                        .OnComplete(fim);
                } else {
                    engine::Tweens::Scale(go->transform(), _fireworksEndScale, _fireworksLifetime)
                        .SetUpdate(engine::UpdateMode::Scaled)
                        .OnComplete(fim);
                }
            }
        }
        co_await engine::WaitForFrame();
        t += engine::Time::deltaTime();
    }
}

// A firework not found among the active ones has already been taken back; returning then keeps it
// from entering the idle list twice.
void ProgressIndicator::OnFinishFireworksAnimation(engine::GameObject& fireworks) {
    auto it = std::find_if(_enabledFireworks.begin(), _enabledFireworks.end(),
                           [&](const auto& r) { return r.get() == &fireworks; });
    if (it == _enabledFireworks.end()) return;
    _enabledFireworks.erase(it);
    fireworks.SetActive(false);
    _disabledFireworks.emplace_back(&fireworks);
}
