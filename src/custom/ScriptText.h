// Text rules of the adventure script language: trimming, blank lines, lines, numbers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// White space at both ends removed: ASCII space and control blanks plus the Unicode
// spaces (no-break, em, ideographic ...) that players paste in from other editors.
std::string_view Trim(std::string_view text);

// A line with nothing but white space counts as blank everywhere in the language.
bool IsBlank(std::string_view line);

// Only ASCII letters change: the words compared this way ("default", "properties",
// property keys) are ASCII, and other letters must keep their bytes.
std::string ToLowerAscii(std::string_view text);

// Splits at every LF and nothing else; a CR before the LF stays on its line, and an
// empty piece after the last LF is a line of its own.
std::vector<std::string_view> SplitLines(std::string_view text);

// Every occurrence of the separator splits; empty pieces are kept.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// A signed 32-bit decimal with optional sign and surrounding ASCII white space; anything
// else (empty, other characters, out of range) reads as nothing.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace script
