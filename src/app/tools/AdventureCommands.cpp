// quibb-story commands for players' adventures: check, tree, graph and generate (play lives
// in AdventurePlay.cpp).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "custom/AdventureCheck.h"
#include "custom/AdventureGenerator.h"
#include "custom/AdventureParser.h"
#include "engine/RichText.h"
#include "engine/storage/FileLayer.h"
#include "tools/AdventureOutline.h"
#include "tools/AdventureReach.h"
#include "tools/AdventureTool.h"
#include "tools/Commands.h"

namespace adventure_tool {

// Checks, prints and draws adventure files for the command line, and writes generated ones. The
// commands that take a file read it through ReadText, which reports a failure on the given stream
// and returns an empty optional; its message ends in "it " plus the reason, so the reason must
// read on from there. The text then goes to the checker or the parser, and the result goes to
// standard output while read and parse failures of a single file go to standard error. What each
// command function returns becomes the program's exit code.
std::optional<std::string> ReadText(const std::string& path, std::ostream& err) {
    std::string why;
    auto text = eng::ReadTextFile(path, eng::read_limit::kAdventure, &why);
    if (!text)
        err << Diagnostic::Error("unreadable", path, 0, "cannot read the file: it " + why)
                   .ToString()
            << "\n";
    return text;
}

}  // namespace adventure_tool

namespace {

using adventure_tool::ReadText;

// Returns 0 only when every file is playable; a bad file is noted and the rest are still checked.
int Check(const std::vector<std::string>& files, bool json) {
    bool allPlayable = true;
    nlohmann::json report = nlohmann::json::array();
    for (const std::string& file : files) {
        const auto text = ReadText(file, std::cerr);
        if (!text) {
            allPlayable = false;
            // An unreadable file's entry has no "parsed", "title" or "diagnostics" keys, so a
            // consumer must test "readable" first. The reason goes to standard error, which keeps
            // standard output pure JSON.
            report.push_back({{"file", file}, {"playable", false}, {"readable", false}});
            continue;
        }
        AdventureCheckResult r = CheckAdventure(*text, file);
        if (r.parsed) {
            // r.diagnostics is passed both inside r and as the list to extend. That works because
            // the function reads only other fields of r while it appends.
            AddEndingsOutOfTime(r, SearchAdventureEndings(*text), r.diagnostics);
            // The search appends its findings at the end, so they are sorted in by line here.
            // Stability keeps the checker's order within a line: 12, 30 and then a new 12 becomes
            // 12, 12, 30, with the checker's own 12 first.
            std::stable_sort(r.diagnostics.begin(), r.diagnostics.end(),
                             [](const auto& a, const auto& b) { return a.line < b.line; });
        }
        // r.playable was settled by CheckAdventure, so an ending that is out of time gives a
        // warning but does not change the exit code.
        allPlayable = allPlayable && r.playable;
        if (json) {
            nlohmann::json entry = {{"file", file},
                                    {"readable", true},
                                    {"parsed", r.parsed},
                                    {"playable", r.playable},
                                    {"title", r.props.title},
                                    {"sections", r.map.sections.size()},
                                    {"endings", r.map.endings.size()}};
            nlohmann::json list = nlohmann::json::array();
            for (const Diagnostic& d : r.diagnostics) list.push_back(d.ToJson());
            entry["diagnostics"] = std::move(list);
            report.push_back(std::move(entry));
            continue;
        }
        for (const Diagnostic& d : r.diagnostics) std::cout << d.ToString() << "\n";
        const int errors = CountErrors(r.diagnostics);
        // Whatever is not an error counts as a warning: 5 diagnostics with 2 errors give 3
        // warnings.
        const int warnings = static_cast<int>(r.diagnostics.size()) - errors;
        std::cout << file << ": " << (r.playable ? "playable" : "not playable") << ", "
                  << r.map.sections.size() << " sections, " << r.map.endings.size() << " endings, "
                  << errors << " errors, " << warnings << " warnings\n";
    }
    if (json) std::cout << report.dump(2) << "\n";
    return allPlayable ? 0 : 1;
}

// Uses the parser alone, so an adventure that parses but is not playable can still be printed. It
// relies on the parser setting lastError whenever it returns no trees.
int Tree(const std::string& file) {
    const auto text = ReadText(file, std::cerr);
    if (!text) return 1;
    AdventureParser parser;
    PropertiesForCustom props;
    const auto trees = parser.ParseAdventure(*text, file, props);
    if (!trees) {
        std::cerr << parser.lastError->ToString() << "\n";
        return 1;
    }
    // The adventure's own text is shown, never sent to the terminal as controls.
    const auto shown = [](std::string_view text) { return eng::ForTerminalDisplay(text); };
    // timeMax is one more than the hours the author gives, because showing the first line already
    // costs an hour: 13 prints as 12, and 0 means there is no clock.
    std::cout << "title: " << shown(props.title) << "\nauthor: " << shown(props.authorName)
              << "\nhours: " << (props.timeMax > 0 ? std::to_string(props.timeMax - 1) : "none")
              << "\ntimeout section: " << shown(props.timeoutSection)
              << "\nreset section: " << shown(props.resetSection) << "\nendings:";
    for (const auto& [key, found] : props.endingTotal) std::cout << " " << shown(key);
    std::cout << "\n";
    for (const auto& [name, tree] : *trees) {
        std::cout << "\n[" << shown(name) << "]\n";
        PrintOutline(*tree.root, std::cout);
    }
    return 0;
}

// Makes a DOT string: quotes and backslashes are escaped, a line feed becomes the two characters
// \n, which Graphviz draws as a line break, and carriage returns are dropped. So say "hi" comes
// out as "say \"hi\"".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\r') continue;
        out += c;
    }
    return out + "\"";
}

int Graph(const std::string& file) {
    const auto text = ReadText(file, std::cerr);
    if (!text) return 1;
    const AdventureCheckResult r = CheckAdventure(*text, file);
    if (!r.parsed) {
        std::cerr << r.diagnostics.front().ToString() << "\n";
        return 1;
    }
    const PropertiesForCustom& p = r.props;
    std::ostream& out = std::cout;
    out << "digraph adventure {\n  label=" << Quoted(p.title) << ";\n  labelloc=t;\n"
        << "  node [shape=box, style=rounded];\n"
        << "  \"start\" [shape=circle, label=\"start\"];\n";
    // The "section " prefix keeps an author's section called start, clock or reset apart from the
    // fixed nodes of those names.
    for (const std::string& s : r.map.sections) {
        const bool reachable =
            std::find(r.map.reachable.begin(), r.map.reachable.end(), s) != r.map.reachable.end();
        out << "  " << Quoted("section " + s) << " [label=" << Quoted("[" + s + "]")
            << (reachable ? "" : ", color=gray, fontcolor=gray") << "];\n";
    }
    // Graphviz creates any node an edge names, so without this test a missing default section
    // would appear as a stray box.
    if (r.trees->contains("default")) out << "  \"start\" -> \"section default\";\n";
    for (const AdventureMap::Jump& j : r.map.jumps) {
        out << "  " << Quoted("section " + j.from) << " -> " << Quoted("section " + j.to);
        if (!j.label.empty()) out << " [label=" << Quoted(j.label) << "]";
        out << ";\n";
    }
    if (p.timeMax > 0 && r.trees->contains(p.timeoutSection)) {
        out << "  \"clock\" [shape=circle, label=" << Quoted(std::to_string(p.timeMax - 1) + " h")
            << "];\n  \"clock\" -> " << Quoted("section " + p.timeoutSection)
            << " [style=dashed, label=\"time runs out\"];\n";
    }
    // A restart that leads to default is left out, since the start arrow already points there.
    if (r.trees->contains(p.resetSection) && p.resetSection != "default") {
        out << "  \"reset\" [shape=circle, label=\"restart\"];\n  \"reset\" -> "
            << Quoted("section " + p.resetSection) << " [style=dashed];\n";
    }
    int n = 0;
    for (const AdventureMap::Ending& e : r.map.endings) {
        // Numbered by position, so two endings with the same key and text still get a node each.
        const std::string id = "ending " + std::to_string(n++);
        out << "  " << Quoted(id)
            << " [shape=doubleoctagon, style=filled, fillcolor=" << (e.reachable ? "gold" : "gray")
            << ", label=" << Quoted(e.key + "\n" + e.text) << "];\n  "
            << Quoted("section " + e.section) << " -> " << Quoted(id) << ";\n";
    }
    out << "}\n";
    return 0;
}

}  // namespace

void AddAdventureCommands(CLI::App& cli, std::vector<ToolCommand>& out) {
    // CLI11 writes into these objects when main parses the command line, after this function has
    // returned. The lambdas therefore share ownership and read the values only when run; capturing
    // plain values would freeze the defaults.
    auto files = std::make_shared<std::vector<std::string>>();
    auto json = std::make_shared<bool>(false);
    CLI::App* check = cli.add_subcommand("check", "check adventures as the game parses them");
    check->add_option("files", *files, "adventure text files")->required();
    check->add_flag("--json", *json, "machine-readable output");
    out.push_back({check, [files, json] { return Check(*files, *json); }});

    auto file = std::make_shared<std::string>();
    CLI::App* tree = cli.add_subcommand("tree", "print an adventure's parsed sections and trees");
    tree->add_option("file", *file, "adventure text file")->required();
    out.push_back({tree, [file] { return Tree(*file); }});

    auto graphFile = std::make_shared<std::string>();
    CLI::App* graph = cli.add_subcommand("graph", "an adventure's story map as Graphviz DOT");
    graph->add_option("file", *graphFile, "adventure text file")->required();
    out.push_back({graph, [graphFile] { return Graph(*graphFile); }});

    auto sections = std::make_shared<int>(5000);
    auto seed = std::make_shared<std::uint32_t>(20240601);
    CLI::App* generate =
        cli.add_subcommand("generate", "write a large generated adventure, for timing");
    generate->add_option("sections", *sections, "number of sections")
        ->required()
        ->check(CLI::Range(1, 10000000));
    generate->add_option("--seed", *seed, "the generator's seed");
    out.push_back({generate, [sections, seed] {
                       std::cout << GenerateAdventure(*sections, *seed);
                       return 0;
                   }});

    // Registers play as well, so main needs only this one call for all the adventure commands.
    AddAdventurePlayCommand(cli, out);
}
