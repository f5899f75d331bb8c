// The data folder's settings file, "settings.txt": "key = value" lines, "#" starting a comment
// line. Its settings are the ones kept out of the source (outside addresses, the chat server
// and its credentials, the share folder); the environment overrides each of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class DataFolder;
}

inline constexpr std::string_view kSettingsFile = "settings.txt";

// Every "key = value" line of a settings text, trimmed, in file order.
std::vector<std::pair<std::string_view, std::string_view>> SettingsLines(std::string_view text);

// The settings file's text (bounded), none when there is no folder or no readable file.
std::optional<std::string> ReadSettingsFile(const eng::DataFolder* folder);

// The value of `key` in the text, the last line winning; empty when it is not there.
std::string SettingIn(std::string_view text, std::string_view key);
