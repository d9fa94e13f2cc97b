/*
 * Fetches promo images through a disk-backed file cache and keeps loaded textures in two maps, one
 * for icons and one for banners. PreCacheTextures only makes sure the files are there and reports
 * what it has; it leaves the maps alone. The two getters answer from their map when they can and
 * otherwise go through GetAsync, which loads the texture and records it.
 */
#include "sdk/crosspromo/CrossPromoTextureCache.h"

#include "engine/core/Application.h"

namespace Zendrel::CrossPromo {

std::string CrossPromoTextureCache::CacheFolder() {
    return engine::Application::temporaryCachePath() + "/CrossPromoTextureCache";
}

CrossPromoTextureCache::CrossPromoTextureCache() : _fileCache(CacheFolder()) {}

engine::Task<std::pair<bool, bool>> CrossPromoTextureCache::PreCacheTextures(
    const CrossPromoInfo* mainAppInfo, const std::vector<CrossPromoInfo>& appInfos,
    Orientation screenOrientation, engine::CancellationToken cancellationToken) {
    const auto self = shared_from_this();  // kept for the whole download
    bool haveBanner = false;
    bool haveAnyIcon = false;
    // Copies: the caller's records may be replaced while the downloads run.
    const std::optional<CrossPromoInfo> main = mainAppInfo ? std::optional(*mainAppInfo) : std::nullopt;
    const std::vector<CrossPromoInfo> apps = appInfos;
    // The cache file name is built from Id, so this check is also what makes dereferencing the
    // optional name below valid.
    if (main && main->Id && !main->Id->empty()) {
        auto banner = self->_fileCache.DownloadFileIfNotCachedAsync(
            *main->GetBannerCacheFileName(screenOrientation),
            main->GetBannerUrl(screenOrientation).value_or(""), cancellationToken);
        haveBanner = co_await banner;
    }
    for (const auto& app : apps) {
        if (!app.Id || app.Id->empty()) continue;
        auto icon = self->_fileCache.DownloadFileIfNotCachedAsync(
            *app.IconCacheFileName(), app.IconUrl.value_or(""), cancellationToken);
        const bool cached = co_await icon;
        // The await stands on its own line above; placed behind the || it would be skipped after
        // the first success, and the remaining icons would not be downloaded.
        haveAnyIcon = haveAnyIcon || cached;
    }
    co_return std::pair{haveBanner, haveAnyIcon};
}

engine::Task<CrossPromoTextureCache::TexturePtr> CrossPromoTextureCache::GetIconAsync(
    const CrossPromoInfo* info, engine::CancellationToken cancellationToken) {
    // A record without an id has neither a file name nor a map key, so it gets an already
    // completed empty result and nothing is stored.
    if (!info || !info->Id || info->Id->empty()) return engine::FromResult(TexturePtr());
    // Tests for the entry and not for the pointer: a stored null is a remembered miss and is
    // returned without another load.
    if (auto it = _iconCache.find(*info->Id); it != _iconCache.end()) return engine::FromResult(it->second);
    return GetAsync(shared_from_this(), false, *info->Id, *info->IconCacheFileName(),
                    info->IconUrl.value_or(""), std::move(cancellationToken));
}

engine::Task<CrossPromoTextureCache::TexturePtr> CrossPromoTextureCache::GetPromoBannerAsync(
    const CrossPromoInfo* info, Orientation orientation, engine::CancellationToken cancellationToken) {
    if (!info || !info->Id || info->Id->empty()) return engine::FromResult(TexturePtr());
    if (auto it = _bannerCache.find(*info->Id); it != _bannerCache.end())
        return engine::FromResult(it->second);
    return GetAsync(shared_from_this(), true, *info->Id, *info->GetBannerCacheFileName(orientation),
                    info->GetBannerUrl(orientation).value_or(""), std::move(cancellationToken));
}

// A coroutine that takes its strings and owner by value, so they live in its frame while it is
// suspended, even if the caller's record is gone by then.
engine::Task<CrossPromoTextureCache::TexturePtr> CrossPromoTextureCache::GetAsync(
    std::shared_ptr<CrossPromoTextureCache> self, bool banner, std::string id, std::string fileName,
    std::string url, engine::CancellationToken cancellationToken) {
    auto loading = self->_fileCache.GetFileTextureAsync(fileName, url, true, cancellationToken);
    auto texture = co_await loading;
    (banner ? self->_bannerCache : self->_iconCache)[id] = texture;
    // Reached only when the load did not throw. After an exception the map has no entry, and the
    // next request loads again.
    co_return texture;
}

// Drops only the maps' references: textures still held by a caller stay alive, and the files on
// disk are not touched.
void CrossPromoTextureCache::ClearMemoryCache() {
    ClearIconMemoryCache();
    ClearBannerMemoryCache();
}

void CrossPromoTextureCache::ClearIconMemoryCache() {
    _iconCache.clear();
}

void CrossPromoTextureCache::ClearBannerMemoryCache() {
    _bannerCache.clear();
}

}  // namespace Zendrel::CrossPromo
