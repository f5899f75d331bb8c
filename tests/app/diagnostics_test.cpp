// Every reader's problems come out of the authoring tool the same way: a bad story page, a bad
// sound preset, an adventure the game refuses and a checker warning, each as
// "file:line[:column]: error|warning: message [code]" with its 1-based line, and with the same
// six fields under --json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"
#include "tools/Commands.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunTool;

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every diagnostic object in a report: content's {"diagnostics": [...]} or check's list of
// files, each with its own "diagnostics".
std::vector<nlohmann::json> JsonDiagnostics(const std::string& printed) {
    const nlohmann::json report = nlohmann::json::parse(printed);
    std::vector<nlohmann::json> out;
    const auto take = [&](const nlohmann::json& holder) {
        if (holder.contains("diagnostics"))
            for (const nlohmann::json& d : holder["diagnostics"]) out.push_back(d);
    };
    if (report.is_array())
        for (const nlohmann::json& file : report) take(file);
    else
        take(report);
    return out;
}

struct Source {
    const char* what;
    std::vector<std::string> args;  // the command, without --json
    std::string file;               // as the diagnostic names it
    std::string code;
    const char* severity;
    int line;
    int column;
    std::string message;
    std::string printed;  // the whole line the tool prints
};

TEST(Diagnostics, EveryReaderPrintsTheSameFormWithItsOneBasedLine) {
    testing_support::TempDir dir;
    // A content folder like the game's, with one mistake in its sound presets.
    const std::string content = dir / "content";
    fs::copy(QUIBB_CONTENT_DIR, content, fs::copy_options::recursive);
    const std::string presets = content + "/sounds/presets.yaml";
    std::string presetText = ReadAll(presets);
    const std::string goodLayer = "  thud:    {wave: white,";
    const size_t at = presetText.find(goodLayer);
    ASSERT_NE(at, std::string::npos) << "the preset file no longer starts its layers with thud";
    const int presetLine =
        1 + static_cast<int>(std::count(presetText.begin(), presetText.begin() + at, '\n'));
    presetText.replace(at, goodLayer.size(), "  thud:    {wavy: white,");
    Write(presets, presetText);

    const std::string page = dir / "episode.yaml";
    Write(page,
          "pages:\n"
          "  - title: Start\n"
          "    myText: Hello.\n"
          "    playsSound: NotASound\n"
          "    myOptions:\n"
          "      - {displayText: Stay, transition: Start}\n");
    const std::string refused = dir / "refused.txt";
    Write(refused, "[default]\nHi\n`Bad {gold}\n");
    const std::string warned = dir / "warned.txt";
    Write(warned, "[properties]\ntime=-1\n\n[default]\nHi.\n{set gold 1}\n{end a}\n");

    const std::vector<std::string> contentCheck = {"content", "--content-dir", content, "--story",
                                                   page};
    const std::vector<Source> sources = {
        {"a story page", contentCheck, page, "page.unknown-value", "error", 4, 17,
         "\"NotASound\" is not a sound (in \"playsSound\")",
         page + ":4:17: error: \"NotASound\" is not a sound (in \"playsSound\") "
                "[page.unknown-value]"},
        {"a sound preset", contentCheck, presets, "sound.unknown-field", "error", presetLine, 13,
         "unknown layer field 'wavy'",
         presets + ":" + std::to_string(presetLine) +
             ":13: error: unknown layer field 'wavy' [sound.unknown-field]"},
        {"an adventure the game refuses",
         {"check", refused},
         refused,
         "bad-choice-line",
         "error",
         3,
         0,
         "Encountered an issue at this line: \n`Bad {gold}",
         refused + ":3: error: Encountered an issue at this line: \n    `Bad {gold} "
                   "[bad-choice-line]"},
        {"a checker warning",
         {"check", warned},
         warned,
         "variable-never-read",
         "warning",
         6,
         0,
         "The variable gold is set here, but no choice or text reads it.",
         warned + ":6: warning: The variable gold is set here, but no choice or text reads it. "
                  "[variable-never-read]"},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.what);
        const std::string printed = RunTool(s.args);
        EXPECT_NE(printed.find(s.printed + "\n"), std::string::npos) << "expected\n"
                                                                     << s.printed << "\nin\n"
                                                                     << printed;

        std::vector<std::string> json = s.args;
        json.push_back("--json");
        const nlohmann::json expected = {{"code", s.code},     {"severity", s.severity},
                                         {"file", s.file},     {"line", s.line},
                                         {"column", s.column}, {"message", s.message}};
        bool found = false;
        for (const nlohmann::json& d : JsonDiagnostics(RunTool(json))) {
            if (d.value("code", "") != s.code) continue;
            found = true;
            EXPECT_EQ(d, expected);  // the same six fields, no more and no fewer
        }
        EXPECT_TRUE(found) << "no " << s.code << " in the JSON report";
    }
}

}  // namespace
