// Fuzzes the preference file loader: any file loads without a crash, and a saved store reloads
// unchanged.
#include "engine/storage/Preferences.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLayer.h"

namespace {

const std::string& TempFile() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quibb-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern + "/preferences.txt";
    }();
    return path;
}

bool SameEntries(const eng::Preferences::Entries& a, const eng::Preferences::Entries& b) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || x->second.index() != y->second.index()) return false;
        if (const float* f = std::get_if<float>(&x->second)) {
            float g = std::get<float>(y->second);
            if (!(*f == g || (*f != *f && g != g))) return false;
        } else if (x->second != y->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Damaged files are logged; the fuzzer does not need the lines.
    static const bool quiet = (eng::SetLogSink([](std::string_view) {}), true);
    (void)quiet;
    const std::string& path = TempFile();
    // A plain write: the fuzzer's disk need not survive a power cut.
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) std::abort();
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    eng::Preferences loaded(path);

    // Whatever loaded must survive a save and a load, checked in memory to keep the fuzzer fast.
    eng::MemoryFiles memory;
    eng::Preferences copy("p", memory);
    for (const auto& [key, value] : loaded.AllEntries()) {
        if (const auto* text = std::get_if<std::string>(&value))
            copy.SetString(key, *text);
        else if (const auto* number = std::get_if<int64_t>(&value))
            copy.SetInt(key, *number);
        else
            copy.SetFloat(key, std::get<float>(value));
    }
    if (!copy.Save()) std::abort();
    eng::Preferences reloaded("p", memory);
    if (!SameEntries(loaded.AllEntries(), reloaded.AllEntries())) std::abort();
    return 0;
}
