#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/doc/UIDocument.h"
#include "engine/ui/doc/VisualElement.h"
#include "engine/ui/doc/VisualTreeAsset.h"
#include "sdk/crosspromo/CrossPromoConfig.h"
#include "sdk/crosspromo/CrossPromoSaveData.h"
#include "sdk/crosspromo/CrossPromoTextureCache.h"

namespace Zendrel::RemoteConfig {
class RemoteConfigManager;
}

namespace Zendrel::CrossPromo {

// A full-screen panel that promotes the maker's other apps, drawn by a document from three templates: a main
// screen featuring one app with a big banner, an app list of icon cells, and the cell. It sets itself up
// once (configuration, banner and icons downloaded to disk, saved state), tells the scene whether it is
// ready and whether a badge should show, may open by itself once, and opens a promoted app when tapped.
// Main thread.
class CrossPromoController : public engine::Behaviour {
  public:
    static constexpr const char* CrossPromoConfigRemoteConfig = "CrossPromoConfig";

    engine::Event<> OnPanelOpenedEvent;
    engine::Event<> OnPanelClosedEvent;

    std::optional<CrossPromoConfig> crossPromoConfig;  // editor-set default; replaced by setup
    bool SetupOnStart = true;
    bool AutoOpenOnce = false;
    bool UseRemoteConfig = true;
    engine::Ref<engine::ui::doc::UIDocument> _uiDocument;
    std::shared_ptr<const engine::ui::doc::VisualTreeAsset> _mainScreenTemplate;
    std::shared_ptr<const engine::ui::doc::VisualTreeAsset> _appListTemplate;
    std::shared_ptr<const engine::ui::doc::VisualTreeAsset> _appCellTemplate;
    engine::Event<> OnCrossPromoReady;
    engine::Event<> OnCrossPromoNotReady;
    engine::Event<> ShowBadgeEvent;
    engine::Event<> HideBadgeEvent;

    CrossPromoController();
    ~CrossPromoController() override;

    void Start() override;
    void OnDestroy() override;

    bool IsOpened() const { return _isOpened; }
    bool IsReadyToOpen() const { return _haveAnyIcon; }
    bool WasNeverOpened() const { return !_saveData || !_saveData->OpenedOnce; }

    engine::Task<> SetupAsync();
    engine::Task<> SetupAsync(RemoteConfig::RemoteConfigManager& remoteConfigManager);
    engine::Task<> SetupAsync(CrossPromoConfig config);

    void OpenPanel();
    // Opens the panel; the wait ends once it is open.
    std::shared_ptr<engine::CustomYieldInstruction> OpenPanelCoroutine();
    void ClosePanel();

    // Inspection.
    const std::optional<CrossPromoInfo>& MainAppInfo() const { return _mainAppInfo; }
    bool HaveBannerTexture() const { return _haveBannerTexture; }
    const std::shared_ptr<CrossPromoSaveData>& SaveData() const { return _saveData; }
    engine::ui::doc::VisualElement* MainScreenRoot() const { return _mainScreenRoot; }
    engine::ui::doc::VisualElement* AppListRoot() const { return _appListRoot; }
    const std::shared_ptr<CrossPromoTextureCache>& TextureCache() const { return _textureCache; }
    // The last cell grid's layout task (tests wait for it).
    const engine::Task<>& CellsTask() const { return _cellsTask; }

  private:
    engine::CancellationToken CancellationToken();
    engine::Task<> SetupInternalAsync();
    engine::Task<> LoadSaveAsync();
    engine::Task<> OpenMainScreenAsync();
    void OpenAppList();
    engine::Task<> CreateAppCellsAsync();
    void SetMainTexture(const std::shared_ptr<engine::Texture2D>& texture);
    void ClearOpenScreens();
    void CancelTokenSource();
    void RegisterMainScreenCallbacks();
    void UnregisterMainScreenCallbacks();
    void RegisterAppListCallbacks();
    void UnregisterAppListCallbacks();
    void OnPlayNow();
    void OnMainScreenBack();
    void OnMoreGames();
    void OnAppListBack();
    void OnAppCellClick(const CrossPromoInfo& app);
    void SaveInBackground();

    bool _isOpened = false;
    engine::ui::doc::VisualElement* _mainScreenRoot = nullptr;
    engine::ui::doc::VisualElement* _appListRoot = nullptr;
    std::shared_ptr<CrossPromoTextureCache> _textureCache;
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
    bool _haveBannerTexture = false;
    bool _haveAnyIcon = false;
    std::optional<CrossPromoInfo> _mainAppInfo;
    std::shared_ptr<CrossPromoSaveData> _saveData;
    // Handlers to remove, by element (which may be gone by then).
    struct Registration {
        engine::ui::doc::VisualElement* element;
        std::weak_ptr<const bool> alive;
        engine::ui::doc::VisualElement::HandlerId id;
    };
    std::vector<Registration> _mainHandlers;
    std::vector<Registration> _listHandlers;
    engine::ui::doc::VisualElement::HandlerId _mainKeyHandler = 0;
    engine::ui::doc::VisualElement::HandlerId _listKeyHandler = 0;
    engine::Task<> _cellsTask;
};

}  // namespace Zendrel::CrossPromo
