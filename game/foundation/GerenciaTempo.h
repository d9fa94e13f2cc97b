#pragma once

#include <cstdint>
#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/text/DateTime.h"
#include "sdk/core/IInitializable.h"

// The trusted game clock as the game reads it, and the boot sequence: it preloads "Menu" with activation held
// back, keeps the trusted-time checks running while it is enabled, and its start-up gate OnStart decides when
// the menu appears. Kept across scenes; a later copy destroys itself.
class GerenciaTempo : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static engine::Ref<GerenciaTempo> Instance;

    // Least time the boot scene stays up, and longest wait for trusted time, in seconds of real time.
    float StartMinimumDelay = 3.0f;
    float StartMaximumDelay = 6.0f;

    // Double Sunday: the trusted day is a Sunday, or a Monday before 06:00 UTC. Set by each clock refresh.
    bool domingoDuplo() const { return _domingoDuplo; }
    // No trusted time yet: the screens that need it show their offline state.
    bool offline() const;
    engine::DateTime cronometroDoJogo() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The start-up gate: bound to the end of the boot scene's tracking-permission step.
    void OnStart();
    // A fresh clock check; a refresh already waiting is not doubled.
    void RefreshServerTime();

    // The rule of domingoDuplo for a trusted UTC time.
    static bool EhDomingoDuplo(const engine::DateTime& utc);

    // Tests: what the gate waits for as the analytics start-up instead of the analytics manager (nullptr: the
    // manager again).
    static void SetAnalyticsForTests(std::shared_ptr<const Zendrel::Core::IInitializable> analytics);

    bool isRefreshingServerTime() const { return _isRefreshingServerTime; }
    const std::shared_ptr<engine::AsyncOperation>& menuSceneLoadOperation() const {
        return _menuSceneLoadOperation;
    }

  private:
    static engine::Task<> StartGateAsync(engine::Ref<GerenciaTempo> self, engine::CancellationToken token);
    static engine::Task<> RefreshServerTimeAsync(engine::Ref<GerenciaTempo> self,
                                                 engine::CancellationToken token);
    void PermiteAtivarMenu();
    engine::CancellationToken DisableToken() const;

    std::shared_ptr<engine::AsyncOperation> _menuSceneLoadOperation;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationOnDisable;
    bool _isRefreshingServerTime = false;
    // Which refresh owns _isRefreshingServerTime: a refresh cut short by a disable must not clear the flag
    // of one started after it.
    uint64_t _refreshGeneration = 0;
    bool _domingoDuplo = false;
};
