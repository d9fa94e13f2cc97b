/*
 * Fetches web files into a folder and hands back their bytes or a decoded texture. The texture
 * reader awaits the byte reader, which awaits the download step, so a failed download comes up as
 * an empty result, while cancellation, bad arguments and read errors surface as exceptions. A
 * download passes through a pending file, which is checked against the digest in the response
 * header, if there is one, and then moved to its final name. The folder itself is the sole record
 * of what is cached; hashing and reading run on workers.
 */
#include "sdk/core/RemoteFileCache.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/AtomicFile.h"
#include "engine/text/Format.h"
#include "engine/text/Hash.h"
#include "engine/text/StringUtil.h"

namespace Zendrel::Core {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes a failed query count as absent instead of throwing. A directory
// under the name is not a file either.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsWebAddress(std::string_view uri) {
    return engine::StartsWithIgnoreCase(uri, "https://") || engine::StartsWithIgnoreCase(uri, "http://");
}

// Where a download waits for its check, beside the cached file.
std::string PendingPath(const std::string& cachedPath) {
    return cachedPath + ".download";
}

// Deletes a download that failed its check; false (with the error logged) when it cannot.
bool Discard(const std::string& path, const std::string& cachedPath) {
    std::string error;
    if (engine::AtomicFile::Remove(path, &error)) return true;
    engine::Log::Error(engine::Format("It wasn't able to clear tempered downloaded file.\nFile=\"{0}\"\n{1}",
                                      cachedPath, error));
    return false;
}

// The digest of the file, computed on a worker; none (with the reason) when it cannot be read.
struct Digest {
    std::optional<engine::Hash::Md5Digest> value;
    std::string error;
};
// The lambda copies the path, because the worker may outlive the caller's reference. Read errors
// are turned into text here so that the awaiting download can log them and discard the pending
// file instead of faulting.
engine::Task<Digest> HashOnWorker(const std::string& path) {
    return engine::RunOnWorker([path] {
        Digest digest;
        try {
            digest.value = engine::Hash::Md5File(path);
        } catch (const std::exception& e) {
            digest.error = engine::ExceptionTypeName(e) + ": " + e.what();
        }
        return digest;
    });
}

// Unlike hashing, a failed read throws inside the worker, so the caller's co_await raises it.
engine::Task<std::string> ReadOnWorker(const std::string& path, const engine::CancellationToken& token) {
    return engine::RunOnWorker(
        [path] {
            std::string read;
            std::string error;
            if (engine::AtomicFile::Read(path, read, &error) != engine::AtomicFile::ReadStatus::Ok)
                throw std::runtime_error("Cannot read \"" + path + "\": " + error);
            return read;
        },
        token);
}

void LogIntegrityFailure(const std::string& cachedPath, const std::string& why) {
    engine::Log::Write(
        {engine::LogLevel::Exception,
         engine::Format("It wasn't able to determine the downloaded file's integrity.\nFile=\"{0}\"\n{1}",
                        cachedPath, why),
         "IntegrityCheck",
         {}});
}

}  // namespace

RemoteFileCache::RemoteFileCache(std::string cacheDirectory) : _cacheDirectory(std::move(cacheDirectory)) {}

std::string RemoteFileCache::GetCachedFilePath(std::string_view fileName) const {
    if (fileName.empty()) throw std::invalid_argument("File name cannot be empty (Parameter 'fileName')");
    // Names come from outside data: one never reaches past the folder.
    if (fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        throw std::invalid_argument("File name must be a plain file name (Parameter 'fileName')");
    if (_cacheDirectory.empty()) return std::string(fileName);
    return _cacheDirectory + "/" + std::string(fileName);
}

bool RemoteFileCache::IsFileInCache(std::string_view fileName) const {
    return Exists(GetCachedFilePath(fileName));
}

// The first matching entry wins. Trimming allows a space after the comma: "crc32c=AA, md5=BB"
// gives "BB".
std::optional<std::string> RemoteFileCache::Md5Entry(std::string_view header) {
    for (const auto& part : engine::Split(header, ',')) {
        const std::string_view entry = engine::Trim(part);
        if (engine::StartsWith(entry, "md5=")) return std::string(entry.substr(4));
    }
    return std::nullopt;
}

// Strings are taken by value so that the coroutine owns them across its suspensions. Each
// co_return after the request has either moved the pending file or tried to delete it.
engine::Task<bool> RemoteFileCache::DownloadFileIfNotCachedAsync(
    std::string fileName, std::string uri, engine::CancellationToken cancellationToken,
    DownloadStartedCallback downloadStartedCallback) {
    const std::string cachedPath = GetCachedFilePath(fileName);
    // Comes before the address check, so a cached file is served even when the address is not a
    // web one.
    if (Exists(cachedPath)) co_return true;
    if (!IsWebAddress(uri)) {
        engine::Log::Warning("[RemoteFileCache] Only http and https addresses are downloaded: \"" +
                             engine::Excerpt(uri) + "\"");
        co_return false;
    }
    if (!_cacheDirectory.empty()) fs::create_directories(_cacheDirectory);

    const std::string pending = PendingPath(cachedPath);
    // Clears what an interrupted earlier run may have left, so the later Exists(pending) test
    // speaks for this download.
    engine::AtomicFile::Remove(pending);
    auto request = engine::Http::Download(uri, pending, {}, DownloadTimeoutSeconds, cancellationToken);
    // Runs before the await, so the callback gets the request before its outcome is known here.
    if (downloadStartedCallback) downloadStartedCallback(request);
    const engine::HttpResponse response = co_await request;
    if (response.result == engine::HttpResult::Cancelled) {
        engine::AtomicFile::Remove(pending);
        throw engine::OperationCanceledException();
    }
    // An error answer is a failure, whatever its body: nothing takes the cached name.
    if (!response.Ok() || response.status < 200 || response.status > 299 || !Exists(pending)) {
        engine::AtomicFile::Remove(pending);
        co_return false;
    }

    const auto header = response.Header(IntegrityHeader);
    const auto expectedText = header ? Md5Entry(*header) : std::nullopt;
    // Without an MD5 entry the file is accepted on its successful answer alone.
    if (expectedText) {
        const auto expected = engine::Hash::Base64Decode(*expectedText);
        if (!expected) {
            LogIntegrityFailure(cachedPath, "FormatException: The MD5 entry is not valid Base64: " +
                                                engine::Excerpt(*expectedText));
            Discard(pending, cachedPath);
            co_return false;
        }
        auto hashing = HashOnWorker(pending);
        const Digest actual = co_await hashing;
        if (!actual.value) {
            LogIntegrityFailure(cachedPath, actual.error);
            Discard(pending, cachedPath);
            co_return false;
        }
        // Sizes are compared first: std::equal takes its length from the actual digest and would
        // read past the end of a shorter decoded value.
        if (expected->size() != actual.value->size() ||
            !std::equal(actual.value->begin(), actual.value->end(), expected->begin())) {
            Discard(pending, cachedPath);
            co_return false;
        }
    }
    std::string error;
    // Comes last, because later calls take a file at the cached path as good without checking it
    // again.
    if (!engine::AtomicFile::Move(pending, cachedPath, &error)) {
        engine::Log::Error("[RemoteFileCache] Cannot keep \"" + cachedPath + "\": " + error);
        Discard(pending, cachedPath);
        co_return false;
    }
    co_return Exists(cachedPath);
}

// An invalid name throws on the first line, before any download. A download that gives false ends
// with no value, so the read runs only on a file that was just found in place.
engine::Task<std::optional<std::string>> RemoteFileCache::GetFileBytesAsync(
    std::string fileName, std::string uri, engine::CancellationToken cancellationToken) {
    const std::string cachedPath = GetCachedFilePath(fileName);
    auto download = DownloadFileIfNotCachedAsync(fileName, std::move(uri), cancellationToken);
    if (!co_await download) co_return std::nullopt;
    auto reading = ReadOnWorker(cachedPath, cancellationToken);
    std::string bytes = co_await reading;
    co_return std::optional<std::string>(std::move(bytes));
}

engine::Task<std::shared_ptr<engine::Texture2D>> RemoteFileCache::GetFileTextureAsync(
    std::string fileName, std::string uri, bool nonReadable, engine::CancellationToken cancellationToken) {
    auto reading = GetFileBytesAsync(fileName, std::move(uri), cancellationToken);
    const auto bytes = co_await reading;
    if (!bytes) co_return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // A view without a copy; bytes stays alive in this frame until LoadImage returns.
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (!texture->LoadImage(view, nonReadable)) co_return nullptr;
    texture->name = fileName;
    co_return texture;
}

}  // namespace Zendrel::Core
