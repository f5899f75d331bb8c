// Turns an adventure text into its sections' dialog trees and its properties.
#include "custom/AdventureParser.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "custom/ScriptText.h"
#include "game/CustomEndingKey.h"

namespace {

constexpr char kChoiceMarker = '`';
constexpr char kBranchMarker = '~';
constexpr std::string_view kEndCommand = "{end ";
constexpr std::string_view kBadLine = "Encountered an issue at this line: \n";
// Line numbers are 32-bit; lines past that are as good as absent.
constexpr std::size_t kMaxLines = std::numeric_limits<std::int32_t>::max();

std::size_t LineCount(AdventureParser::Lines split) {
    return std::min(split.size(), kMaxLines);
}

// Label and requirement of the text after a choice marker, or nothing when the braces or
// the requirement cannot be read.
std::optional<DialogOption> ParseChoice(std::string_view afterMarker) {
    const std::size_t open = afterMarker.find('{');
    if (open == std::string_view::npos) return DialogOption(std::string(afterMarker), "", 1);
    const std::size_t close = afterMarker.find('}');
    if (close == std::string_view::npos || close < open) return std::nullopt;
    const std::string_view requirement =
        script::Trim(afterMarker.substr(open + 1, close - open - 1));
    // Single spaces separate the words, so "{gold  5}" has an empty second word.
    const std::size_t firstSpace = requirement.find(' ');
    if (firstSpace == std::string_view::npos) return std::nullopt;
    const std::string_view rest = requirement.substr(firstSpace + 1);
    const std::optional<std::int32_t> value = script::ParseInt32(rest.substr(0, rest.find(' ')));
    if (!value) return std::nullopt;
    return DialogOption(std::string(afterMarker.substr(0, open)),
                        std::string(script::Trim(requirement.substr(0, firstSpace))), *value);
}

std::string WithoutTabs(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    while (!line.empty()) {
        const std::size_t tab = line.find('\t');
        text.append(line.substr(0, tab));
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    return text;
}

// Leading TABs of a line known not to be blank.
std::int64_t LeadingTabs(std::string_view line) {
    return static_cast<std::int64_t>(std::min(line.find_first_not_of('\t'), line.size()));
}

void ApplyProperty(std::string_view key, std::string_view value, PropertiesForCustom& props) {
    const std::string trimmed(script::Trim(value));
    if (key == "time") {
        if (const auto hours = script::ParseInt32(trimmed)) {
            // The extra hour must not wrap a huge budget round into "no clock at all".
            props.timeMax = static_cast<std::int32_t>(std::min<std::int64_t>(
                std::int64_t{*hours} + 1, std::numeric_limits<std::int32_t>::max()));
        }
    } else if (key == "title") {
        props.title = trimmed;
    } else if (key == "description") {
        props.description = trimmed;
    } else if (key == "authorname") {
        props.authorName = trimmed;
    } else if (key == "previewimage") {
        props.directoryForPreviewFile = trimmed;
    } else if (key == "tags") {
        // The parts keep their spaces, but a CR LF file's return belongs to the line, not
        // to the last tag.
        if (value.ends_with('\r')) value.remove_suffix(1);
        props.tags.clear();
        for (const std::string_view tag : script::SplitAt(value, ',')) props.tags.emplace_back(tag);
    } else if (key == "timerunoutsection") {
        props.timeoutSection = trimmed;
    } else if (key == "resetgoesto") {
        props.resetSection = trimmed;
    } else if (key == "untiltext") {
        props.untilText = trimmed;
    } else if (key == "hourstext") {
        props.hoursText = trimmed;
    }
}

}  // namespace

std::optional<DialogTreeMap> AdventureParser::ParseAdventure(std::string_view text,
                                                             const std::string& fromFile,
                                                             PropertiesForCustom& props) {
    lastError.reset();
    fromFile_ = fromFile;
    // Editors on some systems start UTF-8 files with a byte order mark, which would hide a
    // header on the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    const std::vector<std::string_view> lines = script::SplitLines(text);
    const std::optional<std::vector<SectionHolder>> sections = GetSections(lines, props);
    if (!sections) return std::nullopt;

    DialogTreeMap trees;
    trees.reserve(sections->size());
    for (const SectionHolder& section : *sections) {
        std::unique_ptr<DialogTreeNode> root = GetDialogNode(section.lineNum + 1, 0, lines);
        if (!root) return std::nullopt;
        // A second section of the same name would silently shadow the first; authors
        // get told which header to rename instead.
        if (trees.contains(section.varName)) {
            Report("duplicate-section", static_cast<std::size_t>(section.lineNum),
                   std::string(kBadLine) + std::string(lines[section.lineNum]), true);
            return std::nullopt;
        }
        DialogTree tree(std::move(root));
        tree.fromFile = fromFile;
        trees.emplace(section.varName, std::move(tree));
    }
    return trees;
}

std::optional<std::vector<SectionHolder>> AdventureParser::GetSections(Lines split,
                                                                       PropertiesForCustom& props) {
    std::vector<SectionHolder> sections;
    const std::size_t count = LineCount(split);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view line = split[i];
        // A blank line holds no "{end " and does not start with "[", so only headers need
        // trimming.
        if (line.empty()) continue;
        if (line.find(kEndCommand) != std::string_view::npos) AddToEndingList(line, props);
        if (line.front() != '[') continue;
        const std::string_view trimmed = script::Trim(line);

        const std::string_view name =
            trimmed.size() >= 2 ? trimmed.substr(1, trimmed.size() - 2) : std::string_view{};
        const std::string lower = script::ToLowerAscii(name);
        const auto lineNum = static_cast<std::int32_t>(i);
        if (lower == "default") {
            sections.emplace_back("default", lineNum);
        } else if (lower == "properties") {
            ReadProperties(split, i + 1, props);
        } else if (name.find(' ') != std::string_view::npos) {
            std::string joined(name);
            std::erase(joined, ' ');
            Report("section-name-space", i,
                   "Section names can't have spaces in them! Please change all sections that "
                   "are defined with a space.\nE.G. [" +
                       std::string(name) + "] to [" + joined + "]",
                   false);
            return std::nullopt;
        } else {
            sections.emplace_back(std::string(name), lineNum);
        }
    }
    return sections;
}

std::unique_ptr<DialogTreeNode> AdventureParser::GetDialogNode(std::int32_t startLineNumber,
                                                               std::int32_t tabIndex,
                                                               Lines fromSplit) {
    // Each open block is one frame; a choice opens the block of its outcome one level
    // deeper. Reading with a stack instead of recursion keeps any depth off the call stack
    // and reads every line once: a line deeper than the innermost block belongs to no
    // block, and a shallower one closes blocks until its level is reached.
    struct Block {
        std::int64_t level;
        DialogTreeNode* first;
        DialogTreeNode* current;
    };
    attachToThese.clear();
    auto root = std::make_unique<DialogTreeNode>();
    std::vector<Block> blocks{{tabIndex, root.get(), root.get()}};
    const auto closeBlock = [&] {
        const Block done = blocks.back();
        blocks.pop_back();
        if (!blocks.empty() && isInVarCheck) attachToThese.push_back(done.first);
    };

    const std::size_t count = LineCount(fromSplit);
    for (std::size_t i = static_cast<std::size_t>(std::max(startLineNumber, 0)); i < count; ++i) {
        const std::string_view line = fromSplit[i];
        if (script::IsBlank(line)) continue;
        if (line.front() == '[') break;  // the next section's header ends every block
        const std::int64_t level = LeadingTabs(line);
        while (blocks.back().level > level) {
            closeBlock();
            if (blocks.empty()) return root;
        }
        Block& block = blocks.back();
        if (block.level < level) continue;

        DialogTreeNode* current = block.current;
        const char marker = line[static_cast<std::size_t>(level)];
        if (marker == kChoiceMarker || marker == kBranchMarker) {
            std::optional<DialogOption> option =
                ParseChoice(line.substr(static_cast<std::size_t>(level) + 1));
            if (!option) {
                Report("bad-choice-line", i, std::string(kBadLine) + std::string(line), true);
                return nullptr;
            }
            if (marker == kBranchMarker) {
                current->isCheckForVariable = true;
                isInVarCheck = true;
            }
            // Option i and child i belong together. A line that already has a child no
            // choice leads to (a story line written after its choices) must not shift
            // that pairing, so the outcome goes in right after the earlier outcomes.
            auto outcome = std::make_unique<DialogTreeNode>();
            DialogTreeNode* body = outcome.get();
            outcome->parent = current;
            outcome->choiceLine = static_cast<std::int32_t>(i);
            const std::size_t index = current->options.size();
            // Lines offer two or three choices as a rule: one allocation instead of three.
            if (index == 0) {
                current->options.reserve(4);
                current->children.reserve(current->children.size() + 4);
            }
            current->options.push_back(std::move(*option));
            current->children.insert(
                current->children.begin() +
                    static_cast<std::ptrdiff_t>(std::min(index, current->children.size())),
                std::move(outcome));
            attachToThese.clear();
            blocks.push_back({level + 1, body, body});
            continue;
        }

        std::string text = WithoutTabs(line.substr(static_cast<std::size_t>(level)));
        if (current->myDialog.empty()) {
            current->SetDialog(std::move(text));
            current->lineNum = static_cast<std::int32_t>(i);
        } else {
            current->AddChild(std::make_unique<DialogTreeNode>(std::move(text)))->lineNum =
                static_cast<std::int32_t>(i);
            // With choices on the line this moves into the first choice's outcome: the
            // lines after the choices go on from there.
            block.current = current->children.front().get();
        }
    }
    while (!blocks.empty()) closeBlock();
    return root;
}

std::int32_t AdventureParser::GetTabNumber(std::string_view lineIn) {
    if (script::IsBlank(lineIn)) return 0;
    const std::size_t tabs = std::min(lineIn.find_first_not_of('\t'), lineIn.size());
    return static_cast<std::int32_t>(
        std::min<std::size_t>(tabs, std::numeric_limits<std::int32_t>::max()));
}

void AdventureParser::Report(std::string code, std::size_t lineNum, std::string message,
                             bool closesEditorReadout) {
    Diagnostic diagnostic = Diagnostic::Error(
        std::move(code), fromFile_,
        static_cast<int>(std::min<std::size_t>(lineNum, std::numeric_limits<int>::max() - 1) + 1),
        std::move(message));
    lastMessage = diagnostic.message;
    if (onMessage) onMessage(diagnostic, closesEditorReadout);
    lastError = std::move(diagnostic);
}

void AdventureParser::ReadProperties(Lines split, std::size_t firstLine,
                                     PropertiesForCustom& props) {
    const std::size_t count = LineCount(split);
    for (std::size_t i = firstLine; i < count; ++i) {
        const std::string_view line = split[i];
        const std::string_view trimmed = script::Trim(line);
        if (trimmed.empty() || trimmed.front() == '[') return;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // Only the first two parts count: "title = A = B" is the title A.
        const std::string_view rest = line.substr(equals + 1);
        const std::string key = script::ToLowerAscii(line.substr(0, equals));
        ApplyProperty(script::Trim(key), rest.substr(0, rest.find('=')), props);
    }
}

void AdventureParser::AddToEndingList(std::string_view line, PropertiesForCustom& props) {
    // The words are the line's own, split at single spaces: the second is the tracking word
    // and the rest is the ending's text.
    const std::size_t firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos) return;
    const std::string_view afterFirst = line.substr(firstSpace + 1);
    const std::size_t secondSpace = afterFirst.find(' ');
    const std::string_view trackingWord = afterFirst.substr(0, secondSpace);
    const std::string_view endingText = secondSpace == std::string_view::npos
                                            ? std::string_view{}
                                            : script::Trim(afterFirst.substr(secondSpace + 1));

    std::string key = CustomEndingKey(props.title, trackingWord);
    if (props.endingTotal.contains(key)) return;
    const bool found = readSaveData && readSaveData(key) == 1;
    props.endingTotal.emplace(std::move(key), found ? std::string(endingText) : std::string());
}
