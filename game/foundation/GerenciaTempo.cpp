#include "game/foundation/GerenciaTempo.h"

#include <exception>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WhenAll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/foundation/InicializadoresDeAds.h"
#include "game/foundation/ServerTime.h"
#include "game/foundation/ServicosDoMenu.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/consent/ConsentManagement.h"
#include "sdk/core/IInitializableExtensions.h"

engine::Ref<GerenciaTempo> GerenciaTempo::Instance;

namespace {

std::shared_ptr<const Zendrel::Core::IInitializable>& AnalyticsForTests() {
    static auto* analytics = new std::shared_ptr<const Zendrel::Core::IInitializable>();
    return *analytics;
}

engine::Task<> WaitForAnalytics(engine::CancellationToken token) {
    if (auto analytics = AnalyticsForTests()) {
        return Zendrel::Core::IInitializableExtensions::WaitUntilInitialized(std::move(analytics), token);
    }
    return Zendrel::Core::IInitializableExtensions::WaitUntilInitialized(
        Zendrel::Analytics::AnalyticsManager::Instance(), token);
}

// The consent step of the gate, bounded like the trusted-time wait: a consent service that never answers must
// not keep the player on the boot screen. No answer in time, or an error, goes on as a refusal: consent is
// not granted by waiting, so ads stay non-personalised until the service says otherwise.
engine::Task<> WaitForConsent(double timeoutSeconds, engine::CancellationToken token) {
    auto bounded = engine::CancellationTokenSource::CreateLinkedTokenSource(token);
    bounded.CancelAfter(timeoutSeconds);
    try {
        auto update = Zendrel::ConsentManagement::ConsentManagement::UpdateConsentAsync(false, nullptr,
                                                                                        bounded.Token());
        const auto error = co_await update;
        // The flow has logged the error itself.
        if (error) engine::Log::Warning("GerenciaTempo: consent update failed; going on as a refusal");
    } catch (const engine::OperationCanceledException&) {
        // Only our own time-out is a refusal; the gate's cancellation, or one from inside the flow, is the
        // gate's to handle.
        if (token.IsCancellationRequested() || !bounded.IsCancellationRequested()) throw;
        engine::Log::Warning("GerenciaTempo: no consent answer within " +
                             engine::NumberFormat::ToRoundTrip(timeoutSeconds) +
                             " s; going on as a refusal (no personalised ads)");
    }
}

}  // namespace

void GerenciaTempo::RegisterMethods(engine::MethodTable& m) {
    // Scene bindings call these by name.
    m.Add("OnStart", &GerenciaTempo::OnStart);
    m.Add("RefreshServerTime", &GerenciaTempo::RefreshServerTime);
}

void GerenciaTempo::SetAnalyticsForTests(std::shared_ptr<const Zendrel::Core::IInitializable> analytics) {
    AnalyticsForTests() = std::move(analytics);
}

bool GerenciaTempo::offline() const {
    return !ServerTime::Instance().HasServerTime();
}

engine::DateTime GerenciaTempo::cronometroDoJogo() const {
    return ServerTime::Instance().Now();
}

bool GerenciaTempo::EhDomingoDuplo(const engine::DateTime& utc) {
    const engine::DayOfWeek day = utc.DayOfWeek();
    return day == engine::DayOfWeek::Sunday || (day == engine::DayOfWeek::Monday && utc.Hour() < 6);
}

void GerenciaTempo::Awake() {
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void GerenciaTempo::OnEnable() {
    if (Instance.get() != this) return;
    _cancellationOnDisable = std::make_unique<engine::CancellationTokenSource>();
    ServerTime::Instance().ContinuousCheckConnectivity(_cancellationOnDisable->Token());
    RefreshServerTime();
}

void GerenciaTempo::OnDisable() {
    if (!_cancellationOnDisable) return;
    _cancellationOnDisable->Cancel();
    _cancellationOnDisable.reset();
    _isRefreshingServerTime = false;
    ++_refreshGeneration;
}

void GerenciaTempo::Start() {
    if (Instance.get() != this) return;
    _menuSceneLoadOperation = engine::SceneManager::LoadSceneAsync("Menu");
    if (_menuSceneLoadOperation) _menuSceneLoadOperation->setAllowSceneActivation(false);
}

engine::CancellationToken GerenciaTempo::DisableToken() const {
    if (_cancellationOnDisable) return _cancellationOnDisable->Token();
    // Disabled: whatever starts now is over before it begins.
    static auto* cancelled = [] {
        auto* source = new engine::CancellationTokenSource();
        source->Cancel();
        return source;
    }();
    return cancelled->Token();
}

void GerenciaTempo::OnStart() {
    StartGateAsync(engine::Ref<GerenciaTempo>(this), DisableToken()).Forget();
}

engine::Task<> GerenciaTempo::StartGateAsync(engine::Ref<GerenciaTempo> self,
                                             engine::CancellationToken token) {
    const double minimumDelay = self->StartMinimumDelay;
    const double maximumDelay = self->StartMaximumDelay;
    std::exception_ptr failure;
    bool cancelledByDisable = false;
    try {
        engine::Task<> minimum = engine::Delay(minimumDelay, token, engine::TimeKind::Real);
        engine::Task<engine::DateTime> trustedTime =
            ServerTime::Instance().GetServerTimeAsyncWithTimeout(maximumDelay, token);
        engine::Task<> analytics = WaitForAnalytics(token);
        engine::Task<> consent = WaitForConsent(maximumDelay, token);
        engine::Task<> all = engine::WhenAll(minimum, trustedTime, analytics, consent);
        co_await all;

        InicializadoresDeAds& ads = InicializadoresDeAds::Atual();
        ads.InicializaGoogleMobileAds();
        ads.InicializaGoogleMobileAdsNative();
    } catch (const engine::OperationCanceledException&) {
        // Only our own disable stops the boot; a cancellation from inside a wait (the consent flow's, say)
        // would otherwise leave the player on the boot screen for ever.
        cancelledByDisable = token.IsCancellationRequested();
        if (!cancelledByDisable) failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (cancelledByDisable) co_return;
    if (failure) engine::Log::Exception(failure, "GerenciaTempo");
    if (auto* gerencia = self.get()) gerencia->PermiteAtivarMenu();
}

void GerenciaTempo::PermiteAtivarMenu() {
    // The gate may open before this object's first frame has started the preload.
    if (!_menuSceneLoadOperation) _menuSceneLoadOperation = engine::SceneManager::LoadSceneAsync("Menu");
    if (_menuSceneLoadOperation) _menuSceneLoadOperation->setAllowSceneActivation(true);
}

void GerenciaTempo::RefreshServerTime() {
    if (!_cancellationOnDisable) return;
    const engine::CancellationToken token = _cancellationOnDisable->Token();
    if (_isRefreshingServerTime) {
        // "Try again" while a refresh waits: the waiting refresh stays the only one, but the player gets a
        // new check now instead of the rest of the background pause.
        ServerTime::Instance().CheckConnectivityAsync(token).Forget();
        return;
    }
    _isRefreshingServerTime = true;
    RefreshServerTimeAsync(engine::Ref<GerenciaTempo>(this), token).Forget();
}

engine::Task<> GerenciaTempo::RefreshServerTimeAsync(engine::Ref<GerenciaTempo> self,
                                                     engine::CancellationToken token) {
    const uint64_t generation = self->_refreshGeneration;
    ServerTime& serverTime = ServerTime::Instance();
    serverTime.CheckConnectivityAsync(token).Forget();
    try {
        engine::Task<engine::DateTime> known = serverTime.GetServerTimeAsync(token);
        const engine::DateTime agora = co_await known;
        if (auto* gerencia = self.get()) {
            gerencia->_domingoDuplo = EhDomingoDuplo(agora.ToUniversalTime());
            if (ServicosDoMenu::escondeTravaOffline) ServicosDoMenu::escondeTravaOffline();
            if (ServicosDoMenu::checaBauFree) ServicosDoMenu::checaBauFree();
            if (ServicosDoMenu::checaBauGemas) ServicosDoMenu::checaBauGemas();
        }
    } catch (const engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "GerenciaTempo");
    }
    if (auto* gerencia = self.get(); gerencia && gerencia->_refreshGeneration == generation) {
        gerencia->_isRefreshingServerTime = false;
    }
}
