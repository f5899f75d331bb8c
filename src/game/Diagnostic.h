// A problem found in a content file: where it is and what is wrong.
#pragma once
#include <string>
#include <vector>

struct ContentDiagnostic {
    std::string file;
    int line = 0;  // 1-based; 0 when the problem has no single line
    std::string message;
    bool warning = false;

    std::string ToString() const {
        return file + ":" + (line > 0 ? std::to_string(line) + ":" : std::string()) +
               (warning ? " warning: " : " error: ") + message;
    }
};

using ContentDiagnostics = std::vector<ContentDiagnostic>;

inline bool HasErrors(const ContentDiagnostics& d) {
    for (const auto& x : d)
        if (!x.warning) return true;
    return false;
}
