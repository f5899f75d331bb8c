// Reading "settings.txt".
#include "game/SettingsText.h"

#include "engine/storage/DataFolder.h"
#include "game/SaveRecord.h"

// Cuts the settings text into trimmed key and value pairs, which SettingIn scans to the end. The
// pairs are views into the caller's text, so that text must outlive the list.
std::vector<std::pair<std::string_view, std::string_view>> SettingsLines(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> lines;
    size_t start = 0;
    // With <= a last pass may begin at text.size() and yield an empty line, which is skipped;
    // start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimWhiteSpace(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Only the first "=" splits the line: "a = b=c" gives the key "a" and the value "b=c".
        lines.emplace_back(TrimWhiteSpace(line.substr(0, eq)), TrimWhiteSpace(line.substr(eq + 1)));
    }
    return lines;
}

std::optional<std::string> ReadSettingsFile(const eng::DataFolder* folder) {
    if (!folder) return std::nullopt;
    return folder->ReadText(kSettingsFile, eng::read_limit::kSettings);
}

std::string SettingIn(std::string_view text, std::string_view key) {
    std::string value;
    for (const auto& [k, v] : SettingsLines(text))
        if (k == key) value = std::string(v);
    return value;
}
