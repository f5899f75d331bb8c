// Reading shipped text resources.
#include "engine/Resources.h"

#include "engine/storage/FileLayer.h"

namespace eng {

bool Resources::IsSafeRelative(std::string_view name) {
    // An embedded nul is refused too, since a C string would end there and name another file.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets the last part be tested. "a/.." is refused and so is "a/../b", while "a..b"
    // passes because only a whole part counts.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    if (!IsSafeRelative(name)) return std::nullopt;
    return ReadTextFile(PathOf(name), read_limit::kContent);
}

}  // namespace eng
