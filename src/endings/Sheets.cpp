// Reading the sheet files and answering which sheet an ending is on and how far it is done.
#include "endings/Sheets.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/FileLayer.h"
#include "game/YamlDiagnostic.h"

namespace {

int LineOf(const YAML::Node& n) {
    return YamlLine(n.Mark());
}

void ReadSheetList(const YAML::Node& map, const std::string& file, EpisodeSheets& into,
                   Diagnostics& out) {
    if (!map.IsMap()) {
        out.push_back(
            Diagnostic::Error("sheet.bad-list", file, LineOf(map),
                              "\"papersWithEndings\" must map sheet names to lists of endings"));
        return;
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string name = it->first.IsScalar() ? it->first.Scalar() : "";
        const int line = LineOf(it->first);
        const auto paper = PaperFromName(name);
        if (!paper) {
            out.push_back(Diagnostic::Error("sheet.unknown-sheet", file, line,
                                            "\"" + name + "\" is not a sheet"));
            continue;
        }
        if (auto seen = into.origins.find(*paper); seen != into.origins.end()) {
            out.push_back(Diagnostic::Error("sheet.duplicate-sheet", file, line,
                                            "the sheet " + name + " is already written at " +
                                                seen->second.file + ":" +
                                                std::to_string(seen->second.line)));
            continue;
        }
        const YAML::Node list = it->second;
        std::vector<Endings> endings;
        if (!list.IsSequence()) {
            out.push_back(Diagnostic::Error("sheet.bad-list", file, line,
                                            "the sheet " + name + " must list its endings in [ ]"));
        } else {
            std::set<Endings> onThisSheet;
            for (const YAML::Node& e : list) {
                const std::string en = e.IsScalar() ? e.Scalar() : "";
                const auto ending = EndingFromName(en);
                if (!ending) {
                    out.push_back(
                        Diagnostic::Error("sheet.unknown-ending", file, LineOf(e),
                                          "\"" + en + "\" is not an ending (on " + name + ")"));
                    continue;
                }
                if (*ending == Endings::ShoppingCenter) {
                    out.push_back(
                        Diagnostic::Error("sheet.not-an-ending", file, LineOf(e),
                                          "ShoppingCenter is no ending and cannot be on a sheet"));
                    continue;
                }
                if (!onThisSheet.insert(*ending).second) {
                    out.push_back(Diagnostic::Error("sheet.duplicate-ending", file, LineOf(e),
                                                    en + " is listed twice on " + name));
                    continue;
                }
                endings.push_back(*ending);
            }
            if (endings.size() > kMostEndingsOnSheet)
                out.push_back(Diagnostic::Error(
                    "sheet.too-many-endings", file, line,
                    "the sheet " + name + " lists " + std::to_string(endings.size()) +
                        " endings; a sheet has room for " + std::to_string(kMostEndingsOnSheet)));
        }
        into.papersWithEndings[*paper] = std::move(endings);
        into.listedOrder.push_back(*paper);
        into.origins[*paper] = {file, line};
    }
}

void ReadOrder(const YAML::Node& list, const std::string& file, EpisodeSheets& into,
               Diagnostics& out) {
    if (!list.IsSequence()) {
        out.push_back(Diagnostic::Error("sheet.bad-order", file, LineOf(list),
                                        "\"myPaperOrder\" must be a list of sheet names"));
        return;
    }
    std::set<Papers> seen;
    for (const YAML::Node& n : list) {
        const std::string name = n.IsScalar() ? n.Scalar() : "";
        const auto paper = PaperFromName(name);
        if (!paper)
            out.push_back(Diagnostic::Error("sheet.unknown-sheet", file, LineOf(n),
                                            "\"" + name + "\" is not a sheet"));
        else if (!seen.insert(*paper).second)
            out.push_back(Diagnostic::Error("sheet.duplicate-sheet", file, LineOf(n),
                                            "the sheet " + name + " is shown twice"));
        else
            into.myPaperOrder.push_back(*paper);
    }
}

}  // namespace

std::vector<WhichEndingsOnPaper> EpisodeSheets::AsList() const {
    std::vector<WhichEndingsOnPaper> list;
    for (Papers p : listedOrder)
        if (auto it = papersWithEndings.find(p); it != papersWithEndings.end())
            list.emplace_back(p, it->second);
    return list;
}

void ReadEpisodeSheetsText(const std::string& text, const std::string& file, EpisodeSheets& into,
                           Diagnostics& out) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        out.push_back(YamlError("sheet.yaml", file, e.mark, e.msg));
        return;
    }
    if (!root.IsMap()) {
        out.push_back(
            Diagnostic::Error("sheet.not-a-map", file, 1,
                              "a sheet file holds \"papersWithEndings\" or \"myPaperOrder\""));
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it->first.IsScalar() ? it->first.Scalar() : "";
        if (key == "papersWithEndings") {
            ReadSheetList(it->second, file, into, out);
        } else if (key == "myPaperOrder") {
            if (!into.myPaperOrder.empty()) {
                out.push_back(
                    Diagnostic::Error("sheet.duplicate-order", file, LineOf(it->first),
                                      "the sheet order is already written in another file"));
                continue;
            }
            ReadOrder(it->second, file, into, out);
        } else {
            out.push_back(Diagnostic::Error("sheet.unknown-field", file, LineOf(it->first),
                                            "a sheet file has no field \"" + key + "\""));
        }
    }
}

void CheckEpisodeSheets(const EpisodeSheets& sheets, Diagnostics& out) {
    if (sheets.myPaperOrder.empty()) {
        out.push_back(Diagnostic::Error(
            "sheet.no-order", "sheets", 0,
            "no sheet file gives \"myPaperOrder\", so the endings screen shows no sheet"));
        return;
    }
    for (Papers p : sheets.myPaperOrder)
        if (!sheets.papersWithEndings.count(p))
            out.push_back(Diagnostic::Warning("sheet.no-endings", "sheets", 0,
                                              "the sheet " + std::string(PaperName(p)) +
                                                  " is shown but no file lists its endings"));
}

EpisodeSheets LoadEpisodeSheets(const std::string& contentDir, Diagnostics& out) {
    EpisodeSheets sheets;
    const std::filesystem::path dir = std::filesystem::path(contentDir) / "sheets";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".yaml") files.push_back(e.path());
    if (ec) {
        out.push_back(
            Diagnostic::Error("sheet.unreadable", dir.string(), 0, "cannot read the sheet folder"));
        return sheets;
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string why;
        const auto text = eng::ReadTextFile(f.string(), eng::read_limit::kContent, &why);
        if (!text) {
            out.push_back(Diagnostic::Error("sheet.unreadable", f.string(), 0,
                                            "cannot read the sheet file: it " + why));
            continue;
        }
        ReadEpisodeSheetsText(*text, f.string(), sheets, out);
    }
    CheckEpisodeSheets(sheets, out);
    return sheets;
}

Papers PaperFromEnding(const std::vector<WhichEndingsOnPaper>& papersWithEndings, Endings ending) {
    for (const WhichEndingsOnPaper& w : papersWithEndings)
        if (std::find(w.ending.begin(), w.ending.end(), ending) != w.ending.end()) return w.paper;
    return Papers::TheInterview1;
}

LengthAndTotal TotalFromPaper(const std::vector<WhichEndingsOnPaper>& papersWithEndings,
                              const std::map<Endings, EndingAndData>& catalogue, Papers paper) {
    for (const WhichEndingsOnPaper& w : papersWithEndings) {
        if (w.paper != paper) continue;
        int32_t reached = 0;
        for (Endings e : w.ending)
            if (auto it = catalogue.find(e); it != catalogue.end() && it->second.didComplete)
                ++reached;
        return LengthAndTotal(reached, static_cast<int32_t>(w.ending.size()));
    }
    return LengthAndTotal(0, 0);
}
