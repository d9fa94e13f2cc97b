/*
 * Runs several threads against one target file and against one Preferences object, joins them, and
 * only then checks what is on disk. The order of the writes is left open, so the checks accept any
 * result that is whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/support/StorageTestFiles.h"

namespace {

using storage_test::TempFolder;

// Writers of one file share its ".tmp": each write must still land whole.
TEST(StorageThreadsTest, ConcurrentWritesOfOneFileEachLandWhole) {
    TempFolder dir;
    const auto target = dir / "save.json";
    // The lengths differ as well as the letters, so a mixture or a leftover tail of the longer
    // text cannot pass for either payload.
    const std::string payloads[] = {std::string(5000, 'a'), std::string(3000, 'b')};
    std::vector<std::thread> writers;
    for (const std::string& payload : payloads) {
        // Captures by reference, which holds because target and payloads outlive the joins below.
        writers.emplace_back([&target, &payload] {
            for (int i = 0; i < 10; ++i)
                EXPECT_TRUE(engine::AtomicFile::Write(target, payload));
        });
    }
    for (auto& t : writers)
        t.join();
    const std::string bytes = storage_test::ReadBytes(target);
    EXPECT_TRUE(bytes == payloads[0] || bytes == payloads[1]);
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TempPathFor(target)));
}

TEST(StorageThreadsTest, PreferencesCanBeUsedFromSeveralThreads) {
    TempFolder dir;
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir / "prefs.json"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&prefs, t] {
            const std::string key = "k" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                prefs.SetInt(key, i);
                prefs.SetString("shared", key);
                // Each thread owns its key, so it must read back its own last write. "shared" is
                // written by all four threads, so its value is not checked.
                EXPECT_EQ(prefs.GetInt(key), i);
                prefs.GetString("shared");
                if (i % 100 == 0) prefs.Save();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // Four keys k0 to k3 plus "shared".
    EXPECT_EQ(prefs.KeyCount(), 5u);
    ASSERT_TRUE(prefs.Save());
    engine::Preferences back;
    ASSERT_TRUE(back.Open(dir / "prefs.json"));
    EXPECT_EQ(back.GetInt("k3"), 199);
}

}  // namespace
