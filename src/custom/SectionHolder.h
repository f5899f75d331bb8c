// A section found in an adventure text: its name and the line of its header.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

class SectionHolder {
  public:
    SectionHolder() = default;
    SectionHolder(std::string varName, std::int32_t lineNum)
        : varName(std::move(varName)), lineNum(lineNum) {}

    std::string varName;
    std::int32_t lineNum = 0;  // zero-based, counting every LF

    bool operator==(const SectionHolder&) const = default;
};
