#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/render/Texture2D.h"
#include "sdk/core/RemoteFileCache.h"
#include "sdk/crosspromo/CrossPromoInfo.h"

namespace Zendrel::CrossPromo {

// The promoted apps' icons and banners: kept on disk in "<temporary cache>/CrossPromoTextureCache" and as
// textures in memory while a screen shows them. Made shared: a load that finishes after its owner let go
// still has the cache to write to.
class CrossPromoTextureCache : public std::enable_shared_from_this<CrossPromoTextureCache> {
  public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    static std::string CacheFolder();

    CrossPromoTextureCache();

    // Downloads the featured app's banner and then every icon, one after another: (have the banner, have at
    // least one icon).
    engine::Task<std::pair<bool, bool>> PreCacheTextures(const CrossPromoInfo* mainAppInfo,
                                                         const std::vector<CrossPromoInfo>& appInfos,
                                                         Orientation screenOrientation,
                                                         engine::CancellationToken cancellationToken);
    // The texture, or none; remembered by Id (also when there is none) until the memory cache is cleared.
    engine::Task<TexturePtr> GetIconAsync(const CrossPromoInfo* info,
                                          engine::CancellationToken cancellationToken);
    engine::Task<TexturePtr> GetPromoBannerAsync(const CrossPromoInfo* info, Orientation orientation,
                                                 engine::CancellationToken cancellationToken);
    void ClearMemoryCache();
    void ClearIconMemoryCache();
    void ClearBannerMemoryCache();

    size_t IconsInMemory() const { return _iconCache.size(); }
    size_t BannersInMemory() const { return _bannerCache.size(); }

  private:
    static engine::Task<TexturePtr> GetAsync(std::shared_ptr<CrossPromoTextureCache> self, bool banner,
                                             std::string id, std::string fileName, std::string url,
                                             engine::CancellationToken cancellationToken);

    Core::RemoteFileCache _fileCache;
    std::map<std::string, TexturePtr> _iconCache;
    std::map<std::string, TexturePtr> _bannerCache;
};

}  // namespace Zendrel::CrossPromo
