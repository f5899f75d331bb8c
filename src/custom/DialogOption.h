// One choice of a story line: what the player reads and what it asks of the variables.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

class DialogOption {
  public:
    DialogOption() = default;
    DialogOption(std::string name, std::string requirement, std::int32_t requirementValue)
        : name(std::move(name)),
          requirement(std::move(requirement)),
          requirementValue(requirementValue) {}

    std::string name;         // the label exactly as written, spaces and all
    std::string requirement;  // variable the choice depends on; empty for none
    std::int32_t requirementValue = 1;

    bool operator==(const DialogOption&) const = default;
};
