/*
 * Replaces, reads, copies, moves and removes files so that a crash during a write leaves the
 * target with either its old or its new content. Write fills a temp file beside the target, syncs
 * it, renames it over the target and then syncs the folder; that order is what gives the
 * guarantee. Results come back as return values, with an optional message for the caller. Armed
 * test faults can stop a write between steps or make a step report a chosen errno.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/core/EngineState.h"

namespace engine {

namespace {

// What tests armed: a crash at a step of the next write, or an I/O error at one step of every write.
struct ArmedFaults {
    static constexpr bool kKept = true;  // armed and taken on any thread
    static constexpr std::string_view kStateName = "atomic-file faults";
    std::atomic<AtomicFile::Fault> fault{AtomicFile::Fault::None};
    std::atomic<AtomicFile::IoStep> ioStep{AtomicFile::IoStep::None};
    std::atomic<int> ioError{0};
    void Clear() {
        fault.store(AtomicFile::Fault::None);
        ioStep.store(AtomicFile::IoStep::None);
        ioError.store(0);
    }
};

ArmedFaults& Armed() {
    return EngineState<ArmedFaults>::Get();
}

// True, with errno set, when a test made this step fail.
bool Injected(AtomicFile::IoStep step) {
    if (Armed().ioStep.load() != step) return false;
    errno = Armed().ioError.load();
    return true;
}

// Two writers of one file would share its ".tmp"; writes are rare, so one lock for all of them is enough.
std::mutex g_writeMutex;

void SetError(std::string* error, const std::filesystem::path& path, std::string_view what, int err) {
    if (!error) return;
    *error = std::string(what) + " '" + path.string() + "'";
    if (err != 0) {
        *error += ": ";
        *error += std::strerror(err);
    }
}

// Loops because write() may take only part of the data: if 4 of 10 bytes go out, the pointer moves
// on by 4 and 6 remain. A call interrupted by a signal is repeated.
bool WriteFully(int fd, const char* data, size_t size) {
    if (Injected(AtomicFile::IoStep::Write)) return false;
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename or unlink changes the folder's entries, and those survive a power loss for certain only
// after the folder itself is synced.
bool SyncFolderOf(const std::filesystem::path& path, std::string* error) {
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "save.dat" has no parent path; its folder is the working directory.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, folder, "cannot open folder", errno);
        return false;
    }
    bool ok = !Injected(AtomicFile::IoStep::Sync) && ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    int err = errno;
    ::close(fd);
    if (!ok) SetError(error, folder, "cannot sync folder", err);
    return ok;
}

bool SimulatedCrash(std::string* error, const char* where) {
    if (error) *error = std::string("simulated crash ") + where;
    return false;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    return tmp;
}

void AtomicFile::SetFaultForTests(Fault fault) {
    Armed().fault.store(fault);
}

void AtomicFile::SetIoFaultForTests(IoStep step, int error) {
    Armed().ioError.store(error);
    // Stored after the error code, so a thread that sees the step armed also finds its errno.
    Armed().ioStep.store(step);
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
    std::lock_guard lock(g_writeMutex);
    // Taken and cleared in one step, so an armed crash hits a single write. The I/O fault stays
    // armed until it is set again.
    const Fault fault = Armed().fault.exchange(Fault::None);
    const std::filesystem::path tmp = TempPathFor(target);

    int fd =
        Injected(IoStep::Create) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, tmp, "cannot create", errno);
        return false;
    }
    // For failures before the rename: the target is still untouched, so dropping the temp file
    // undoes the attempt. errno is read first because close() and unlink() may change it.
    auto fail = [&](std::string_view what) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        SetError(error, tmp, what, err);
        return false;
    };

    if (fault == Fault::DuringTempWrite) {
        // Writes half the data, 4 bytes of 9, and ignores the result. The simulated crashes go
        // round fail() so that the temp file stays behind, as it would after a real crash.
        WriteFully(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        return SimulatedCrash(error, "while writing the temp file");
    }
    if (!WriteFully(fd, bytes.data(), bytes.size())) return fail("cannot write");
    if (fault == Fault::AfterTempWrite) {
        ::close(fd);
        return SimulatedCrash(error, "after writing the temp file");
    }
    // Must come before the rename; otherwise the new name could reach the disk ahead of the data
    // and a power loss could leave a short or empty target.
    if (Injected(IoStep::Sync) || ::fsync(fd) != 0) return fail("cannot sync");
    int closed = ::close(fd);
    // Cleared before the check so that fail() does not close the descriptor a second time.
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (fault == Fault::BeforeRename) return SimulatedCrash(error, "before renaming the temp file");

    if (Injected(IoStep::Rename) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        SetError(error, target, "cannot replace", err);
        return false;
    }
    if (fault == Fault::BeforeDirectorySync) return SimulatedCrash(error, "before syncing the folder");
    // The target already has its new content here, so a false result from this step means that the
    // change may not last, not that the old file is still in place.
    return SyncFolderOf(target, error);
}

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& bytes,
                                        std::string* error) {
    bytes.clear();
    // Non-blocking so that a FIFO in place of the file cannot hang us; fstat rejects it below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary outcome with its own status, and the error text is left
        // untouched.
        if (errno == ENOENT) return ReadStatus::Missing;
        SetError(error, path, "cannot open", errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        SetError(error, path, "cannot stat", err);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        SetError(error, path, "not a regular file", 0);
        return ReadStatus::Failed;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    for (;;) {
        // Also reached when the size was right: a 100-byte file fills the buffer, which grows to
        // 100 + 4096 + 50 = 4246 so that the next read can return 0 and confirm the end. It
        // likewise keeps the read length above zero for an empty file.
        if (got == bytes.size()) bytes.resize(got + 4096 + got / 2);  // the file grew while we read it
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            bytes.clear();
            SetError(error, path, "cannot read", err);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the spare room added while looking for the end.
    bytes.resize(got);
    return ReadStatus::Ok;
}

std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& path, std::string* error) {
    std::string bytes;
    // Missing and failed both give nullopt; a caller that must tell them apart needs Read.
    if (Read(path, bytes, error) != ReadStatus::Ok) return std::nullopt;
    return bytes;
}

bool AtomicFile::Remove(const std::filesystem::path& path, std::string* error) {
    if (Injected(IoStep::Rename) || ::unlink(path.c_str()) != 0) {
        // A file that is already gone counts as removed, and the folder is not synced.
        if (errno == ENOENT) return true;
        SetError(error, path, "cannot remove", errno);
        return false;
    }
    return SyncFolderOf(path, error);
}

bool AtomicFile::Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string* error) {
    std::string bytes;
    switch (Read(from, bytes, error)) {
        case ReadStatus::Ok:
            // Write takes the lock itself. Holding it here as well would deadlock, since
            // std::mutex is not recursive.
            return Write(to, bytes, error);
        case ReadStatus::Missing:
            // Read gives no message for a missing file, so it is added here; for Failed the
            // message is already set.
            SetError(error, from, "no such file", 0);
            return false;
        case ReadStatus::Failed:
            break;
    }
    return false;
}

bool AtomicFile::Move(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string* error) {
    std::lock_guard lock(g_writeMutex);
    // rename() replaces an existing destination file in one step but cannot cross filesystems;
    // that case, like a missing source, ends as an error.
    if (Injected(IoStep::Rename) || ::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, from, "cannot move", errno);
        return false;
    }
    return SyncFolderOf(to, error);
}

}  // namespace engine
