#include "game/foundation/SaveGame.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/BackgroundWriter.h"

std::unique_ptr<SaveGame> SaveGame::_instance;

namespace {
// Never reset, so that a deferred write left over from an earlier facade can never pass for a live one.
uint64_t g_lastTicket = 0;
}  // namespace

SaveGame& SaveGame::Instance() {
    if (!_instance) {
        const std::filesystem::path path =
            std::filesystem::path(engine::Application::persistentDataPath()) / DefaultSaveFile;
        _instance.reset(new SaveGame(engine::SaveFile::Open(path)));
    }
    return *_instance;
}

void SaveGame::ResetForTests() {
    _instance.reset();
}

SaveGame::SaveGame(engine::SaveFile file)
    : _fileName(DefaultSaveFile), _file(std::move(file)), _id(++g_lastTicket) {
    // Listeners run after every object's own pause and quit hooks, so what those save is written too.
    _pauseListener = engine::Application::AddPauseListener([](bool paused) {
        if (paused && _instance) _instance->FlushPending();
    });
    _quitListener = engine::Application::AddQuittingListener([] {
        if (_instance) _instance->FlushPending();
    });
}

SaveGame::~SaveGame() {
    engine::Application::RemoveListener(_pauseListener);
    engine::Application::RemoveListener(_quitListener);
    // Nothing of this facade may still be writing once it is gone (the next one reads the file).
    engine::BackgroundWriter::WaitIdle();
}

void SaveGame::WarnProblem(std::string_view key, std::string_view what) {
    engine::Log::Warning("SAVEGAME: " + std::string(key) + " COM PROBLEMA: " + std::string(what));
}

void SaveGame::DeleteKey(std::string_view key) {
    _file.DeleteKey(key);
    QueueSync();
}

bool SaveGame::SaveRaw(std::string_view bytes) {
    try {
        _file.MergeRaw(bytes);
    } catch (const engine::SaveFileError& e) {
        WarnProblem("SaveRaw", e.what());
        return false;
    }
    QueueSync();
    return true;
}

bool SaveGame::RestoreBackup() {
    engine::BackgroundWriter::Flush();  // a write still running would land over the restored file
    const std::filesystem::path path = _file.Path();
    const std::filesystem::path backup = engine::SaveFile::BackupPathFor(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(backup, ec)) return false;
    // A backup that does not parse would only replace one broken save with another.
    try {
        (void)engine::SaveFile::Open(backup);
    } catch (const engine::SaveFileError& e) {
        WarnProblem("RestoreBackup", e.what());
        return false;
    }
    std::string error;
    if (!engine::SaveFile::RestoreBackup(path, &error)) {
        WarnProblem("RestoreBackup", error);
        return false;
    }
    return ReopenFile();
}

bool SaveGame::ReopenFile() {
    engine::BackgroundWriter::Flush();
    try {
        _file = engine::SaveFile::Open(_file.Path());
        _unsaved = false;
        return true;
    } catch (const engine::SaveFileError& e) {
        WarnProblem("ReopenFile", e.what());
        return false;
    }
}

void SaveGame::DeleteFile() {
    // Through the writer, so that no earlier write of the file lands after the removal.
    const auto removed = engine::BackgroundWriter::Remove(_file.Path()).Wait();
    if (!removed.ok) WarnProblem("DeleteFile", removed.error);
    // Empty whatever happened on disk: the next write with no keys tries the removal again.
    _file = engine::SaveFile(_file.Path());
}

void SaveGame::QueueSync() {
    if (_syncQueued) return;
    _syncQueued = true;
    _syncTicket = ++g_lastTicket;
    DeferredSync(_syncTicket).Forget();
}

engine::Task<> SaveGame::DeferredSync(uint64_t ticket) {
    // If the posted work is dropped (engine reset) this frame is destroyed unresumed; the flag must not stay
    // set, or no change would ever be written again.
    struct ClearIfStillPending {
        uint64_t ticket;
        ~ClearIfStillPending() {
            if (_instance && _instance->_syncTicket == ticket) _instance->_syncQueued = false;
        }
    } guard{ticket};
    co_await engine::Yield();
    SaveGame* self = _instance.get();
    if (!self || !self->_syncQueued || self->_syncTicket != ticket) co_return;  // flushed or replaced
    // Cleared before writing, so that a change made from inside the write asks for a write of its own.
    self->_syncQueued = false;
    self->Sync();
}

void SaveGame::Sync() {
    // The file logs its failures, once for each kind.
    _file.SyncInBackground([id = _id](bool ok) {
        if (_instance && _instance->_id == id) _instance->OnWritten(ok);
    });
}

void SaveGame::OnWritten(bool ok) {
    _unsaved = !ok;
    if (_unsaved && _retryTicket == 0) {
        _retryTicket = ++g_lastTicket;
        RetryLater(_retryTicket).Forget();
    }
}

engine::Task<> SaveGame::RetryLater(uint64_t ticket) {
    // Dropped unresumed (engine reset), the retry must not stay marked as waiting.
    struct ClearIfStillLive {
        uint64_t ticket;
        ~ClearIfStillLive() {
            if (_instance && _instance->_retryTicket == ticket) _instance->_retryTicket = 0;
        }
    } guard{ticket};
    engine::Task<> wait =
        engine::Delay(RetrySeconds, engine::CancellationToken::None(), engine::TimeKind::Real);
    co_await wait;
    SaveGame* self = _instance.get();
    if (!self || self->_retryTicket != ticket) co_return;
    self->_retryTicket = 0;
    if (self->_unsaved) self->QueueSync();
}

bool SaveGame::SyncImmediately() {
    _syncQueued = false;
    Sync();
    engine::BackgroundWriter::Flush();  // runs OnWritten
    return !_unsaved;
}

void SaveGame::FlushPending() {
    if (_syncQueued || _unsaved) {
        SyncImmediately();
    } else {
        engine::BackgroundWriter::Flush();
    }
}
