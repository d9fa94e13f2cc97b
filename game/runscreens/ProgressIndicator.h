#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ControlaGameplay;
class ControlaGUIGP;
class CharacterSpriteData;

// The stage run's progress bar, drawn on a canvas: the player's marker climbs from the start to the boss at
// the end as the score nears the goal, with the best score's marker and the next unbeaten rival on the way.
// Beating the record plays an effect with fireworks, passing the rival a short one on its picture. Hidden
// while a full screen is up and from the boss's arrival on; absent from event, post-game and tutorial runs.
class ProgressIndicator : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> _startPosition, _endPosition;
    engine::Ref<engine::ui::Image> _player;
    engine::Ref<ControlaGameplay> _gameplay;
    engine::Ref<ControlaGUIGP> _gameplayGUI;
    const CharacterSpriteData* _characterSpriteData = nullptr;
    engine::Ref<engine::ui::Image> _bossImage;
    engine::Ref<engine::ui::RectMask> _progressRectMask;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _pauseMenu, _startScreen, _deathScreen, _endScreen;
    engine::Ref<engine::ui::RectTransform> _recordTransform;
    engine::Ref<engine::ui::Image> _recordFeedbackImage;
    engine::Ref<engine::ui::Text> _recordFeedbackText;
    float _recordFeedbackScale = 2.5f, _recordFeedbackTime = 1.2f, _recordFeedbackImageFadeTime = 0.5f;
    float _recordFeedbackTextScale = 1.6f, _recordFeedbackTextTime = 1.8f, _recordFeedbackTextFadeTime = 0.6f;
    int32_t _numberOfFireworks = 8;
    float _fireworksLifetime = 0.9f, _fireworksFadeTime = 0.4f, _fireworksStartScale = 0.2f,
          _fireworksEndScale = 1.6f;
    float _fireworksMinSpawnTime = 0.08f, _fireworksMaxSpawnTime = 0.25f, _fireworksTotalTime = 2.5f;
    const engine::Template* _fireworksPrefab = nullptr;
    engine::Ref<engine::Transform> _fireworksHolder;
    engine::Ref<engine::Transform> _fireworksBottomLeft, _fireworksTopRight;
    std::vector<engine::Color> _fireworksColors;
    engine::Ref<engine::ui::Image> _rivalImage;
    float _rivalImageMaxScale = 1.8f, _rivalImageFadeTime = 0.3f, _rivalFeedbackTime = 0.7f;

    // State.
    bool _showRecordProgress = false;
    bool _playerBeatRecord = false;
    bool _passedRival = false;
    float _barAlpha = 1.0f;
    std::optional<float> _rivalProgress;
    engine::Vector3 _startRivalScale = engine::Vector3::one;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    std::vector<engine::Ref<engine::GameObject>> _disabledFireworks, _enabledFireworks;

    bool ShouldShowProgress() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Coroutine StartDelayed();
    void InitializeBoss();
    void InitializeRecord();
    void InitializeRival();
    void InitializeFireworks();
    void UpdatePlayerColor();
    engine::Coroutine FireworksRoutine();
    void OnFinishFireworksAnimation(engine::GameObject& fireworks);

    // Where a marker stands for a score: clamped to 0-1 of the goal; 0 for a goal of 0.
    static float Progresso(double valor, double meta);
    // The bar is shown at all in this run.
    static bool MostraNaCorrida();

  private:
    void PlaceAt(engine::ui::RectTransform& marker, float progresso) const;
    void PlayRecordFeedback();
    void PlayRivalFeedback();
    bool started_ = false;
};
