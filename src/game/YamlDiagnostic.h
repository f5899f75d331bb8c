// Where a problem in a YAML content file is: yaml-cpp counts lines and columns from 0 and marks
// a place it cannot tell with -1; diagnostics count from 1 and use 0 for "not known".
#pragma once
#include <yaml-cpp/mark.h>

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
