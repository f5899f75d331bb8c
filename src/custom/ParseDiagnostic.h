// What the adventure parser reports when a text cannot be played.
#pragma once
#include <cstdint>
#include <string>

struct ParseDiagnostic {
    // Stable names for tools: "section-name-space", "bad-choice-line", "duplicate-section".
    std::string code;
    std::int32_t lineNum = 0;  // zero-based, like SectionHolder::lineNum
    std::string message;       // the game's own words, as the editor's message line shows them
    // The editor closes its status readout at once for errors found inside a section.
    bool closesEditorReadout = false;
};
