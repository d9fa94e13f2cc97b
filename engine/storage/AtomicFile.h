#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every file the program writes goes through here. A write goes to a sibling "<name>.tmp" that is flushed to
// the disk and then renamed over the target, and the folder is synced so that the rename itself survives a
// power cut: whatever happens, the target holds either the old bytes or the new ones, never a mix.
class AtomicFile {
  public:
    // Points at which a test can make the next write stop as if the device died there. The temp file is left
    // behind exactly as a crash would leave it.
    enum class Fault {
        None,
        DuringTempWrite,      // half of the bytes reached the temp file
        AfterTempWrite,       // all bytes written to the temp file, not yet flushed
        BeforeRename,         // temp file flushed and closed, target untouched
        BeforeDirectorySync,  // renamed over the target, folder not yet synced
    };

    enum class ReadStatus { Ok, Missing, Failed };

    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr);

    // The whole file. nullopt when it is missing or cannot be read (error says which, unless it is missing).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::string* error = nullptr);
    // Same, telling a missing file apart from one that cannot be read.
    static ReadStatus Read(const std::filesystem::path& path, std::string& bytes,
                           std::string* error = nullptr);

    // Removes the file; a file that is already gone counts as removed.
    static bool Remove(const std::filesystem::path& path, std::string* error = nullptr);
    // Copies the bytes of from to to, writing to atomically.
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* error = nullptr);
    // Renames from over to (replacing it) and syncs the folder.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* error = nullptr);

    // The sibling used while a write is in progress.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

    // Arms a simulated crash for the next Write only (any thread); Fault::None disarms it.
    static void SetFaultForTests(Fault fault);

    // A system call that fails with an error code, as on a full disk (ENOSPC at Write), a read-only folder
    // (EROFS at Create and Rename) or a failing device (EIO at Sync). It stays armed for every later write,
    // copy, move and removal until cleared with IoStep::None, so that a test sees the program go on and then
    // write again once the disk is back.
    enum class IoStep { None, Create, Write, Sync, Rename };
    static void SetIoFaultForTests(IoStep step, int error);
};

}  // namespace engine
