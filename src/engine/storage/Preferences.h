// The key/value preference store: typed values in one file, written atomically.
#pragma once
#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLayer.h"

namespace eng {

// The store's file in the data folder.
constexpr std::string_view kPreferencesFile = "preferences.txt";

// Keys and values may hold any bytes. A value read with a getter of another type than it was
// set with reads as the fallback.
class Preferences {
  public:
    // Loads the newest whole generation of the file (a missing one gives an empty store); damaged
    // generations are set aside and named in LoadReport.
    explicit Preferences(std::string filePath, FileLayer& files = RealFiles());

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetString(std::string_view key, std::string_view value);
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    void SetInt(std::string_view key, int64_t value);
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool Dirty() const { return dirty_; }  // changed since the last successful Save
    // Atomic write; true only on success. The engine calls it at the end of a frame when Dirty
    // and at shutdown.
    bool Save();

    const std::string& FilePath() const { return path_; }
    // What loading found (without the text itself).
    const RecordLoad& LoadReport() const { return load_; }
    // A deliberate start over: the store empties and every generation of its file is removed.
    bool StartOver();

    // The file's text for a set of entries, and the entries of a text; exposed for the fuzzer.
    using Value = std::variant<std::string, int64_t, float>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    using Entries = tsl::ordered_map<std::string, Value, KeyHash, KeyEqual>;
    static std::string Format(const Entries& entries);
    // Returns the number of lines that were damaged and skipped.
    static size_t Parse(std::string_view text, Entries& entries);
    // True when the text is a whole file: its end line's checksum matches (or, for a file of
    // the first version, every line reads).
    static bool IsWhole(std::string_view text);

    const Entries& AllEntries() const { return entries_; }

  private:
    template <typename T>
    void Set(std::string_view key, T value);

    std::string path_;
    FileLayer* files_;
    Entries entries_;
    RecordLoad load_;
    bool dirty_ = false;
};

}  // namespace eng
