// Turns an adventure text into its sections' dialog trees and its properties; no engine needed.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "custom/DialogTree.h"
#include "custom/DialogTreeNode.h"
#include "custom/SectionHolder.h"
#include "game/Diagnostic.h"
#include "game/PropertiesForCustom.h"

class AdventureParser {
  public:
    using Lines = std::span<const std::string_view>;

    // The whole parse: properties into `props`, then one tree per section. Nothing on an
    // error, which is reported first. `fromFile` is copied into every tree.
    std::optional<DialogTreeMap> ParseAdventure(std::string_view text, const std::string& fromFile,
                                                PropertiesForCustom& props);

    // The sections in file order; reads properties and the ending list into `props` on the way.
    std::optional<std::vector<SectionHolder>> GetSections(Lines split, PropertiesForCustom& props);

    // The first node of the block at level `tabIndex` that starts at `startLineNumber`;
    // null after a line that cannot be read.
    std::unique_ptr<DialogTreeNode> GetDialogNode(std::int32_t startLineNumber,
                                                  std::int32_t tabIndex, Lines fromSplit);

    // Leading TABs of the line; 0 for a blank line.
    static std::int32_t GetTabNumber(std::string_view lineIn);

    // Save data as the ending list reads it (no adventure prefix). Unset: nothing is found.
    std::function<std::int64_t(const std::string& key)> readSaveData;
    // Where the message line's text goes, for the editor or the story screen. The diagnostic's
    // message is the game's own words; its codes are "section-name-space", "bad-choice-line"
    // and "duplicate-section". The editor closes its status readout at once for errors found
    // inside a section.
    std::function<void(const Diagnostic&, bool closesEditorReadout)> onMessage;

    std::string lastMessage;              // what the message line was last given
    std::optional<Diagnostic> lastError;  // the failure of the latest parse, if any

    // Bookkeeping kept for the interpreter's sake; nothing reads it yet. The pointers are
    // into the trees of the latest parse and live as long as those trees.
    bool isInVarCheck = false;
    std::vector<DialogTreeNode*> attachToThese;

  private:
    // `lineNum` counts from 0, as SectionHolder::lineNum does.
    void Report(std::string code, std::size_t lineNum, std::string message,
                bool closesEditorReadout);
    void ReadProperties(Lines split, std::size_t firstLine, PropertiesForCustom& props);
    void AddToEndingList(std::string_view line, PropertiesForCustom& props);

    std::string fromFile_;  // the file the latest parse read, named in its diagnostics
};
