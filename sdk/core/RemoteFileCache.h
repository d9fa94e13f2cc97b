#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Texture2D.h"

namespace Zendrel::Core {

// Files downloaded once from the web into one folder, each checked against the MD5 digest that the storage
// server reports in "x-goog-hash". A file at its cached path counts as cached for ever: no index, no expiry.
// A download goes to a temporary name in the folder and takes the cached name only once it is a 2xx answer
// that passed the check, so a failed or damaged download never leaves (or removes) a file under that name.
// Main thread; the integrity check reads the file on a worker.
class RemoteFileCache {
  public:
    static constexpr const char* IntegrityHeader = "x-goog-hash";
    // Seconds a download may take before it counts as failed.
    static constexpr double DownloadTimeoutSeconds = 60.0;

    using DownloadStartedCallback = std::function<void(const engine::Task<engine::HttpResponse>&)>;

    explicit RemoteFileCache(std::string cacheDirectory);

    const std::string& CacheDirectory() const { return _cacheDirectory; }

    // The file name alone when the folder is empty, else folder + "/" + name. Throws std::invalid_argument
    // naming "fileName" for an empty name and for one that is not a plain name (a separator, "." or "..").
    std::string GetCachedFilePath(std::string_view fileName) const;
    bool IsFileInCache(std::string_view fileName) const;

    // True when the file is cached afterwards: already there (no request), or downloaded with a 2xx answer
    // and either no MD5 entry in the header or a matching digest. Only http and https addresses are fetched.
    // A cancellation cancels the task; argument errors fault it.
    engine::Task<bool> DownloadFileIfNotCachedAsync(std::string fileName, std::string uri,
                                                    engine::CancellationToken cancellationToken = {},
                                                    DownloadStartedCallback downloadStartedCallback = {});
    // The cached file's bytes; none when it cannot be cached.
    engine::Task<std::optional<std::string>> GetFileBytesAsync(
        std::string fileName, std::string uri, engine::CancellationToken cancellationToken = {});
    // The cached file decoded as a PNG or JPEG image and named after the file; none when it cannot be
    // cached or decoded.
    engine::Task<std::shared_ptr<engine::Texture2D>> GetFileTextureAsync(
        std::string fileName, std::string uri, bool nonReadable,
        engine::CancellationToken cancellationToken = {});

    // The MD5 entry of an integrity header ("crc32c=...,md5=..."): the text after "md5=" of the entry that
    // starts with it, entries split at "," and trimmed. None without such an entry.
    static std::optional<std::string> Md5Entry(std::string_view header);

  private:
    std::string _cacheDirectory;
};

}  // namespace Zendrel::Core
