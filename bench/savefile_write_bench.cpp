// Cost of writing the save file: SaveFile::Sync() (serialise, temp file, fsync, rename, folder fsync) against
// the floor of writing the same bytes with a plain write() + fsync(). The save holds 300 keys of mixed types,
// four of them ranking documents of 20 entries each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/SaveFile.h"

namespace {

// JsonFields pairs each saved key with a member pointer, so a new member also needs its own line
// there.
struct RankingEntry {
    std::string name;
    int score = 0;
    int car = 0;
    engine::DateTime when;
    static constexpr auto JsonFields() {
        return std::tuple{
            engine::JsonField{"name", &RankingEntry::name}, engine::JsonField{"score", &RankingEntry::score},
            engine::JsonField{"car", &RankingEntry::car}, engine::JsonField{"when", &RankingEntry::when}};
    }
};

struct RankingDocument {
    std::string mode;
    std::vector<RankingEntry> entries;
    static constexpr std::string_view kSaveTag = "RankingDocument";
    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"mode", &RankingDocument::mode},
                          engine::JsonField{"entries", &RankingDocument::entries}};
    }
};

// A fresh temporary folder that lives as long as the object. mkdtemp fills in the X's in place,
// which is why the pattern is a mutable string, and path_ is set only when the folder was made.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Every value depends only on the loop counters, so each benchmark here works on the same content
// and their times can be compared.
void Fill(engine::SaveFile& file) {
    const char* modes[] = {"Corrida", "Sobrevivencia", "Perseguicao", "Diaria"};
    for (int d = 0; d < 4; ++d) {
        RankingDocument doc{modes[d], {}};
        for (int i = 0; i < 20; ++i) {
            // Scores fall by 997 an entry, from 100000 for i = 0 to 81057 for i = 19, and the car
            // number wraps after 8.
            doc.entries.push_back({"Jogador " + std::to_string(i), 100000 - i * 997, i % 9,
                                   engine::DateTime(638'000'000'000'000'000 + i * 10'000'000LL)});
        }
        file.Save(std::string("ranking_") + modes[d], doc);
    }
    // Bounded by the key count, not by i, so the four ranking keys count towards the 300: i runs
    // from 0 to 295, which gives 37 keys of each of the eight kinds. Every pass must add a new
    // key, or the loop would not end.
    for (int i = 0; file.KeyCount() < 300; ++i) {
        const std::string key = "key_" + std::to_string(i);
        switch (i % 8) {
            case 0:
                file.Save(key, i * 37);
                break;
            case 1:
                file.Save(key, i * 0.37f);
                break;
            case 2:
                file.Save(key, i % 3 == 0);
                break;
            case 3:
                file.Save(key, "value number " + std::to_string(i));
                break;
            case 4:
                // Only i = 4, 12, 20... arrive here, so red takes the values 0.4, 0.2, 0, 0.8 and
                // 0.6 in turn.
                file.Save(key, engine::Color(0.1f * (i % 10), 0.5f, 1.0f, 0.25f));
                break;
            case 5:
                file.Save(key, engine::DateTime(638'000'000'000'000'000 + i));
                break;
            case 6:
                file.Save(key, std::vector<int>{i, i + 1, i + 2, i + 3});
                break;
            default:
                file.Save(key, std::vector<std::string>{"Carro-1", "Carro-3", "Carro-" + std::to_string(i)});
        }
    }
}

void BM_SaveFileSync(benchmark::State& state) {
    // Declared before file, so it is destroyed after it and the folder outlives the save that
    // points into it.
    BenchFolder dir;
    engine::SaveFile file(dir / "save.json");
    Fill(file);
    size_t bytes = file.Serialize().size();
    for (auto _ : state) {
        if (!file.Sync()) state.SkipWithError("Sync failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
// Real time, because a thread waiting in fsync uses almost no CPU time and the wait is the main
// thing to measure.
BENCHMARK(BM_SaveFileSync)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainWriteAndFsync(benchmark::State& state) {
    BenchFolder dir;
    // Has no path: it only supplies the bytes, which are serialised once, outside the timed loop.
    engine::SaveFile file;
    Fill(file);
    const std::string bytes = file.Serialize();
    const std::filesystem::path path = dir / "save.json";
    for (auto _ : state) {
        // O_TRUNC empties the file on each pass, so every iteration writes one full copy in place.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The order matters: write needs a valid descriptor, and fsync is reached only after a
        // complete write. A short write counts as a failure.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
        }
        // Also reached after a failed write or fsync, so the descriptor is not leaked.
        if (fd >= 0) ::close(fd);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWriteAndFsync)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The part of Sync() that is ours rather than the disk's.
void BM_SaveFileSerialize(benchmark::State& state) {
    engine::SaveFile file;
    Fill(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Serialize());
}
BENCHMARK(BM_SaveFileSerialize)->Unit(benchmark::kMicrosecond);

}  // namespace
