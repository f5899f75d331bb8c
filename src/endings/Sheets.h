// The episode sheets as authored in content/sheets/*.yaml, and the lookups the summary uses.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "endings/Papers.h"
#include "game/Diagnostic.h"
#include "game/EndingAndData.h"

// Where a sheet's list is written, for messages that point at it.
struct SheetOrigin {
    std::string file;
    int line = 0;
};

struct EpisodeSheets {
    // Each sheet's endings in tile order. A sheet is written once in the whole content.
    std::map<Papers, std::vector<Endings>> papersWithEndings;
    // The sheets shown on the endings screen, top to bottom.
    std::vector<Papers> myPaperOrder;
    // The sheets in the order the files list them (files by name, then as written):
    // an ending is looked up on the first of them that lists it.
    std::vector<Papers> listedOrder;
    std::map<Papers, SheetOrigin> origins;

    // The authored list form the endings panel holds, in listed order.
    std::vector<WhichEndingsOnPaper> AsList() const;
};

// Most tiles a sheet has: four rows of five.
inline constexpr size_t kMostEndingsOnSheet = 20;

// Reads every *.yaml of contentDir/sheets, in name order. Each file holds `papersWithEndings`
// (sheet name to a list of ending names), `myPaperOrder` (a list of sheet names), or both;
// exactly one file holds `myPaperOrder`. Problems are added to `diagnostics`; what can be
// read is kept.
EpisodeSheets LoadEpisodeSheets(const std::string& contentDir, Diagnostics& diagnostics);

// The same for one file's text (named `file` in messages), added to `into`.
void ReadEpisodeSheetsText(const std::string& text, const std::string& file, EpisodeSheets& into,
                           Diagnostics& diagnostics);

// Checks that need every file: one order, every shown sheet written.
void CheckEpisodeSheets(const EpisodeSheets& sheets, Diagnostics& diagnostics);

// The first sheet in `papersWithEndings` list order that lists the ending; TheInterview1 when
// none does.
Papers PaperFromEnding(const std::vector<WhichEndingsOnPaper>& papersWithEndings, Endings ending);

// Endings of the first entry for the sheet reached in `catalogue`, and how many it lists;
// 0 of 0 for a sheet without an entry.
LengthAndTotal TotalFromPaper(const std::vector<WhichEndingsOnPaper>& papersWithEndings,
                              const std::map<Endings, EndingAndData>& catalogue, Papers paper);
