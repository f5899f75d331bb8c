// The preference store: any bytes round-trip, values keep their type, a damaged file gives up its
// good lines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/Preferences.h"

namespace {

const std::string kFile = "prefs/preferences.txt";

TEST(Preferences, AnyBytesOfKeyAndValueRoundTrip) {
    // The store keeps one entry per line with tabs between fields, so these entries carry the
    // characters that could break such a line. Strings with a NUL inside give their length, 7 and
    // 8 bytes here, since construction from a plain literal would stop at the first NUL.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"saveData", "Time,30:HasCompleted,1:EndingADATE,3/7/2021:"},
        {"line\nbreaks", "first\nsecond\r\nthird\n"},
        {std::string("nul\0key", 7), std::string("\0\0value\0", 8)},
        {"tab\tand\\backslash", "\\x41 is not an escape here\t\\"},
        {"", "empty key"},
        {"empty value", ""},
        {"high bytes \xC3\xA9\xFF", "\x80\xFE\xFF\x7F\x01\x1F"},
        {"s\ti\tf", "looks like a line"},
    };
    eng::MemoryFiles files;
    {
        eng::Preferences prefs(kFile, files);
        for (const auto& [key, value] : entries) prefs.SetString(key, value);
        ASSERT_TRUE(prefs.Save());
    }
    // The first store is already gone, so whatever this one returns must have come through the
    // saved file.
    eng::Preferences loaded(kFile, files);
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(loaded.HasKey(key));
        EXPECT_EQ(loaded.GetString(key, "missing"), value);
    }
    // Equal counts show that no key was split in two, merged with another or added on the way.
    EXPECT_EQ(loaded.AllEntries().size(), entries.size());
    EXPECT_FALSE(loaded.Dirty());
}

TEST(Preferences, NumbersKeepTheirTypeAndBits) {
    eng::MemoryFiles files;
    // Values that a decimal text form easily loses: 0.1f has no exact binary form, 1e-45f becomes
    // the smallest subnormal float, and the rest are the negative zero, the largest finite value
    // and both infinities.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        eng::Preferences prefs(kFile, files);
        prefs.SetInt("min", INT64_MIN);
        prefs.SetInt("max", INT64_MAX);
        prefs.SetInt("VOLUME", 100);
        for (size_t i = 0; i < std::size(floats); ++i)
            prefs.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN stays out of the array because it compares unequal even to itself; it needs the
        // isnan check below.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(prefs.Save());
    }
    eng::Preferences loaded(kFile, files);
    EXPECT_EQ(loaded.GetInt("min"), INT64_MIN);
    EXPECT_EQ(loaded.GetInt("max"), INT64_MAX);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The fallback 42 is not among the saved values, so an entry that was lost or changed type
        // fails the comparison.
        float value = loaded.GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(value, floats[i]);
        // Negative zero equals positive zero under ==, so only the sign bit shows that the minus
        // survived.
        EXPECT_EQ(std::signbit(value), std::signbit(floats[i]));
    }
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
    // Another type's getter reads the fallback.
    EXPECT_EQ(loaded.GetString("VOLUME", "none"), "none");
    // There is no conversion between types: the stored integer 100 is not handed out as 100.0f.
    EXPECT_EQ(loaded.GetFloat("VOLUME", 2.5f), 2.5f);
    EXPECT_EQ(loaded.GetInt("f0", -1), -1);
    EXPECT_EQ(loaded.GetInt("absent", 7), 7);
}

TEST(Preferences, DirtyOnlyAfterARealChangeUntilASuccessfulSave) {
    eng::MemoryFiles files;
    eng::Preferences prefs(kFile, files);
    EXPECT_FALSE(prefs.Dirty());
    // Deleting from an empty store changes nothing, so neither call may ask for a save.
    prefs.DeleteKey("absent");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.Dirty());

    prefs.SetInt("VOLUME", 80);
    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());

    prefs.SetInt("VOLUME", 80);
    EXPECT_FALSE(prefs.Dirty()) << "the same value again is no change";
    // The number is still 80, but the entry turns from an integer into a float and the file would
    // differ, so it counts as a change.
    prefs.SetFloat("VOLUME", 80);
    EXPECT_TRUE(prefs.Dirty()) << "another type is a change";
    ASSERT_TRUE(prefs.Save());

    prefs.DeleteKey("VOLUME");
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_FALSE(prefs.HasKey("VOLUME"));
}

// Saving fails whole: the file keeps what was there and the store stays dirty for the next try.
class NoRenameFiles : public eng::MemoryFiles {
  public:
    // Everything but the rename still works as in MemoryFiles, so Save fails at the step that
    // would put the new content in place of the old.
    bool Rename(const std::string&, const std::string&) override { return false; }
};

TEST(Preferences, FailedSaveStaysDirtyAndKeepsTheFile) {
    NoRenameFiles files;
    // Put places the content directly, without a store: a header line, then type, key and value
    // separated by tabs.
    files.Put(kFile, "quibb-preferences 1\ni\tVOLUME\t50\n");
    eng::Preferences prefs(kFile, files);
    prefs.SetInt("VOLUME", 90);
    eng::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.Dirty());
    // A second store on the same files reads what is really there: 50 from before, not the 90 that
    // waits in prefs.
    EXPECT_EQ(eng::Preferences(kFile, files).GetInt("VOLUME"), 50);
}

TEST(Preferences, DamagedFileLoadsEveryGoodLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> keys;  // the keys that load, in order
    };
    // In most cases this line follows the damaged one, so A loads only if the loader gets past the
    // damage instead of stopping there.
    const std::string good = "i\tA\t1\n";
    // The lengths 28 and 11 keep the NUL bytes inside the text: the header line takes 20 bytes and
    // the line with x, NUL and y takes 8. A last line without its newline is dropped whole, as its
    // value may have been cut short.
    const Case cases[] = {
        {"empty file", "", {}},
        {"header only", "quibb-preferences 1\n", {}},
        {"no header", good + "s\tB\tb\n", {"A", "B"}},
        {"newer version", "quibb-preferences 9\n" + good, {"A"}},
        {"unknown type", "quibb-preferences 1\nx\tB\t1\n" + good, {"A"}},
        {"missing value field", "quibb-preferences 1\ns\tB\n" + good, {"A"}},
        {"bad escape", "quibb-preferences 1\ns\tB\t\\q\ns\tC\t\\x4\n" + good, {"A"}},
        {"raw control byte", std::string("quibb-preferences 1\ns\tB\tx\0y\n", 28) + good, {"A"}},
        {"bad numbers",
         "quibb-preferences 1\ni\tB\t1.5\ni\tC\t99999999999999999999\nf\tD\tpi\ni\tE\t\n" + good,
         {"A"}},
        {"cut-off last line", "quibb-preferences 1\n" + good + "s\tB\tpart of a val", {"A"}},
        {"garbage bytes", std::string("\xFF\xFE\x00\x01\n\t\t\t\n\\\n", 11) + good + "\n", {"A"}},
        {"windows line ends", "quibb-preferences 1\r\ni\tA\t1\r\ns\tB\tb\r\n", {"A", "B"}},
        {"duplicate key, last wins", good + "s\tA\tlater\n", {"A"}},
    };
    for (const Case& c : cases) {
        eng::MemoryFiles files;
        files.Put(kFile, c.text);
        eng::LogCapture log;
        eng::Preferences prefs(kFile, files);
        std::vector<std::string> keys;
        for (const auto& [key, value] : prefs.AllEntries()) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.name;
        // Skipping damaged lines is not a change, so opening such a file does not by itself call
        // for a save that would overwrite it.
        EXPECT_FALSE(prefs.Dirty()) << c.name;
    }
    eng::MemoryFiles files;
    files.Put(kFile, "i\tA\t1\ns\tA\tlater\n");
    // The loop compares keys only. This checks the value too: the later string replaces the
    // earlier integer 1, although the type differs.
    EXPECT_EQ(eng::Preferences(kFile, files).GetString("A"), "later");
}

// The file is only ever replaced by a rename, never removed, so a store without its file was
// deleted on purpose: it starts empty, and its backup is kept aside under another name instead
// of bringing the old values back.
TEST(Preferences, ARemovedFileStartsEmptyAndItsBackupIsKeptAside) {
    eng::MemoryFiles files;
    {
        eng::Preferences prefs(kFile, files);
        prefs.SetString("saveData", "Time,30:");
        ASSERT_TRUE(prefs.Save());
        // The second save turns the first value, "Time,30:", into the backup, which gives the test
        // an older value to look for.
        prefs.SetString("saveData", "Time,30:A,1:");
        ASSERT_TRUE(prefs.Save());
    }
    // Only the main file goes; its .bak stays behind, which is the state the next store finds.
    files.Remove(kFile);
    eng::LogCapture log;
    // Constructing this short-lived store is what moves the backup aside, so the checks below have
    // to come after it.
    EXPECT_EQ(eng::Preferences(kFile, files).GetString("saveData"), "");
    EXPECT_FALSE(files.Exists(kFile + ".bak"));
    // Opening the kept file as a store of its own shows that it is still complete and readable,
    // with the value from the first save.
    EXPECT_EQ(eng::Preferences(kFile + ".bak.old", files).GetString("saveData"), "Time,30:");
    EXPECT_FALSE(log.Lines().empty());
}

TEST(Preferences, SavesToARealFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quibb-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/preferences.txt";
    {
        // Without a second argument the store works on the real file system. The value again has a
        // NUL inside, hence the explicit length of 11 bytes.
        eng::Preferences prefs(path);
        prefs.SetString("saveData", std::string("Time,30:\0:\n", 11));
        prefs.SetInt("VOLUME", 100);
        ASSERT_TRUE(prefs.Save());
    }
    eng::Preferences loaded(path);
    EXPECT_EQ(loaded.GetString("saveData"), std::string("Time,30:\0:\n", 11));
    EXPECT_EQ(loaded.GetInt("VOLUME"), 100);
    std::filesystem::remove_all(pattern);
}

}  // namespace
