// Where a problem in a YAML content file is: yaml-cpp counts lines and columns from 0 and marks
// a place it cannot tell with -1; diagnostics count from 1 and use 0 for "not known".
#pragma once
#include <yaml-cpp/mark.h>

#include <cstddef>

#include "game/Diagnostic.h"

inline int YamlLine(const YAML::Mark& at) {
    return at.line >= 0 ? at.line + 1 : 0;
}
inline int YamlColumn(const YAML::Mark& at) {
    return at.line >= 0 && at.column >= 0 ? at.column + 1 : 0;
}

inline Diagnostic YamlError(std::string code, std::string file, const YAML::Mark& at,
                            std::string message) {
    return Diagnostic::Error(std::move(code), std::move(file), YamlLine(at), std::move(message),
                             YamlColumn(at));
}

// An alias names a list or a map again in a few bytes, so a short file can ask a reader for far
// more entries than it holds (a page list of aliases, each to a long list of options). Readers
// count the entries they read against the file's size: every entry written out costs bytes of
// its own, so a file without aliases never reaches its budget, and one that does is stopped.
class YamlBudget {
  public:
    explicit YamlBudget(std::size_t textBytes) : left_(textBytes + kSlack) {}
    // False (from then on) once the file has asked for more entries than it has bytes.
    bool Take(std::size_t entries) {
        if (spent_ || entries > left_) {
            spent_ = true;
            return false;
        }
        left_ -= entries;
        return true;
    }
    bool Spent() const { return spent_; }
    static std::string Message() {
        return "aliases expand this file to more entries than it has bytes; the file stops here";
    }

  private:
    static constexpr std::size_t kSlack = 64;
    std::size_t left_;
    bool spent_ = false;
};
