// One problem in something an author wrote (a story page, a sound preset, an adventure): a stable
// code, how bad it is, where it is and what is wrong. Every reader reports these and every tool
// prints them the same way.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

struct Diagnostic {
    enum class Severity { Error, Warning };

    std::string code;  // a short stable word an author can search for: "page.no-title"
    Severity severity = Severity::Error;
    std::string file;
    int line = 0;         // 1-based; 0 when the problem is not on one line (an unreadable file)
    int column = 0;       // 1-based; 0 when not known
    std::string message;  // the game's own words where the game shows it

    static Diagnostic Error(std::string code, std::string file, int line, std::string message,
                            int column = 0);
    static Diagnostic Warning(std::string code, std::string file, int line, std::string message,
                              int column = 0);

    bool IsError() const { return severity == Severity::Error; }

    // "file:line:column: error: message [code]", with the line and column only where known. The
    // lines of a message after its first follow indented, as compilers print notes.
    std::string ToString() const;
    // The same fields, for --json: code, severity, file, line, column, message.
    nlohmann::json ToJson() const;
};

using Diagnostics = std::vector<Diagnostic>;

// "error" or "warning", as printed.
std::string_view SeverityName(Diagnostic::Severity severity);

bool HasErrors(const Diagnostics& diagnostics);
int CountErrors(const Diagnostics& diagnostics);
