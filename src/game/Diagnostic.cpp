// How a diagnostic reads in a terminal and in a tool's JSON.
#include "game/Diagnostic.h"

#include <nlohmann/json.hpp>

#include "engine/RichText.h"

Diagnostic Diagnostic::Error(std::string code, std::string file, int line, std::string message,
                             int column) {
    return {std::move(code), Severity::Error, std::move(file), line, column, std::move(message)};
}

Diagnostic Diagnostic::Warning(std::string code, std::string file, int line, std::string message,
                               int column) {
    return {std::move(code), Severity::Warning, std::move(file), line, column, std::move(message)};
}

std::string_view SeverityName(Diagnostic::Severity severity) {
    return severity == Diagnostic::Severity::Error ? "error" : "warning";
}

std::string Diagnostic::ToString() const {
    std::string out = file;
    if (line > 0) {
        out += ':';
        out += std::to_string(line);
        if (column > 0) {
            out += ':';
            out += std::to_string(column);
        }
    }
    out += ": ";
    out += SeverityName(severity);
    out += ": ";
    // The game's "...this line: \n" keeps its space; the line it names is shown below, indented.
    // An adventure's own bytes in the message are shown, never sent to the terminal as controls.
    for (char c : eng::ForTerminalDisplay(message)) {
        out += c;
        if (c == '\n') out += "    ";
    }
    if (!code.empty()) out += " [" + code + "]";
    return out;
}

nlohmann::json Diagnostic::ToJson() const {
    return {{"code", code},     {"severity", SeverityName(severity)},
            {"file", file},     {"line", line},
            {"column", column}, {"message", message}};
}

bool HasErrors(const Diagnostics& diagnostics) {
    return CountErrors(diagnostics) > 0;
}

int CountErrors(const Diagnostics& diagnostics) {
    int errors = 0;
    for (const Diagnostic& d : diagnostics) errors += d.IsError() ? 1 : 0;
    return errors;
}
