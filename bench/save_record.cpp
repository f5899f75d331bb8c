// How fast a large save record loads and writes: a player who keeps every ending date must never
// see a stutter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "game/SaveRecord.h"

namespace {

// Half integer entries (ending flags and counters), half string entries (their dates).
void FillMaps(int64_t entries, SaveMap& ints, StringMap& strings) {
    // Each pass adds one entry to both maps, so half the count gives the requested total: 1000
    // entries become 500 integers and 500 strings. An odd count rounds down, so 1001 also gives
    // 500 of each.
    for (int64_t i = 0; i < entries / 2; ++i) {
        std::string key = "CustomEndingReached" + std::to_string(i);
        // The values start negative and cross zero, so the record holds signs and numbers of
        // different widths: i = 0 gives -1000, 27 gives -1 and 28 gives 36.
        ints.emplace(key, i * 37 - 1000);
        // The date's key is the integer's key with a suffix, so the two halves stay paired. Days
        // stop at 28, which exists in each month: i = 27 gives 4/28/2024.
        strings.emplace(key + "DATE",
                        std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/2024");
    }
}

std::string MakeRecord(int64_t entries) {
    SaveMap ints;
    StringMap strings;
    FillMaps(entries, ints, strings);
    return FormatSaveRecord(ints, strings);
}

// Owns a fresh folder for one benchmark run and deletes it with its contents on destruction, so
// runs don't find each other's files.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quibb-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern
        // holds the real folder name only after the call succeeds.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

void BM_ParseSaveRecord(benchmark::State& state) {
    // Built once before the loop, so making the record is not part of the parse time.
    const std::string record = MakeRecord(state.range(0));
    for (auto _ : state) {
        // At start-up the maps being replaced are empty, so freeing the loaded ones is not
        // part of a load.
        auto* ints = new SaveMap;
        auto* strings = new StringMap;
        ParseSaveRecord(record, *ints, *strings);
        benchmark::DoNotOptimize(ints->size() + strings->size());
        state.PauseTiming();
        // The maps live on the heap so that they can be freed while the clock is stopped. As
        // locals they would be destroyed at the end of the pass, after ResumeTiming.
        delete ints;
        delete strings;
        state.ResumeTiming();
    }
    // Items are entries across both maps, so an argument of 1000 counts 1000 per pass.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}

void BM_FormatSaveRecord(benchmark::State& state) {
    SaveMap ints;
    StringMap strings;
    FillMaps(state.range(0), ints, strings);
    for (auto _ : state) {
        // The string is destroyed at the end of each pass with the clock running, so freeing it
        // counts here, unlike the maps in the load benchmarks.
        std::string record = FormatSaveRecord(ints, strings);
        benchmark::DoNotOptimize(record.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The desktop medium: the record file in the data folder, read back and parsed.
void BM_LoadRecordFile(benchmark::State& state) {
    TempFolder folder;
    const std::string path = folder.Path() + "/NoSaveData.savedata";
    // Written once before the loop; each timed pass reads this same file.
    eng::WriteFileAtomic(path, MakeRecord(state.range(0)));
    for (auto _ : state) {
        auto* ints = new SaveMap;
        auto* strings = new StringMap;
        ParseSaveRecord(eng::ReadFileRecovering(path).value_or(""), *ints, *strings);
        benchmark::DoNotOptimize(ints->size() + strings->size());
        state.PauseTiming();
        delete ints;
        delete strings;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Formatting plus the atomic write with its fsyncs, which the disk dominates.
void BM_WriteRecordFile(benchmark::State& state) {
    TempFolder folder;
    const std::string path = folder.Path() + "/NoSaveData.savedata";
    SaveMap ints;
    StringMap strings;
    FillMaps(state.range(0), ints, strings);
    for (auto _ : state) {
        if (!eng::WriteFileAtomic(path, FormatSaveRecord(ints, strings)))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The phone medium: the record as the "saveData" value of the preference store.
void BM_SaveRecordThroughPreferences(benchmark::State& state) {
    // Declared before the preferences, so it is destroyed after them and the folder outlasts the
    // object that uses it.
    TempFolder folder;
    eng::Preferences prefs(folder.Path() + "/preferences.txt");
    SaveMap ints;
    StringMap strings;
    FillMaps(state.range(0), ints, strings);
    for (auto _ : state) {
        prefs.SetString("saveData", FormatSaveRecord(ints, strings));
        if (!prefs.Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadRecordThroughPreferences(benchmark::State& state) {
    TempFolder folder;
    const std::string path = folder.Path() + "/preferences.txt";
    {
        // The inner scope destroys this store before timing starts, so the loop has to get the
        // record through the file and not from this object's memory.
        eng::Preferences prefs(path);
        prefs.SetString("saveData", MakeRecord(state.range(0)));
        prefs.Save();
    }
    for (auto _ : state) {
        // A new store each pass keeps its construction inside the measurement, as at a start-up.
        // It is also destroyed with the clock running.
        eng::Preferences prefs(path);
        auto* ints = new SaveMap;
        auto* strings = new StringMap;
        ParseSaveRecord(prefs.GetString("saveData"), *ints, *strings);
        benchmark::DoNotOptimize(ints->size() + strings->size());
        state.PauseTiming();
        delete ints;
        delete strings;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The two sizes, here and below, are 500 and 50000 entries in each map, which shows how the cost
// grows with the record.
BENCHMARK(BM_ParseSaveRecord)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSaveRecord)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecordFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecordFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecordThroughPreferences)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecordThroughPreferences)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
