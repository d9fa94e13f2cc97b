/*
 * Runs the cross-promotion panel from setup to close. Setup settles the configuration, picks the
 * main app, has the textures cached, loads the saved state, and then opens the panel, raises the
 * badge or does neither. The two screens share one document and replace each other, and
 * ClearOpenScreens takes down the current one before the next is built. Banner and icon loads run
 * as coroutines that can outlive a screen, a close or the controller itself, so each checks after
 * waiting that its target still exists. One cancellation source serves setup and loads, and is
 * renewed on demand after a close.
 */
#include "sdk/crosspromo/CrossPromoController.h"

#include <algorithm>
#include <cmath>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/crosspromo/CrossPromoAnalytics.h"
#include "sdk/crosspromo/CrossPromoOpener.h"
#include "sdk/crosspromo/OrientationUtils.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace Zendrel::CrossPromo {
namespace {

namespace doc = engine::ui::doc;

// These names must match the two classes that ClearOpenScreens removes from the main screen's
// root.
const char* OrientationClass(Orientation orientation) {
    return orientation == Orientation::Landscape ? "landscape" : "portrait";
}

// Ends the wait when the panel is open, and also when the controller is gone, since a destroyed
// controller could never open it.
class WaitUntilOpened : public engine::CustomYieldInstruction {
  public:
    explicit WaitUntilOpened(engine::Ref<CrossPromoController> controller) : _controller(controller) {}
    bool keepWaiting() override {
        auto* c = _controller.get();
        return c && !c->IsOpened();
    }

  private:
    engine::Ref<CrossPromoController> _controller;
};

}  // namespace

// The cache is held by shared_ptr so that a coroutine can take its own copy and keep the cache
// alive across a wait, even if the controller is destroyed.
CrossPromoController::CrossPromoController() : _textureCache(std::make_shared<CrossPromoTextureCache>()) {}

CrossPromoController::~CrossPromoController() = default;

void CrossPromoController::Start() {
    // The scene is put in the not-ready, no-badge state before setup starts, so that the ready and
    // badge events of the setup come after it.
    OnCrossPromoNotReady.Invoke();
    HideBadgeEvent.Invoke();
    if (SetupOnStart) Core::TaskExtensions::Forget(SetupAsync());
}

void CrossPromoController::OnDestroy() {
    CancelTokenSource();
}

engine::CancellationToken CrossPromoController::CancellationToken() {
    // Created on first use, and again after CancelTokenSource has reset it. A token must therefore
    // be taken before a wait: one fetched after a close would belong to a new source and not show
    // the cancellation.
    if (!_cancellationTokenSource) _cancellationTokenSource.emplace();
    return _cancellationTokenSource->Token();
}

void CrossPromoController::CancelTokenSource() {
    if (!_cancellationTokenSource) return;
    _cancellationTokenSource->Cancel();
    _cancellationTokenSource->Dispose();
    _cancellationTokenSource.reset();
}

// UseRemoteConfig decides whether to wait for the remote value first or to set up at once from the
// configuration already on the panel.
engine::Task<> CrossPromoController::SetupAsync() {
    if (UseRemoteConfig) return SetupAsync(RemoteConfig::RemoteConfigManager::Instance());
    return SetupInternalAsync();
}

engine::Task<> CrossPromoController::SetupAsync(RemoteConfig::RemoteConfigManager& remoteConfigManager) {
    engine::Ref<CrossPromoController> self(this);
    auto ready =
        Core::IInitializableExtensions::WaitUntilInitialized(remoteConfigManager, CancellationToken());
    co_await ready;
    // The controller may have been destroyed during the wait, so no member may be touched until
    // the reference has been checked. The same check follows the other waits in this class.
    if (!self) co_return;
    // Read into a local first, so a missing or unreadable remote value leaves the panel's own
    // configuration in place.
    CrossPromoConfig remote;
    if (remoteConfigManager.TryGetObject(CrossPromoConfigRemoteConfig, remote))
        crossPromoConfig = std::move(remote);
    auto setup = SetupInternalAsync();
    co_await setup;
}

engine::Task<> CrossPromoController::SetupAsync(CrossPromoConfig config) {
    // Moved into the member before the setup task is made, because the setup reads only the
    // member.
    crossPromoConfig = std::move(config);
    return SetupInternalAsync();
}

engine::Task<> CrossPromoController::SetupInternalAsync() {
    engine::Ref<CrossPromoController> self(this);
    // With no configuration, the results of an earlier setup are cleared, so IsReadyToOpen turns
    // false and OpenPanel refuses.
    if (!crossPromoConfig) {
        _mainAppInfo.reset();
        _haveBannerTexture = false;
        _haveAnyIcon = false;
        co_return;
    }
    // Has to run before MainApp, whose result points into AppInfos and would be invalidated by the
    // erase.
    crossPromoConfig->DropUnsafeRecords();
    const CrossPromoInfo* main = crossPromoConfig->MainApp();
    // A copy, so the featured app stays valid when a later setup replaces the configuration.
    _mainAppInfo = main ? std::optional<CrossPromoInfo>(*main) : std::nullopt;
    auto cache = _textureCache;
    auto precache =
        cache->PreCacheTextures(_mainAppInfo ? &*_mainAppInfo : nullptr, crossPromoConfig->AppInfos,
                                OrientationUtils::CurrentScreenOrientation(), CancellationToken());
    const std::pair<bool, bool> cached = co_await precache;
    if (!self) co_return;
    // The first flag tells whether a banner for the main app is there, the second whether there is
    // an icon for the list.
    _haveBannerTexture = cached.first;
    _haveAnyIcon = cached.second;
    // Without an icon the setup ends here: the ready event is not raised and the saved state is
    // not loaded.
    if (!_haveAnyIcon) co_return;
    // The saved state is read once; a repeated setup keeps the object in memory, with changes that
    // may still be on their way to disk.
    if (!_saveData) {
        auto loading = LoadSaveAsync();
        co_await loading;
        if (!self) co_return;
    }
    OnCrossPromoReady.Invoke();
    if (AutoOpenOnce && !_saveData->OpenedOnce) {
        // The badge announces a main app that the main screen has not shown last: with "a" saved
        // and "b" featured it shows, with "a" featured again it does not. An app without an Id
        // raises no badge.
        OpenPanel();
    } else if (_mainAppInfo && _mainAppInfo->Id && !_mainAppInfo->Id->empty() &&
               _mainAppInfo->Id != _saveData->LastMainAppId) {
        ShowBadgeEvent.Invoke();
    }
}

engine::Task<> CrossPromoController::LoadSaveAsync() {
    engine::Ref<CrossPromoController> self(this);
    std::shared_ptr<CrossPromoSaveData> loaded;
    auto reading =
        CrossPromoSaveData::LoadFromFileAsync(CrossPromoSaveData::SaveDataPath(), CancellationToken());
    try {
        loaded = co_await reading;
    } catch (const engine::OperationCanceledException&) {
        // Cancellation is passed on rather than treated as a failed read, which would put fresh
        // data in place of a save that may be intact.
        throw;
    } catch (...) {
        engine::Log::Exception(std::current_exception(),
                               "[CrossPromoController] The saved state could not be read");
    }
    if (!self) co_return;
    // A failed read or a null result starts from fresh data, so _saveData is set whenever this
    // finishes with the controller alive.
    _saveData = loaded ? loaded : CrossPromoSaveData::Create();
}

void CrossPromoController::SaveInBackground() {
    if (_saveData)
        Core::TaskExtensions::Forget(_saveData->SaveToFileAsync(CrossPromoSaveData::SaveDataPath()));
}

void CrossPromoController::OpenPanel() {
    if (_isOpened) return;
    // Without the saved state the setup has not finished (a banner can be cached with no icon).
    if (!_saveData || (!_haveBannerTexture && !_haveAnyIcon)) {
        engine::Log::Warning("[CrossPromoController] Trying to open Cross-Promo panel before setup finished");
        return;
    }
    // The main screen needs a banner; without one the panel opens straight on the app list.
    if (_haveBannerTexture) {
        Core::TaskExtensions::Forget(OpenMainScreenAsync());
    } else {
        OpenAppList();
    }
    // Set without waiting for the banner, so IsOpened can be true before the main screen is
    // visible, and a second call meanwhile returns early.
    _isOpened = true;
    if (!_saveData->OpenedOnce) {
        _saveData->OpenedOnce = true;
        SaveInBackground();
    }
    OnPanelOpenedEvent.Invoke();
}

std::shared_ptr<engine::CustomYieldInstruction> CrossPromoController::OpenPanelCoroutine() {
    OpenPanel();
    return std::make_shared<WaitUntilOpened>(engine::Ref<CrossPromoController>(this));
}

// Cancelling comes first, so that a banner or icon load still under way finds its token cancelled
// and does not bring a screen back. It does not test _isOpened, so the closed event is raised on
// each call.
void CrossPromoController::ClosePanel() {
    _isOpened = false;
    CancelTokenSource();
    ClearOpenScreens();
    if (auto* document = _uiDocument.get()) document->setEnabled(false);
    OnPanelClosedEvent.Invoke();
}

engine::Task<> CrossPromoController::OpenMainScreenAsync() {
    engine::Ref<CrossPromoController> self(this);
    ClearOpenScreens();
    if (!_haveBannerTexture) co_return;
    const Orientation orientation = OrientationUtils::CurrentScreenOrientation();
    if (auto* document = _uiDocument.get(); document && document->panelSettings)
        OrientationUtils::SetReferenceResolution(*document->panelSettings, orientation);
    // Taken before the wait, so that a close during the load cancels this very token.
    const auto token = CancellationToken();
    auto cache = _textureCache;
    auto loading = cache->GetPromoBannerAsync(_mainAppInfo ? &*_mainAppInfo : nullptr, orientation, token);
    const auto banner = co_await loading;
    // Closed meanwhile: the panel stays closed.
    if (!self || token.IsCancellationRequested()) co_return;
    auto* document = _uiDocument.get();
    if (!document) co_return;
    document->setVisualTreeAsset(_mainScreenTemplate);
    document->setEnabled(true);
    _mainScreenRoot = &document->rootVisualElement();
    // The root takes the focus because the Escape handler is registered on it.
    _mainScreenRoot->focusable = true;
    _mainScreenRoot->Focus();
    _mainScreenRoot->AddToClassList(OrientationClass(orientation));
    SetMainTexture(banner);
    RegisterMainScreenCallbacks();
    // Without a main app there is nothing to log or remember, and the badge is left as it is.
    if (!_mainAppInfo) co_return;
    CrossPromoAnalytics::LogMainScreenImpression(*_mainAppInfo);
    if (_saveData) {
        // Remembered so that the next setup raises no badge for the same app.
        _saveData->LastMainAppId = _mainAppInfo->Id;
        SaveInBackground();
    }
    HideBadgeEvent.Invoke();
}

void CrossPromoController::SetMainTexture(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!_mainScreenRoot) return;
    if (auto* banner = _mainScreenRoot->Q({}, "main-promo__banner")) {
        banner->style.backgroundImage = texture;
        banner->MarkDirty();
    }
}

void CrossPromoController::OpenAppList() {
    ClearOpenScreens();
    if (!_haveAnyIcon) return;
    auto* document = _uiDocument.get();
    if (!document) return;
    document->setVisualTreeAsset(_appListTemplate);
    document->setEnabled(true);
    _appListRoot = &document->rootVisualElement();
    _appListRoot->focusable = true;
    _appListRoot->Focus();
    // The task is kept as well as forgotten, so that CellsTask can be waited for.
    _cellsTask = CreateAppCellsAsync();
    Core::TaskExtensions::Forget(_cellsTask);
    RegisterAppListCallbacks();
    CrossPromoAnalytics::LogAppListImpression();
}

engine::Task<> CrossPromoController::CreateAppCellsAsync() {
    engine::Ref<CrossPromoController> self(this);
    if (!_appListRoot || !crossPromoConfig || !_appCellTemplate) co_return;
    auto* scroll = _appListRoot->Q<doc::ScrollView>("app-list");
    if (!scroll) co_return;
    doc::VisualElement* container = &scroll->contentContainer();
    // Going back to the main screen does not cancel the token, so the container's own liveness is
    // what tells a running load that its list is gone.
    const auto containerAlive = container->liveness();
    const auto token = CancellationToken();
    // Apps not installed first; the configuration's order within each group.
    std::vector<std::pair<bool, CrossPromoInfo>> apps;
    // The installed state is asked once per app and stored, so the sort compares fixed values. The
    // records are copied because the configuration can be replaced while icons load.
    for (const auto& app : crossPromoConfig->AppInfos)
        apps.emplace_back(app.IsAppInstalled(), app);
    // For A installed, B not, C installed, D not, the order becomes B, D, A, C.
    std::stable_sort(apps.begin(), apps.end(),
                     [](const auto& a, const auto& b) { return !a.first && b.first; });
    auto cache = _textureCache;
    const auto cellTemplate = _appCellTemplate;
    std::vector<doc::VisualElement*> cells;
    for (const auto& [installed, app] : apps) {
        auto loading = cache->GetIconAsync(&app, token);
        const auto texture = co_await loading;
        if (!self || containerAlive.expired() || token.IsCancellationRequested()) co_return;
        // An app without an icon gets no cell.
        if (!texture) continue;
        auto cell = cellTemplate->Instantiate();
        if (auto* icon = cell->Q({}, "app-cell__icon")) icon->style.backgroundImage = texture;
        if (auto* label = cell->Q<doc::Label>({}, "app-cell__label")) label->setText(app.Title.value_or(""));
        doc::VisualElement* clickTarget = cell->Q({}, "app-cell");
        if (!clickTarget) clickTarget = cell.get();
        // The handler keeps its own copy of the record, since the local list is gone by the time
        // of a tap, and a reference that turns null with the controller.
        clickTarget->AddClickHandler([self, record = app](doc::VisualElement&) {
            if (auto* controller = self.get()) controller->OnAppCellClick(record);
        });
        // Cells stay hidden until the padding is set, so the grid does not shift in view. The
        // container owns each cell after Add, and the stored pointers rely on it, hence the
        // liveness checks after each wait.
        cell->style.visible = false;
        cells.push_back(&container->Add(std::move(cell)));
    }
    if (cells.empty()) co_return;
    if (cells.size() == 1) {
        co_await engine::Yield();
        // The list can be closed during this wait too, and the cells with it.
        if (!self || containerAlive.expired() || token.IsCancellationRequested()) co_return;
    }
    const float cellWidth = cells.front()->resolvedWidth();
    const float containerWidth = container->resolvedWidth();
    // A cell of no width (a template without one) cannot make columns.
    if (std::isfinite(cellWidth) && std::isfinite(containerWidth) && cellWidth > 0.0f) {
        // Only whole columns count, and the space left over is halved to centre them: a container
        // of 1000 with cells of 300 fits 3 columns, leaves 100 and gets a left padding of 50.
        const float columns = std::floor(containerWidth / cellWidth);
        container->style.paddingLeft = std::max(0.0f, (containerWidth - cellWidth * columns) * 0.5f);
    }
    // Runs even if the widths were unusable; the cells then appear without the centring.
    for (auto* cell : cells)
        cell->style.visible = true;
    container->MarkDirty();
}

void CrossPromoController::ClearOpenScreens() {
    if (_mainScreenRoot) {
        // Has to come before the root is set to null, because removing the key handler goes
        // through the root.
        UnregisterMainScreenCallbacks();
        // The orientation used at opening is not stored, so both classes are removed.
        _mainScreenRoot->RemoveFromClassList("portrait");
        _mainScreenRoot->RemoveFromClassList("landscape");
        _mainScreenRoot = nullptr;
    }
    if (_appListRoot) {
        UnregisterAppListCallbacks();
        // Cell handlers are not recorded in _listHandlers, so they are cleared on the elements
        // themselves.
        for (auto* cell : _appListRoot->QueryAll({}, "app-cell"))
            cell->ClearClickHandlers();
        _appListRoot = nullptr;
    }
    if (_textureCache) _textureCache->ClearMemoryCache();
}

void CrossPromoController::RegisterMainScreenCallbacks() {
    engine::Ref<CrossPromoController> self(this);
    // A name the template does not contain is skipped, so a template may leave out a button. The
    // liveness handle is stored with the raw pointer for the later removal.
    auto on = [&](const char* name, void (CrossPromoController::*handler)()) {
        if (auto* element = _mainScreenRoot->Q(name)) {
            const auto id = element->AddClickHandler([self, handler](doc::VisualElement&) {
                if (auto* controller = self.get()) (controller->*handler)();
            });
            _mainHandlers.push_back({element, element->liveness(), id});
        }
    };
    on("button-play-now", &CrossPromoController::OnPlayNow);
    on("banner", &CrossPromoController::OnPlayNow);
    on("button-back", &CrossPromoController::OnMainScreenBack);
    on("button-more-games", &CrossPromoController::OnMoreGames);
    _mainKeyHandler = _mainScreenRoot->AddKeyUpHandler([self](doc::KeyUpEvent& event) {
        if (event.keyCode != engine::KeyCode::Escape) return;
        if (auto* controller = self.get()) controller->ClosePanel();
        event.StopPropagation();
    });
}

void CrossPromoController::UnregisterMainScreenCallbacks() {
    for (auto& r : _mainHandlers) {
        // The element may have been destroyed with its tree, so the handle is tested before the
        // pointer is used.
        if (!r.alive.expired()) r.element->RemoveClickHandler(r.id);
    }
    _mainHandlers.clear();
    // Zero stands for no key handler, which makes a repeated call harmless.
    if (_mainScreenRoot && _mainKeyHandler) _mainScreenRoot->RemoveKeyUpHandler(_mainKeyHandler);
    _mainKeyHandler = 0;
}

void CrossPromoController::RegisterAppListCallbacks() {
    engine::Ref<CrossPromoController> self(this);
    if (auto* back = _appListRoot->Q("button-back")) {
        const auto id = back->AddClickHandler([self](doc::VisualElement&) {
            if (auto* controller = self.get()) controller->OnAppListBack();
        });
        // Recorded like the main screen's handlers, but in a separate list, so that each screen
        // removes just its own.
        _listHandlers.push_back({back, back->liveness(), id});
    }
    _listKeyHandler = _appListRoot->AddKeyUpHandler([self](doc::KeyUpEvent& event) {
        if (event.keyCode != engine::KeyCode::Escape) return;
        if (auto* controller = self.get()) controller->OnAppListBack();
        event.StopPropagation();
    });
}

void CrossPromoController::UnregisterAppListCallbacks() {
    for (auto& r : _listHandlers) {
        if (!r.alive.expired()) r.element->RemoveClickHandler(r.id);
    }
    _listHandlers.clear();
    if (_appListRoot && _listKeyHandler) _appListRoot->RemoveKeyUpHandler(_listKeyHandler);
    _listKeyHandler = 0;
}

void CrossPromoController::OnPlayNow() {
    const CrossPromoInfo* info = _mainAppInfo ? &*_mainAppInfo : nullptr;
    // The opener is called even without a main app, with null; the click is logged only when there
    // is a record to name.
    CrossPromoOpener::OpenCrossPromo(info);
    if (info) CrossPromoAnalytics::LogMainScreenClick(*info);
}

void CrossPromoController::OnMainScreenBack() {
    ClosePanel();
}

void CrossPromoController::OnMoreGames() {
    // Changes screens within the open panel: _isOpened stays true and no opened or closed event is
    // raised.
    OpenAppList();
}

void CrossPromoController::OnAppListBack() {
    // Mirrors the choice in OpenPanel: without a banner the list was the first screen, so going
    // back closes the panel.
    if (_haveBannerTexture) {
        Core::TaskExtensions::Forget(OpenMainScreenAsync());
    } else {
        ClosePanel();
    }
}

void CrossPromoController::OnAppCellClick(const CrossPromoInfo& app) {
    CrossPromoOpener::OpenCrossPromo(&app);
    CrossPromoAnalytics::LogAppListClick(app);
}

}  // namespace Zendrel::CrossPromo
