// Text resources shipped with the game (the content folder).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
  public:
    explicit Resources(std::string root = {}) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    // A file under the content folder, by its relative name ("sounds/presets.yaml").
    // Names that climb out of the folder or are absolute are refused.
    std::optional<std::string> LoadText(std::string_view name) const;
    std::string PathOf(std::string_view name) const { return root_ + "/" + std::string(name); }
    static bool IsSafeRelative(std::string_view name);

  private:
    std::string root_;
};

}  // namespace eng
