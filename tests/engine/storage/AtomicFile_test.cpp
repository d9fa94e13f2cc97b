/*
 * Runs AtomicFile on real files in a temporary folder and checks, after each kind of outcome, the
 * bytes in the target and whether the temp file beside it exists. A simulated crash may leave the
 * temp file behind, while a system call that fails must not. Both kinds of fault are static state
 * set before the write they are to hit; the crash fault fires once, the I/O fault stays until it
 * is cleared. The remaining tests cover reading, removing, copying and moving, where a missing
 * source is told apart from other results.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/support/StorageTestFiles.h"

namespace {

using engine::AtomicFile;
using storage_test::ReadBytes;
using storage_test::TempFolder;
using storage_test::WriteBytes;
using Fault = AtomicFile::Fault;

TEST(AtomicFileTest, WriteReplacesTheFileAndLeavesNoTemp) {
    TempFolder dir;
    const auto target = dir / "save.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(target, "first", &error)) << error;
    // The length is given because the string holds a NUL: built from the literal alone it would
    // end at "sec". Comparing all six bytes shows that neither the length nor the tail is lost.
    ASSERT_TRUE(AtomicFile::Write(target, std::string("sec\0nd", 6), &error)) << error;
    EXPECT_EQ(ReadBytes(target), std::string("sec\0nd", 6));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(target)));
    // The temp name is the whole file name plus ".tmp" in the same folder, so the rename that puts
    // it in place stays within one file system.
    EXPECT_EQ(AtomicFile::TempPathFor(target), dir / "save.json.tmp");
}

// One crash point and what the disk must hold after it. In the cases below exactly one of the two
// flags is true, because the rename that puts the new bytes in place also uses up the temp file.
struct CrashCase {
    Fault fault;
    bool newBytesInPlace;
    bool tempLeftBehind;
};

class AtomicFileCrashTest : public testing::TestWithParam<CrashCase> {};

// A crash at any step leaves either the old file or the new one, and the next write recovers.
TEST_P(AtomicFileCrashTest, LeavesOldOrNewFileAndNextWriteRecovers) {
    const CrashCase c = GetParam();
    TempFolder dir;
    const auto target = dir / "save.json";
    const auto temp = AtomicFile::TempPathFor(target);
    WriteBytes(target, "old bytes");

    AtomicFile::SetFaultForTests(c.fault);
    std::string error;
    // Write returns false even when the crash comes after the rename and the new bytes are already
    // in place. A false result therefore doesn't promise that the target is unchanged. The two
    // texts differ in length, so a mixture of them would match neither.
    EXPECT_FALSE(AtomicFile::Write(target, "new bytes, longer than the old ones", &error));
    EXPECT_NE(error.find("simulated crash"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(target), c.newBytesInPlace ? "new bytes, longer than the old ones" : "old bytes");
    EXPECT_EQ(std::filesystem::exists(temp), c.tempLeftBehind);

    // The fault fires once; the next write overwrites any half-written temp file.
    ASSERT_TRUE(AtomicFile::Write(target, "third", &error)) << error;
    EXPECT_EQ(ReadBytes(target), "third");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

// The rename is the turning point: the three faults before it keep the old bytes and leave the
// temp file, the one after it shows the new bytes and no temp file.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileCrashTest,
                         testing::Values(CrashCase{Fault::DuringTempWrite, false, true},
                                         CrashCase{Fault::AfterTempWrite, false, true},
                                         CrashCase{Fault::BeforeRename, false, true},
                                         CrashCase{Fault::BeforeDirectorySync, true, false}));

// What a full disk, a read-only folder or a failing device do to a write: it fails with the system's word for
// it, the old file stays whole, no temp file is left, and it keeps failing until the fault is gone.
TEST(AtomicFileTest, FailingSystemCallsLeaveTheOldFileAndNoTemp) {
    using Step = AtomicFile::IoStep;
    struct Case {
        const char* what;
        Step step;
        int error;
        const char* said;
    };
    const Case cases[] = {
        {"read-only folder", Step::Create, EROFS, "cannot create"},
        {"full disk", Step::Write, ENOSPC, "cannot write"},
        {"failing fsync", Step::Sync, EIO, "cannot sync"},
        {"failing rename", Step::Rename, EROFS, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const auto target = dir / "save.json";
        WriteBytes(target, "old bytes");
        AtomicFile::SetIoFaultForTests(c.step, c.error);
        // The second attempt meets the same fault, which shows that it doesn't fire once like a
        // crash fault and that the first failure left nothing that changes the next.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            EXPECT_FALSE(AtomicFile::Write(target, "new bytes", &error));
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            // The message must hold both the failed step and the system's text. That text comes
            // from strerror, since its wording belongs to the platform.
            EXPECT_NE(error.find(std::strerror(c.error)), std::string::npos) << error;
            EXPECT_EQ(ReadBytes(target), "old bytes");
            EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(target)));
        }
        // The fault outlives the loop's turn and the test itself, so the write below can succeed
        // only once it is cleared.
        AtomicFile::SetIoFaultForTests(Step::None, 0);
        EXPECT_TRUE(AtomicFile::Write(target, "new bytes"));
        EXPECT_EQ(ReadBytes(target), "new bytes");
    }
}

// With no older file to fall back on, the target must stay missing, although the temp file already
// holds the complete bytes.
TEST(AtomicFileTest, CrashBeforeRenameOfAFirstWriteLeavesNoFile) {
    TempFolder dir;
    const auto target = dir / "prefs.json";
    AtomicFile::SetFaultForTests(Fault::BeforeRename);
    EXPECT_FALSE(AtomicFile::Write(target, "{}"));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ReadBytes(AtomicFile::TempPathFor(target)), "{}");
}

// Read has a status for a missing file and another for a path that exists but can't be read.
// ReadAll gives nullopt for the missing file and an empty string for an empty one, so callers can
// tell the two apart.
TEST(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    TempFolder dir;
    std::string bytes;
    std::string error;
    EXPECT_EQ(AtomicFile::Read(dir / "none", bytes, &error), AtomicFile::ReadStatus::Missing);
    EXPECT_EQ(AtomicFile::ReadAll(dir / "none"), std::nullopt);

    // The folder itself serves as a path that exists but isn't a file.
    EXPECT_EQ(AtomicFile::Read(dir.Path(), bytes, &error), AtomicFile::ReadStatus::Failed);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    WriteBytes(dir / "empty", "");
    EXPECT_EQ(AtomicFile::ReadAll(dir / "empty"), std::string());
}

TEST(AtomicFileTest, WriteIntoAMissingFolderFailsAndSaysWhere) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(dir / "no" / "such.json", "x", &error));
    // The temp file is the first thing created, so its path is the one in the message.
    EXPECT_NE(error.find("such.json.tmp"), std::string::npos) << error;
}

TEST(AtomicFileTest, RemoveCopyAndMove) {
    TempFolder dir;
    const auto a = dir / "a";
    const auto b = dir / "b";
    std::string error;
    EXPECT_TRUE(AtomicFile::Remove(a, &error)) << "a missing file counts as removed";
    EXPECT_FALSE(AtomicFile::Copy(a, b, &error));
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(std::filesystem::exists(b));

    WriteBytes(a, "payload");
    WriteBytes(b, "stale");
    ASSERT_TRUE(AtomicFile::Copy(a, b, &error)) << error;
    EXPECT_EQ(ReadBytes(b), "payload");
    EXPECT_EQ(ReadBytes(a), "payload");

    // The source gets new bytes first, so that b can't pass the check below with what the copy
    // left there.
    WriteBytes(a, "moved");
    ASSERT_TRUE(AtomicFile::Move(a, b, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_EQ(ReadBytes(b), "moved");
    EXPECT_FALSE(AtomicFile::Move(a, b, &error));

    ASSERT_TRUE(AtomicFile::Remove(b, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(b));
}

}  // namespace
