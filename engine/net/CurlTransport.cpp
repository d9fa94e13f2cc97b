/*
 * Runs HTTP requests on one worker thread that drives a curl multi handle, and posts each result
 * through MainThread. Send wraps a request in a Transfer and queues it under a mutex; the worker
 * takes the queue, starts the transfers and keeps them in a map it alone touches. Curl's callbacks
 * fill in the response or a temporary download file, and Complete or a cancellation leads to
 * Finish, which settles the file and answers. Shutdown sets a flag, joins the worker and only then
 * frees the multi handle. A transfer must leave the multi handle before it is destroyed.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpHeaderLines.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// Going past this limit makes curl fail the transfer, which Complete reports as a ConnectionError.
constexpr long kMaxRedirects = 10;
constexpr int kIdlePollMs = 1000;  // the worker sleeps in curl_multi_poll; curl_multi_wakeup ends it early

// Global initialisation has to precede other curl calls. call_once also makes a second transport
// built at the same moment wait until it has finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The callback is handed to MainThread::Post rather than called from here. The lambda is mutable
// so that it can move the response out, which makes it fit to run only once.
void Answer(HttpCallback done, HttpResponse response) {
    MainThread::Post(
        [done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
}

// Checks what would break the header line built in Start: a colon in the name shifts the split, CR
// or LF ends the line early, and NUL cuts it short at c_str(). An empty value passes and gets its
// own syntax there.
bool SafeHeader(const std::string& name, const std::string& value) {
    if (name.empty() || name.find_first_of(":\r\n", 0) != std::string::npos) return false;
    if (name.find('\0') != std::string::npos || value.find('\0') != std::string::npos) return false;
    return value.find_first_of("\r\n") == std::string::npos;
}

// Header names ignore case, so "expect" matches "Expect". The sizes are compared first so that
// std::equal does not read past the end of name.
bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
        return h.first.size() == name.size() &&
               std::equal(h.first.begin(), h.first.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    });
}

// One request in flight. Built on the main thread, then owned by the worker.
struct Transfer {
    // Key into State::active, and what a cancellation queues; an id, unlike a pointer, stays
    // harmless after the transfer is gone.
    uint64_t id = 0;
    HttpRequest request;
    HttpCallback done;
    CancellationTokenRegistration registration;

    CURL* easy = nullptr;
    // Curl keeps a pointer to this list instead of copying it, so it must live until the easy
    // handle is done.
    curl_slist* headerList = nullptr;
    // Offset of the next body byte to send, never above the body's size; OnUpload advances it and
    // OnSeek resets it.
    size_t uploaded = 0;
    HttpResponse response;
    // Download target while in progress, the final path plus ".part"; empty when the response goes
    // to memory.
    std::filesystem::path partPath;
    std::FILE* file = nullptr;
    std::string localError;  // a failure of ours (file), reported instead of curl's
    // Curl writes here during the transfer. The Transfer stays at one heap address, so the pointer
    // given to curl remains valid when ownership moves.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Cleans up the easy handle before the header list that it points to. The handle must already
    // be off the multi handle, which Detach sees to.
    ~Transfer() {
        if (file) std::fclose(file);
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

}  // namespace

// Shared by the transport and its worker, while token callbacks hold it only weakly. The mutex
// covers multi, stopping, incoming and cancels; the worker reads multi without it, because the
// pointer changes only before the thread starts and after it is joined.
struct CurlTransport::State {
    std::mutex mutex;
    CURLM* multi = nullptr;  // guarded by mutex for curl_multi_wakeup from other threads
    // Goes from false to true and never back. Send checks it under the mutex, so nothing is queued
    // once it is set.
    bool stopping = false;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<uint64_t> cancels;
    std::atomic<uint64_t> nextId{1};

    // Worker-only.
    std::map<uint64_t, std::unique_ptr<Transfer>> active;

    // The caller holds the mutex. Shutdown takes the pointer out under the same mutex before
    // freeing the handle, so a wakeup cannot reach a freed one.
    void WakeLocked() {
        if (multi) curl_multi_wakeup(multi);
    }

    void Run();
    void Start(std::unique_ptr<Transfer> transfer);
    void Complete(Transfer& transfer, CURLcode code);
    void Finish(std::unique_ptr<Transfer> transfer, HttpResult result, std::string error);
    std::unique_ptr<Transfer> Detach(uint64_t id);
};

namespace {

// The data is not null-terminated, so its length is passed along. Returning anything but n would
// make curl abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    HttpHeaderLines::Add(t.response.headers, std::string_view(data, n));
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Only a 2xx body goes to the file. An error page for a download is collected in memory
    // instead, where the caller can read it.
    if (t.request.downloadPath) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && status < 300) {
            // Opened at the first chunk, so a request that fails earlier creates no file. An error
            // from create_directories is not examined because fopen then fails as well and sets
            // the message.
            if (!t.file) {
                std::error_code ec;
                auto parent = t.partPath.parent_path();
                if (!parent.empty()) std::filesystem::create_directories(parent, ec);
                t.file = std::fopen(t.partPath.c_str(), "wb");
                if (!t.file) {
                    // Returning 0 for a non-empty chunk makes curl stop with a write error;
                    // localError preserves the real cause for Complete.
                    t.localError = "cannot open " + t.partPath.string();
                    return 0;
                }
                // curl hands over chunks of up to 16 kB: each goes to the disk as it arrives.
                std::setvbuf(t.file, nullptr, _IONBF, 0);
            }
            if (std::fwrite(data, 1, n, t.file) != n) {
                t.localError = "cannot write " + t.partPath.string();
                return 0;
            }
            return n;
        }
    }
    t.response.body.append(data, n);
    return n;
}

size_t OnUpload(char* buffer, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const auto& body = t.request.body;
    // uploaded never exceeds the body size, so the subtraction cannot wrap. A 40000-byte body read
    // through a 16384-byte buffer goes out as 16384, 16384 and 7232 bytes; a return of 0 then
    // means the end.
    const size_t n = std::min(size * count, body.size() - t.uploaded);
    if (n > 0) std::memcpy(buffer, body.data() + t.uploaded, n);
    t.uploaded += n;
    return n;
}

// curl rewinds the upload when it must send the body again (a redirect that keeps the method).
int OnSeek(void* user, curl_off_t offset, int origin) {
    auto& t = *static_cast<Transfer*>(user);
    // An offset equal to the body size is allowed and leaves nothing to send. Only absolute
    // positions are supported.
    if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > t.request.body.size()) {
        return CURL_SEEKFUNC_CANTSEEK;
    }
    t.uploaded = static_cast<size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

}  // namespace

void CurlTransport::State::Run() {
    // With CURLOPT_NOSIGNAL, a write to a closed connection would raise SIGPIPE on this thread.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask applies to this thread alone. The write then fails with an error code that curl can
    // report, instead of a signal that would end the process.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        std::vector<uint64_t> cancelled;
        bool stop = false;
        {
            // The lock covers just the swaps, so Send and cancel callbacks do not wait while curl
            // works. Reading stopping together with the queue means that a pass that sees it set
            // has also taken the last queued request.
            std::lock_guard lock(mutex);
            fresh.swap(incoming);
            cancelled.swap(cancels);
            stop = stopping;
        }
        for (auto& t : fresh) {
            if (stop) {
                Finish(std::move(t), HttpResult::Cancelled, "transport shut down");
            } else {
                Start(std::move(t));
            }
        }
        // Runs after the starts, so a request queued and cancelled in the same batch is already in
        // active. An id whose transfer has finished is not found and is ignored.
        for (uint64_t id : cancelled) {
            if (auto t = Detach(id)) Finish(std::move(t), HttpResult::Cancelled, "cancelled");
        }
        if (stop) break;

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is copied into the argument before the call, which matters because
            // Complete removes the handle and curl then invalidates the message.
            if (t) Complete(*t, message->data.result);
        }
        // Sleeps until there is socket activity, a curl timer, a wakeup or the idle limit. A
        // wakeup sent before this call still ends it at once, so a request queued since the swap
        // is not left waiting.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    // Each pass detaches one transfer, so the map shrinks until it is empty and callers still
    // waiting at shutdown are told of it.
    while (!active.empty()) {
        Finish(Detach(active.begin()->first), HttpResult::Cancelled, "transport shut down");
    }
}

// Takes ownership: a transfer that cannot start goes straight to Finish, and one that does ends up
// in active. Runs on the worker without the mutex.
void CurlTransport::State::Start(std::unique_ptr<Transfer> transfer) {
    // Stays valid when the unique_ptr moves into the map, since the object itself does not move.
    // The pointers given to curl below depend on this.
    Transfer& t = *transfer;
    const HttpRequest& r = t.request;
    for (const auto& [name, value] : r.headers) {
        if (!SafeHeader(name, value)) {
            Finish(std::move(transfer), HttpResult::ConnectionError, "invalid request header");
            return;
        }
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
        Finish(std::move(transfer), HttpResult::ConnectionError, "cannot create a curl handle");
        return;
    }
    CURL* e = t.easy;
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // URLs come from remote configuration: nothing but the web, redirects included.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Zero or less sets no limit. The value is capped at 24 hours, or 86400000 ms, which fits even
    // a 32-bit long, and raised to at least 1 ms because curl reads 0 as no timeout: 0.0004 s
    // becomes 1 ms, not unlimited. It covers the whole transfer, redirects included.
    if (r.timeoutSeconds > 0) {
        const double ms = std::min(r.timeoutSeconds * 1000.0, 24.0 * 3600.0 * 1000.0);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(ms)));
    }
    switch (r.method) {
        case HttpMethod::Head:
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Put:
            // Upload mode makes curl send a PUT and pull the body through OnUpload.
            curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(e, CURLOPT_READFUNCTION, &OnUpload);
            curl_easy_setopt(e, CURLOPT_READDATA, &t);
            curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, &OnSeek);
            curl_easy_setopt(e, CURLOPT_SEEKDATA, &t);
            // With the size known, curl can announce a Content-Length instead of using chunked
            // encoding.
            curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            break;
    }
    for (const auto& [name, value] : r.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    // A PUT would otherwise wait for "100 Continue" before sending its body.
    if (r.method == HttpMethod::Put && !HasHeader(r.headers, "Expect")) {
        // A name with nothing after the colon tells curl to leave out a header it would add
        // itself. An Expect header set by the caller is respected.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    if (r.downloadPath) {
        t.partPath = *r.downloadPath;
        // Partial data never appears under the final name: "map.bin" is written as "map.bin.part"
        // until Finish moves it.
        t.partPath += ".part";
    }

    // On failure the handle was never attached, so Finish is called without Detach.
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        Finish(std::move(transfer), HttpResult::ConnectionError, "cannot start the request");
        return;
    }
    // Added only after curl accepted the handle, so each entry in active is attached to multi and
    // Detach can rely on that.
    active.emplace(t.id, std::move(transfer));
}

// Takes a transfer out of both the map and the multi handle and passes ownership to the caller.
// Gives null for an unknown id, which is normal for a late cancellation.
std::unique_ptr<Transfer> CurlTransport::State::Detach(uint64_t id) {
    auto it = active.find(id);
    if (it == active.end()) return nullptr;
    auto t = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, t->easy);
    return t;
}

void CurlTransport::State::Complete(Transfer& transfer, CURLcode code) {
    auto t = Detach(transfer.id);
    if (!t) return;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    t->response.status = static_cast<int>(status);
    // Curl reports success for any completed exchange, 404 included, so the status decides the
    // result from here.
    if (code == CURLE_OK) {
        const HttpResult result = ClassifyStatus(t->response.status);
        Finish(std::move(t), result, result == HttpResult::ConnectionError ? "no HTTP status" : "");
        return;
    }
    // The most specific message wins: our own file error, then curl's detailed text, then the
    // generic one for the code. It is copied into its own string before t is moved away.
    std::string error = !t->localError.empty() ? t->localError
                        : t->errorBuffer[0]    ? std::string(t->errorBuffer)
                                               : std::string(curl_easy_strerror(code));
    Finish(std::move(t), code == CURLE_OPERATION_TIMEDOUT ? HttpResult::Timeout : HttpResult::ConnectionError,
           std::move(error));
}

// The common end of each transfer the worker received: settle the file, shape the response, then
// post the answer. The transfer is destroyed on return, curl handle included, so it must already
// be detached or never have been attached.
void CurlTransport::State::Finish(std::unique_ptr<Transfer> t, HttpResult result, std::string error) {
    if (t->file) {
        // Flushes the C buffer and then asks the system to write to disk, before the file gets its
        // final name. A crash after the move should then not leave a complete-looking name on
        // missing data.
        bool written = std::fflush(t->file) == 0 && fsync(fileno(t->file)) == 0;
        // fclose stands first in the condition so that it runs even when flushing failed. Clearing
        // the pointer below keeps the destructor from closing the file again.
        written = std::fclose(t->file) == 0 && written;
        t->file = nullptr;
        // Only a success is downgraded; a timeout or cancellation keeps its own reason.
        if (!written && result == HttpResult::Success) {
            result = HttpResult::ConnectionError;
            error = "cannot write " + t->partPath.string();
        }
    }
    if (t->request.downloadPath) {
        std::error_code ec;
        const int status = t->response.status;
        if (result == HttpResult::Success && status >= 200 && status < 300) {
            if (!std::filesystem::exists(t->partPath, ec)) {
                // An empty body never opened the file.
                if (std::FILE* empty = std::fopen(t->partPath.c_str(), "wb")) std::fclose(empty);
            }
            std::string moveError;
            if (!AtomicFile::Move(t->partPath, *t->request.downloadPath, &moveError)) {
                result = HttpResult::ConnectionError;
                error = "cannot move the download into place: " + moveError;
            }
        }
        // Runs for each download, whatever the outcome, so a failed or cancelled one leaves no
        // partial file to be mistaken for data.
        AtomicFile::Remove(t->partPath);
    }
    // These results mean there is no usable answer, so anything received so far is dropped, even a
    // 2xx status whose file could not be put in place. HTTP error results keep their status,
    // headers and body.
    if (result == HttpResult::ConnectionError || result == HttpResult::Timeout ||
        result == HttpResult::Cancelled) {
        t->response.status = 0;
        t->response.headers.clear();
        t->response.body.clear();
    }
    t->response.result = result;
    t->response.error = std::move(error);
    // Lets go of the token callback before answering. A cancellation already queued for this id
    // finds nothing in active.
    t->registration = {};
    Answer(std::move(t->done), std::move(t->response));
}

CurlTransport::CurlTransport() : state_(std::make_shared<State>()) {
    InitCurlOnce();
    state_->multi = curl_multi_init();
    if (!state_->multi) {
        Log::Error("CurlTransport: cannot create a curl multi handle");
        // Without a multi handle no worker starts. Setting the flag makes Send answer each request
        // as cancelled instead of queueing it for nobody.
        state_->stopping = true;
        return;
    }
    // Started last, when multi is set. The lambda holds its own shared_ptr, so the state lives as
    // long as the worker uses it.
    worker_ = std::thread([state = state_] { state->Run(); });
}

CurlTransport::~CurlTransport() {
    Shutdown();
}

void CurlTransport::Send(HttpRequest request, HttpCallback done) {
    // A request cancelled beforehand is answered without involving the worker.
    if (request.token.IsCancellationRequested()) {
        Answer(std::move(done), HttpResponse::Failure(HttpResult::Cancelled, "cancelled"));
        return;
    }
    auto t = std::make_unique<Transfer>();
    // The id must exist before the token callback is registered, since the callback captures it.
    t->id = state_->nextId.fetch_add(1);
    t->done = std::move(done);
    t->request = std::move(request);
    // Registered outside the lock: an already cancelled token runs the callback at once.
    t->registration = t->request.token.Register([weak = std::weak_ptr<State>(state_), id = t->id] {
        // The weak pointer means a long-lived token does not keep the state alive; after the
        // transport is gone the callback does nothing.
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->cancels.push_back(id);
            state->WakeLocked();
        }
    });
    std::unique_lock lock(state_->mutex);
    // Checked under the same lock as the push, so a request is either refused here or seen by the
    // worker. The lock is released before the answer is posted.
    if (state_->stopping) {
        lock.unlock();
        Answer(std::move(t->done), HttpResponse::Failure(HttpResult::Cancelled, "transport shut down"));
        return;
    }
    state_->incoming.push_back(std::move(t));
    state_->WakeLocked();
}

// Blocks until the worker has cancelled and answered what remains. A second call finds no joinable
// thread and no handle and does nothing, so calling it before the destructor is fine.
void CurlTransport::Shutdown() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->WakeLocked();
    }
    // Must happen outside the lock, because the worker needs the mutex to see the flag.
    if (worker_.joinable()) worker_.join();
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        // Empties the shared pointer under the lock, so later cancel callbacks skip the wakeup.
        // The worker has detached its transfers by now, as curl wants before the cleanup.
        std::swap(multi, state_->multi);
    }
    if (multi) curl_multi_cleanup(multi);
}

}  // namespace engine
