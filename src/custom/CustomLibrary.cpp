// The library's files and records: the scan rules, the record format and the folder names.
#include "custom/CustomLibrary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileLayer.h"

namespace library {

namespace {

// Reads adventures and their progress records, and decides which folder names may be used. Text is
// cut into lines that are views, then scanned for endings and properties or parsed as a four-line
// record with the counts first. ListStoredAdventures joins these: it walks the folders under the
// library, takes a usable record or rebuilds one from the story, and writes it back when it
// differs. Path building for a single story goes through AdventurePath, so the name rules are
// applied before the disk is touched.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The lines point into `text`, which has to outlive them.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Leaving the loop after the push means that even an empty text gives one line, so
        // lines[0] exists for callers. "a\n" gives "a" and an empty line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds A to Z only; other bytes, including those of UTF-8 characters, pass through unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The value after the first "=" up to the next one, untrimmed.
std::string_view ValueOf(std::string_view line) {
    // The line must hold an "=", which ReadProperties checks first. "title = Two = Three" gives "
    // Two ", with its spaces.
    const size_t eq = line.find('=');
    const std::string_view rest = line.substr(eq + 1);
    return rest.substr(0, rest.find('='));
}

bool Has(std::string_view line, std::string_view a, std::string_view b) {
    return line.find(a) != std::string_view::npos || line.find(b) != std::string_view::npos;
}

// The properties rule: every line after the first "[properties]" line; `untilSection` stops
// at the next section header, as the curated display does.
void ReadProperties(const std::vector<std::string_view>& lines, ProgressRecord& into,
                    bool untilSection) {
    // The header is found in any case and anywhere in a line. Without one, i ends up past the last
    // line, the second loop does not run and the record keeps the values it came with.
    size_t i = 0;
    while (i < lines.size() && Lower(lines[i]).find("[properties]") == std::string::npos) ++i;
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (untilSection && !Trim(line).empty() && Trim(line).front() == '[') break;
        // Every property line holds an "="; most story lines do not, and cost one look.
        if (line.find('=') == std::string_view::npos) continue;
        // The keys are matched in lower case, with at most one space before the "=". When a key
        // comes twice, the later line wins.
        if (Has(line, "title=", "title =")) into.title = ValueOf(line);
        if (Has(line, "description=", "description =")) into.description = ValueOf(line);
        if (Has(line, "authorname=", "authorname =")) into.author = ValueOf(line);
    }
}

// The whole text has to be the number: "12" is taken, while "", "12x", " 12", "-1" and a number
// too large for 32 bits give none.
std::optional<int32_t> WholeNumber(std::string_view s) {
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 0) return std::nullopt;
    return v;
}

// Decodes one UTF-8 sequence at s[i]; the code point, or none for a bad one.
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
    // stray continuation byte gives -1 and is refused.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end is refused before its bytes are read. For a single
    // byte the limit is one higher, so the last character passes.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return std::nullopt;
    // The shifted mask keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9, the letter é.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest value each length may carry. C0 AF would decode to 0x2F, a slash written in two
    // bytes; being below 0x80, it is refused. Surrogates and values above 0x10FFFF are refused
    // too.
    static constexpr std::array<char32_t, 4> kMin{0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // The index moves only on success, to the start of the next character.
    i += extra + 1;
    return cp;
}

bool IsDeviceName(std::string_view name) {
    // The part before the first dot, in any case: "con.txt" is the console there too.
    const std::string stem = Lower(name.substr(0, name.find('.')));
    static const std::set<std::string> kDevices = {
        "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
        "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    // Trimmed, so that "con .txt" is still recognised by its stem; "console" is not a match.
    return kDevices.count(std::string(Trim(stem))) > 0;
}

bool IsRegularFile(const eng::DataFolder& data, std::string_view relative) {
    const std::string path = data.Resolve(relative);
    return !path.empty() && data.Files().KindOf(path) == eng::EntryKind::File;
}

// Case folded first, so "apple" and "Banana" sort as a reader expects; bytes break ties.
bool NameOrder(const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
}

}  // namespace

// Counts the different endings: words are gathered in a set, so an ending reached from several
// places counts once. The properties are read to the end of the text, past later section headers.
ProgressRecord ScanAdventure(std::string_view text) {
    ProgressRecord r;
    const auto lines = SplitLines(text);
    std::set<std::string> words;
    for (std::string_view line : lines) {
        if (Trim(line).empty()) continue;
        const size_t at = line.find("{end ");
        if (at == std::string_view::npos) continue;
        // Skips the five characters of "{end ". Both "{end good}" and "{end good You won}" give
        // the word "good"; the closing brace is removed only where it touches the word.
        std::string_view rest = Trim(line.substr(at + 5));
        std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
        if (!word.empty() && word.back() == '}') word.remove_suffix(1);
        words.insert(std::string(word));
    }
    r.total = static_cast<int32_t>(words.size());
    ReadProperties(lines, r, false);
    return r;
}

ProgressRecord CuratedDisplay(std::string_view text) {
    ProgressRecord r;
    // These defaults go in first and remain for properties the text does not set.
    r.title = "My New Adventure";
    r.description = "An adventure made just for you!";
    r.author = "Revo";
    ReadProperties(SplitLines(text), r, true);
    return r;
}

// The counts share the first line, as in "2?5" for two of five endings; title, description and
// author follow on a line each. ReadProgressRecord relies on this order.
std::string FormatProgressRecord(const ProgressRecord& r) {
    return std::to_string(r.found) + "?" + std::to_string(r.total) + "\n" + r.title + "\n" +
           r.description + "\n" + r.author;
}

std::optional<std::pair<int32_t, int32_t>> ReadCounts(std::string_view firstLine) {
    const std::string_view line = Trim(firstLine);
    const size_t q = line.find('?');
    if (q == std::string_view::npos) return std::nullopt;
    const auto found = WholeNumber(line.substr(0, q));
    const auto total = WholeNumber(line.substr(q + 1));
    // More found than there are in total, such as "6?5", marks the record as unusable.
    if (!found || !total || *found > *total) return std::nullopt;
    return std::pair{*found, *total};
}

std::optional<ProgressRecord> ReadProgressRecord(std::string_view text) {
    const auto lines = SplitLines(text);
    // Strict on purpose of the caller: a record with fewer than four lines gives none, and
    // ListStoredAdventures then builds it anew from the story.
    if (lines.size() < 4) return std::nullopt;
    const auto counts = ReadCounts(lines[0]);
    if (!counts) return std::nullopt;
    ProgressRecord r;
    r.found = counts->first;
    r.total = counts->second;
    r.title = Trim(lines[1]);
    r.description = Trim(lines[2]);
    r.author = Trim(lines[3]);
    return r;
}

// Escapes commas and colons, and the percent sign so that the result can be read back exactly.
// "Hi: 50%, ok" becomes "Hi%3A 50%25%2C ok".
std::string StoredProgressText(const ProgressRecord& record) {
    const std::string text = FormatProgressRecord(record);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == ',')
            out += "%2C";
        else if (c == ':')
            out += "%3A";
        else
            out += c;
    }
    return out;
}

std::optional<ProgressRecord> ReadStoredProgress(std::string_view stored) {
    std::string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // Two more characters are needed for a code. A percent sign without them, or with a code
        // not listed here, is kept as it stands.
        if (stored[i] == '%' && i + 2 < stored.size()) {
            const std::string_view code = stored.substr(i + 1, 2);
            const char decoded = code == "25"                   ? '%'
                                 : code == "2C" || code == "2c" ? ','
                                 : code == "3A" || code == "3a" ? ':'
                                                                : '\0';
            if (decoded != '\0') {
                // The decoded character is not looked at again: "%252C" becomes "%2C" and not a
                // comma.
                text += decoded;
                i += 2;
                continue;
            }
        }
        text += stored[i];
    }
    const auto lines = SplitLines(text);
    const auto counts = ReadCounts(lines[0]);
    if (!counts) return std::nullopt;
    ProgressRecord r;
    r.found = counts->first;
    r.total = counts->second;
    // Missing lines are allowed here, unlike in ReadProgressRecord; only the counts are required.
    if (lines.size() > 1) r.title = Trim(lines[1]);
    if (lines.size() > 2) r.description = Trim(lines[2]);
    if (lines.size() > 3) r.author = Trim(lines[3]);
    return r;
}

bool IsSafeAdventureName(std::string_view name) {
    // The limit is in bytes, so a name in a script with multi-byte characters reaches it with
    // fewer letters.
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    // Refusing a dot in front also rules out "." and "..", which would lead out of the story's own
    // folder. Windows drops dots and spaces at the end of a name, so two names could mean one
    // folder.
    if (name.front() == '.' || name.back() == '.' || name.back() == ' ' || name.front() == ' ')
        return false;
    for (size_t i = 0; i < name.size();) {
        const auto cp = NextCodePoint(name, i);
        if (!cp) return false;
        // Control characters, including delete and the range from 0x80 to 0x9F.
        if (*cp < 0x20 || *cp == 0x7F || (*cp >= 0x80 && *cp < 0xA0)) return false;
        // The line and paragraph separators and the byte order mark, which would be invisible in a
        // list.
        if (*cp == 0x2028 || *cp == 0x2029 || *cp == 0xFEFF) return false;
        // The separators would split the name into several folders, and the other characters are
        // not allowed in Windows file names.
        if (std::u32string_view(U"/\\:*?\"<>|").find(*cp) != std::u32string_view::npos)
            return false;
    }
    return !IsDeviceName(name);
}

// The path is relative to the data folder. The editor's Save and Delete and ReadAdventure get
// their paths here, so a refused name gives none and they leave the disk alone.
std::optional<std::string> AdventurePath(std::string_view name) {
    if (!IsSafeAdventureName(name)) return std::nullopt;
    return std::string(kCustomFolder) + "/" + std::string(name);
}

std::optional<std::string> ReadAdventure(const eng::DataFolder& data, std::string_view name) {
    const auto folder = AdventurePath(name);
    if (!folder) return std::nullopt;
    const std::string file = *folder + "/" + std::string(kAdventureFile);
    if (!IsRegularFile(data, file)) return std::nullopt;
    return data.ReadText(file, eng::read_limit::kAdventure);
}

std::vector<StoredAdventure> ListStoredAdventures(const eng::DataFolder& data) {
    std::vector<StoredAdventure> out;
    if (!data.IsDirectory(kCustomFolder)) data.CreateDirectory(kCustomFolder);
    // "Custom" is looked at once: a real folder (not a link) inside the data folder. Below it,
    // a folder that is no link and the regular files in it stay inside too, so each story costs
    // a few plain looks at its files rather than a walk of every path through its links.
    const std::string custom = data.Resolve(kCustomFolder);
    eng::FileLayer& files = data.Files();
    if (custom.empty() || files.KindOf(custom) != eng::EntryKind::Folder) return out;
    std::vector<std::string> names = data.List(kCustomFolder);
    // Sorted here, so the order of the library does not depend on how the file system lists its
    // folders.
    std::sort(names.begin(), names.end(), NameOrder);
    for (const std::string& name : names) {
        if (!IsSafeAdventureName(name)) {
            eng::Log("The library skips a folder whose name it cannot use: " + name);
            continue;
        }
        const std::string folderPath = custom + "/" + name;
        if (files.KindOf(folderPath) != eng::EntryKind::Folder) continue;
        const std::string adventurePath = folderPath + "/" + std::string(kAdventureFile);
        if (files.KindOf(adventurePath) != eng::EntryKind::File) continue;
        const auto text =
            eng::ReadFileRecovering(adventurePath, files, eng::read_limit::kAdventure);
        // A story that cannot be read is left out, and the others are still listed.
        if (!text) continue;
        StoredAdventure a;
        a.name = name;
        a.path = folderPath;
        a.editable = files.Exists(folderPath + "/" + std::string(kEditableMarker));
        const std::string dataPath = folderPath + "/" + std::string(kDataFile);
        std::optional<std::string> stored;
        if (files.KindOf(dataPath) == eng::EntryKind::File)
            stored = eng::ReadFileRecovering(dataPath, files, eng::read_limit::kSettings);
        std::optional<ProgressRecord> record;
        // An editable adventure changes in the editor: its record is rebuilt at every showing.
        if (!a.editable && stored) record = ReadProgressRecord(*stored);
        // Also reached when a finished story has no record yet or one that cannot be parsed.
        if (!record) {
            record = ScanAdventure(*text);
            // Formatted before the trimming below, so the comparison is with the text that would
            // be written. A missing file counts as different and is created.
            const std::string rebuilt = FormatProgressRecord(*record);
            // Written only when it says something new: the file ends the same either way, and
            // a thousand stories do not wait for a thousand writes to reach the disk.
            if (stored != rebuilt && !data.WriteText(std::string(kCustomFolder) + "/" + name + "/" +
                                                         std::string(kDataFile),
                                                     rebuilt))
                eng::Log("Could not write the progress of " + folderPath);
        }
        a.shown = *record;
        a.shown.title = Trim(a.shown.title);
        a.shown.description = Trim(a.shown.description);
        a.shown.author = Trim(a.shown.author);
        // An editable story shows its endings as all found. Only the shown copy changes; the
        // record on the disk was written above.
        if (a.editable) a.shown.found = a.shown.total;
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace library
