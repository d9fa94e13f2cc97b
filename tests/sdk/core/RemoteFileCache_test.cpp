/*
 * Runs the remote file cache over a curl transport against a loopback HTTP server and checks which
 * answers end up on disk, how often the server is asked and what a refused, failed or cancelled
 * request leaves behind. A typical test sets an answer on the server, starts a task on a cache and
 * pumps engine frames until the task ends, since the answer arrives in real time. The outcome is
 * then read from several sides: the task's result, the files in the cache folder, the captured log
 * and the server's request count. The fixture owns the server, the transport and a temporary
 * directory for one test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "LoopbackStorageServer.h"
#include "TestImages.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/EngineFixture.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/render/Texture2D.h"
#include "sdk/core/RemoteFileCache.h"

namespace fs = std::filesystem;
using Zendrel::Core::RemoteFileCache;
using File = LoopbackStorageServer::File;
using Hash = LoopbackStorageServer::Hash;

namespace {

// The real HTTP client against a storage server of the test's own on 127.0.0.1.
class RemoteFileCacheTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The random number keeps two runs on one machine from sharing a directory. The path is
        // just named here, not created: NamesThatAreNotPlainFileNamesAreRefused expects it to be
        // still absent at its end.
        std::random_device random;
        dir_ = fs::temp_directory_path() / ("brimvale-filecache-" + std::to_string(random()));
        transport_ = std::make_shared<engine::CurlTransport>();
        engine::Http::SetTransport(transport_);
    }
    void TearDown() override {
        // Client before server: the transport is shut down while the server still runs, and the
        // global pointer in Http is cleared so that the next test cannot reach a closed transport.
        // The directory is removed after the transport and the worker pool have been shut down.
        transport_->Shutdown();
        engine::Http::SetTransport(nullptr);
        server_.Stop();
        EngineTest::TearDown();
        engine::WorkerPool::Shutdown();
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    std::string Folder() const { return (dir_ / "cache").string(); }

    // Frames until the task ends; a network wait, so in real time, bounded.
    template <typename T>
    bool Finish(const engine::Task<T>& task) {
        // A steady clock is not moved by changes to the system time. On a timeout the result is
        // false, so a stuck request fails the calling test after ten seconds instead of hanging
        // the run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return task.IsCompleted();
    }

    bool Download(RemoteFileCache& cache, const std::string& name, const std::string& url) {
        auto task = cache.DownloadFileIfNotCachedAsync(name, url);
        // EXPECT rather than ASSERT, because a fatal assertion does not compile in a function that
        // returns a value.
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }

    // Every file left in the folder, the download's own temporary ones included.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> out;
        std::error_code error;
        // The cache folder may not exist when nothing was stored, and directory_iterator would
        // throw on it. An absent folder therefore counts as an empty one.
        if (!fs::exists(Folder(), error)) return out;
        for (const auto& entry : fs::directory_iterator(Folder()))
            out.push_back(entry.path().filename().string());
        // directory_iterator gives entries in no particular order, so they are sorted to make the
        // result comparable with a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    std::shared_ptr<engine::CurlTransport> transport_;
    LoopbackStorageServer server_;
};

TEST_F(RemoteFileCacheTest, AnswersOfTheServerDecideWhatIsCached) {
    struct Case {
        const char* what;
        File file;
        // Expected both as the result of the download and as the answer of IsFileInCache
        // afterwards.
        bool cached;
        bool integrityLog;
    };
    const std::string body = "icon bytes";
    // A digest that disagrees or cannot be read refuses the file, while a missing one lets it
    // through. The status counts as well: the 404 body matches its digest and is still not cached.
    const Case cases[] = {
        {"digest that matches", {body, 200, Hash::Md5Only}, true, false},
        {"CRC entry first", {body, 200, Hash::CrcFirst}, true, false},
        {"MD5 entry first, entries trimmed", {body, 200, Hash::Md5First}, true, false},
        {"CRC entry only: unchecked", {body, 200, Hash::CrcOnly}, true, false},
        {"no hash header: unchecked", {body, 200, Hash::None}, true, false},
        {"digest of other bytes", {body, 200, Hash::WrongMd5}, false, false},
        {"digest that is not Base64", {body, 200, Hash::NotBase64}, false, true},
        {"404 with a body and its digest", {"not here", 404, Hash::Md5Only}, false, false},
        {"500 without a hash", {"oops", 500, Hash::None}, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each case, otherwise the integrity message from the "not Base64"
        // case would still be found in the 404 and 500 cases that follow it.
        log_->Clear();
        // A new name per case keeps a file cached earlier from answering for a later one. The five
        // accepted cases stand first in the table, which is why file0.png to file4.png are the
        // names expected at the end.
        const std::string name = "file" + std::to_string(n++) + ".png";
        server_.Put(name, c.file);
        RemoteFileCache cache(Folder());
        EXPECT_EQ(Download(cache, name, server_.Url(name)), c.cached);
        EXPECT_EQ(cache.IsFileInCache(name), c.cached);
        if (c.cached) {
            std::ifstream in(cache.GetCachedFilePath(name), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
        }
        EXPECT_EQ(log_->Contains(engine::LogLevel::Exception,
                                 "It wasn't able to determine the downloaded file's integrity."),
                  c.integrityLog);
    }
    // Nothing but the cached files: no temporary download is left behind.
    EXPECT_EQ(FolderFiles(),
              (std::vector<std::string>{"file0.png", "file1.png", "file2.png", "file3.png", "file4.png"}));
}

TEST_F(RemoteFileCacheTest, ACachedFileIsNeverFetchedAgainEvenWhenDamaged) {
    server_.Put("a.png", {"first", 200, Hash::Md5Only});
    RemoteFileCache cache(Folder());
    ASSERT_TRUE(Download(cache, "a.png", server_.Url("a.png")));
    // Replaces the cached copy behind the cache's back. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before the next download looks at the file.
    std::ofstream(cache.GetCachedFilePath("a.png"), std::ios::binary | std::ios::trunc) << "damaged";
    EXPECT_TRUE(Download(cache, "a.png", server_.Url("a.png")));
    // Two downloads, one request: the presence of the file is enough for the second, and its bytes
    // are not compared with the digest again.
    EXPECT_EQ(server_.RequestCount("a.png"), 1u);
}

TEST_F(RemoteFileCacheTest, AFailedDownloadIsTriedAgainNextTime) {
    server_.Put("b.png", {"bytes", 200, Hash::WrongMd5});
    RemoteFileCache cache(Folder());
    EXPECT_FALSE(Download(cache, "b.png", server_.Url("b.png")));
    // Replaces the answer under the same name. The request count carries on across this, so 2
    // below covers both attempts.
    server_.Put("b.png", {"bytes", 200, Hash::Md5Only});
    EXPECT_TRUE(Download(cache, "b.png", server_.Url("b.png")));
    EXPECT_EQ(server_.RequestCount("b.png"), 2u);
}

TEST_F(RemoteFileCacheTest, CancellingAbortsTheRequestAndLeavesNothing) {
    server_.Put("slow.png", {"x", 200, Hash::Md5Only, true});
    RemoteFileCache cache(Folder());
    engine::CancellationTokenSource source;
    bool started = false;
    auto task = cache.DownloadFileIfNotCachedAsync("slow.png", server_.Url("slow.png"), source.Token(),
                                                   [&](const auto&) { started = true; });
    // The callback has already run when the call returns, before any frame.
    EXPECT_TRUE(started);
    Frames(3);
    source.Cancel();
    // Cancelling is not expected to end the task on the spot, so further frames are run until it
    // does.
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_F(RemoteFileCacheTest, NamesThatAreNotPlainFileNamesAreRefused) {
    RemoteFileCache cache(Folder());
    EXPECT_EQ(cache.GetCachedFilePath("x.png"), Folder() + "/x.png");
    // With an empty folder the bare name comes back, without a leading slash that would point at
    // the root directory.
    EXPECT_EQ(RemoteFileCache("").GetCachedFilePath("x.png"), "x.png");
    // The refused names are the empty one, the two dot names and those with a separator. The
    // backslash is refused on every platform, although it separates directories only on Windows.
    for (const char* name : {"", ".", "..", "../x", "a/b.png", "a\\b.png"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(cache.GetCachedFilePath(name), std::invalid_argument);
        EXPECT_THROW(cache.IsFileInCache(name), std::invalid_argument);
        // The synchronous calls throw, whereas this one returns a task that is already faulted
        // before any frame has run.
        auto task = cache.DownloadFileIfNotCachedAsync(name, server_.Url("x.png"));
        EXPECT_TRUE(task.IsFaulted());
    }
    try {
        cache.GetCachedFilePath("");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "File name cannot be empty (Parameter 'fileName')");
    }
    // A refused name reaches neither the server nor the disk. Constructing the cache does not
    // create its folder either.
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_FALSE(fs::exists(dir_));
}

TEST_F(RemoteFileCacheTest, OnlyWebAddressesAreFetched) {
    RemoteFileCache cache(Folder());
    // libcurl itself can read file addresses, so the scheme has to be checked by the cache's own
    // side. The refusal is an ordinary false with a warning, not a faulted task.
    EXPECT_FALSE(Download(cache, "p.png", "file:///etc/passwd"));
    EXPECT_FALSE(cache.IsFileInCache("p.png"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Only http and https addresses are downloaded"));
}

TEST_F(RemoteFileCacheTest, TexturesAreDecodedFromCachedImagesOrNotAtAll) {
    // Both files carry a matching digest and so pass the download check. What separates them is
    // the decoding.
    server_.Put("icon.png", {TestPng(4, 2), 200, Hash::Md5Only});
    server_.Put("junk.png", {"not an image", 200, Hash::Md5Only});
    RemoteFileCache cache(Folder());
    // The live count is static, so the test compares against its value at the start rather than
    // against zero.
    const size_t before = engine::Texture2D::LiveCount();

    auto icon = cache.GetFileTextureAsync("icon.png", server_.Url("icon.png"), true);
    ASSERT_TRUE(Finish(icon));
    ASSERT_TRUE(icon.Result());
    EXPECT_EQ(icon.Result()->name, "icon.png");
    EXPECT_EQ(icon.Result()->width(), 4);
    EXPECT_EQ(icon.Result()->height(), 2);
    EXPECT_FALSE(icon.Result()->isReadable());

    auto junk = cache.GetFileTextureAsync("junk.png", server_.Url("junk.png"), false);
    ASSERT_TRUE(Finish(junk));
    // Bytes that are no image give a null texture, not a fault, and the count below shows that no
    // half-made texture stays alive.
    EXPECT_EQ(junk.Result(), nullptr);
    EXPECT_EQ(engine::Texture2D::LiveCount(), before + 1);  // the icon only

    // Nothing was put under this name. The failed download shows as an empty optional rather than
    // as an exception.
    auto missing = cache.GetFileBytesAsync("gone.png", server_.Url("gone.png"));
    ASSERT_TRUE(Finish(missing));
    EXPECT_FALSE(missing.Result().has_value());
}

}  // namespace
