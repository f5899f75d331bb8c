// The story controller's adventure parser: holds the running adventure's properties.
#include "custom/DialogManager.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/storage/FileLayer.h"

namespace {
std::string ReadAdventureFile(const std::string& fileName) {
    const std::string path = fileName + "/Adventure.txt";
    std::string why;
    auto text = eng::ReadTextFile(path, eng::read_limit::kAdventure, &why);
    if (!text) {
        // The run start then says the adventure has no [default] section, which is true.
        eng::Log("Could not read adventure file " + path + ": it " + why);
        return {};
    }
    return std::move(*text);
}
}  // namespace

std::optional<DialogTreeMap> DialogManager::GetDialogFromFile(
    const std::string& fromFile, std::optional<std::string_view> useThisInstead) {
    props.emplace();
    if (useThisInstead) return ParseAdventure(*useThisInstead, fromFile, *props);
    const std::string text = getFile ? getFile(fromFile) : ReadAdventureFile(fromFile);
    return ParseAdventure(text, fromFile, *props);
}

std::optional<std::vector<SectionHolder>> DialogManager::GetSections(Lines split) {
    if (!props) props.emplace();
    return AdventureParser::GetSections(split, *props);
}
