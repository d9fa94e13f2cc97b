/*
 * Loads and stores the cross-promotion record as a small JSON file, with the disk work on a worker
 * and the record itself touched only outside the worker lambdas. Loading reads the text, then maps
 * it onto a fresh record. Saving goes through SaveToFileAsync, which raises _needsSave, and
 * SaveRoutineAsync, which loops until that flag stays down. _isSaveRoutineRunning keeps a second
 * loop from starting beside the first.
 */
#include "sdk/crosspromo/CrossPromoSaveData.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/async/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace Zendrel::CrossPromo {
namespace {
// Allocated once and never freed, so a write that ends during shutdown cannot meet a destroyed
// listener. It starts empty, which the save loop tests before calling it.
std::function<void(const std::string&)>& WriteListener() {
    static auto* listener = new std::function<void(const std::string&)>();
    return *listener;
}
engine::Task<std::string> ReadOnWorker(const std::string& filePath, const engine::CancellationToken& token) {
    // The path is captured by value because the lambda may run after this function has returned
    // and its reference parameter is gone.
    return engine::RunOnWorker(
        [filePath] {
            std::string bytes;
            std::string why;
            if (engine::AtomicFile::Read(filePath, bytes, &why) != engine::AtomicFile::ReadStatus::Ok)
                throw std::runtime_error("Cannot read \"" + filePath + "\": " + why);
            return bytes;
        },
        token);
}

engine::Task<> WriteOnWorker(const std::string& filePath, const std::string& text,
                             const engine::CancellationToken& token) {
    // The lambda owns copies of the path and the text, so fields may change during the write
    // without affecting what reaches the file.
    return engine::RunOnWorker(
        [filePath, text] {
            std::string error;
            if (!engine::AtomicFile::Write(filePath, text, &error))
                throw std::runtime_error("[CrossPromo] Cannot write \"" + filePath + "\": " + error);
        },
        token);
}

}  // namespace

void CrossPromoSaveData::SetWriteListenerForTests(std::function<void(const std::string& text)> listener) {
    WriteListener() = std::move(listener);
}

std::string CrossPromoSaveData::SaveDataPath() {
    return engine::Application::persistentDataPath() + "/Zendrel.CrossPromo.data";
}

engine::Task<std::shared_ptr<CrossPromoSaveData>> CrossPromoSaveData::LoadFromFileAsync(
    std::string filePath, engine::CancellationToken cancellationToken) {
    std::error_code error;
    // With the error_code overload a failed lookup does not throw; it yields false and gives the
    // same null result as a missing file.
    if (!std::filesystem::exists(filePath, error)) co_return nullptr;
    auto reading = ReadOnWorker(filePath, cancellationToken);
    const std::string text = co_await reading;
    auto record = Create();
    engine::FromJson(engine::JsonText::Parse(text), *record);
    co_return record;
}

engine::Task<std::shared_ptr<CrossPromoSaveData>> CrossPromoSaveData::LoadAsync(
    engine::CancellationToken cancellationToken) {
    return LoadFromFileAsync(SaveDataPath(), std::move(cancellationToken));
}

std::string CrossPromoSaveData::ToJsonText() const {
    std::string out = "{\"OpenedOnce\":";
    out += OpenedOnce ? "true" : "false";
    out += ",\"LastMainAppId\":";
    engine::JsonText::AppendString(out, LastMainAppId.value_or(std::string()));
    out += '}';
    return out;
}

engine::Task<> CrossPromoSaveData::SaveToFileAsync(std::string filePath,
                                                   engine::CancellationToken cancellationToken) {
    // Raised before the running check, because a routine already in its loop learns of this
    // request only through the flag.
    _needsSave = true;
    if (_isSaveRoutineRunning || filePath.empty()) return engine::CompletedTask();
    // shared_from_this needs a record owned by a shared_ptr, as Create makes it. The pointer
    // handed over keeps the record alive until the routine ends.
    return SaveRoutineAsync(shared_from_this(), std::move(filePath), std::move(cancellationToken));
}

engine::Task<> CrossPromoSaveData::SaveAsync(engine::CancellationToken cancellationToken) {
    return SaveToFileAsync(SaveDataPath(), std::move(cancellationToken));
}

engine::Task<> CrossPromoSaveData::SaveRoutineAsync(std::shared_ptr<CrossPromoSaveData> self,
                                                    std::string filePath,
                                                    engine::CancellationToken cancellationToken) {
    self->_isSaveRoutineRunning = true;
    try {
        while (self->_needsSave) {
            // Lowered before the text is built, so a request made during the await raises it again
            // and is not lost. Three requests during one write therefore lead to a single further
            // pass, two writes in all.
            self->_needsSave = false;
            std::string text = self->ToJsonText();
            auto writing = WriteOnWorker(filePath, text, cancellationToken);
            co_await writing;
            if (auto& listener = WriteListener()) listener(text);
        }
    } catch (...) {
        // Without this reset, later saves would see a running routine and complete without writing
        // anything.
        self->_isSaveRoutineRunning = false;
        throw;
    }
    self->_isSaveRoutineRunning = false;
}

}  // namespace Zendrel::CrossPromo
