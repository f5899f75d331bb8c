// The names an adventure's commands accept: command words, scene effects, sounds and items.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Effects.h"
#include "game/Items.h"
#include "game/Sounds.h"

namespace script {

// Every command word the interpreter acts on, as written (they are case-sensitive).
const std::vector<std::string_view>& CommandWords();
bool IsCommandWord(std::string_view word);

// Lookups take the name as written in the adventure: trimmed and lower-cased here, so
// "{effect StartRain}" and "{effect startrain}" are the same.
std::optional<Effects> CommandEffect(std::string_view name);
std::optional<Sounds> CommandSound(std::string_view name);

struct CommandItem {
    Items item;
    std::string_view displayName;
};
// What "{item NAME}" adds; nothing for a name the command does not know.
std::optional<CommandItem> CommandAddItem(std::string_view name);
// What "{remove item NAME}" takes away.
std::optional<Items> CommandRemoveItem(std::string_view name);

// The names themselves, for authors' tools.
std::vector<std::string> EffectCommandNames();
std::vector<std::string> SoundCommandNames();
std::vector<std::string> ItemCommandNames();

// The counter an item command keeps: the item's name as the author wrote it, lower-cased.
std::string ItemCounterName(std::string_view name);

}  // namespace script
