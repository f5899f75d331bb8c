// Walks a parsed adventure: runs its commands, follows choices and resolves variable checks.
#pragma once
#include <cstdint>
#include <string>

#include "custom/AdventureHost.h"
#include "custom/DialogTree.h"

class AdventureInterpreter {
  public:
    AdventureInterpreter(DialogTreeMap& myAdventure, std::string& currentSection,
                         AdventureHost& host)
        : myAdventure(myAdventure), currentSection(currentSection), host(host) {}

    // The tree of the section being played; null when the adventure has no such section.
    DialogTree* CurrentTree();
    DialogTreeNode* CurrentPosition();

    // Runs every command the walk stands on, stopping at navigate, pause and background,
    // then gives the line the walk stands on (null at the end of a branch or after an error).
    DialogTreeNode* GetCurrentDialog();
    // After the player's choice (index 0 and up) or after a plain line (-1).
    void MoveToNextDialog(std::int32_t optionIndexIn);
    // The walk stands on a line whose text starts with "{".
    bool CheckForAction();
    // Runs that command; true when the walk must stop on it (navigate, pause, background,
    // or a command that cannot be carried out).
    bool UseAction();
    void DoAddItem(Items myItem, const std::string& var, const std::string& itemName);
    void DoRemoveItem(Items myItem, const std::string& var);

    // One step of the story screen: the line it shows. Commands run as the walk meets them, a
    // block's empty first line is stepped over, a section reached by navigate that opens with
    // commands has them run too, and the walk stops where an ending is met (the host says).
    // Where the walk cannot move (a check none of whose branches holds on a line that shows
    // nothing, a navigate back to the line it stands on, sections that pass the player round
    // a ring without a line to show) it ends with the parser's message on that line, so no
    // step runs forever. Null when the step shows nothing.
    DialogTreeNode* FindLineToShow();

    // Starts a section from its first line, as navigate, a run start and a timeout do.
    // False when the adventure has no such section.
    bool EnterSection(const std::string& name);

    // The message the walk gives for a line it cannot carry out.
    static std::string BadLineMessage(const std::string& line);

    DialogTreeMap& myAdventure;
    std::string& currentSection;
    AdventureHost& host;

    // Sections that only pass the player on are fine; a step gives up after this many jumps.
    static constexpr int kMaxNavigatesPerStep = 10000;

  private:
    // Stops the walk on a line that cannot be carried out and tells the author which.
    bool StopAt(const DialogTreeNode& node);
    // The line of the adventure a node stands for, as the author wrote it.
    std::string LineOf(const DialogTreeNode& node) const;

    bool told_ = false;                   // this step already told the author of trouble
    DialogTreeNode* lastLine_ = nullptr;  // the last line this step moved on from
};
