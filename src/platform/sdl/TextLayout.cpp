// Line breaking, line spacing and alignment of rich text.
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {

// Turns runs of styled text into pieces with a font, colour and pixel position, ready to be drawn
// in one block. Builder works in three passes that must run in order: Tokenize cuts the runs into
// words, spaces and newlines, BreakLines gathers those into lines against the box's width, and
// Place stacks the lines and joins neighbours into pieces. The passes hand work on through the
// builder's members, and fragments refer to their style by its index in styles_. Widths and font
// choices come from TextMetrics. The UTF-8 helpers at the end let the passes work on whole
// characters rather than bytes.
struct Style {
    std::string font;
    int px = 1;
    Color color;
    int lineHeight = -1;  // pixels baseline to baseline; -1: the fonts' own
    // A fraction of the font's own line skip, so 120 percent is held as 1.2. StyleFor sets this or
    // lineHeight, not both.
    float lineHeightPercent = -1;
    TextAlign align;
};

enum class Kind { Word, Space, Newline };

// A stretch of one style and one font: a word is one or more of these.
struct Fragment {
    // An index into styles_, not a pointer, because that vector grows while fragments already
    // exist. -1 means no style.
    int style = 0;
    FontId font = 0;
    std::string text;
    int width = 0;
};

// A word has several parts when its colour or font changes midway. A space or newline has exactly
// one, and the newline's part has no text: it only carries a style and font.
struct Token {
    Kind kind;
    std::vector<Fragment> parts;
    int width = 0;
    int overhang = 0;  // ink of the last character past its advance
};

struct Line {
    std::vector<Fragment> items;
    int width = 0;      // the advances
    int overhang = 0;   // ink of the last character past its advance
    int underhang = 0;  // ink of the first character left of where it starts
    // The largest values among the line's fragments, so one tall word sets the measure for the
    // whole line.
    int ascent = 0, descent = 0, skip = 0;
    int reachUp = 0, reachDown = 0;
    int lineHeight = -1;  // override from the line's styles
    TextAlign align = TextAlign::Left;
    bool alignSet = false;
};

// Marks and joiners draw with the character they follow, so an emoji sequence stays one font.
bool JoinsPrevious(char32_t c) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3 || (c >= 0x0300 && c <= 0x036F);
}

// Rounds to whole pixels and never gives less than 1: 0.4 units at 54 pixels per unit is 21.6, so
// 22, while 0.005 units would round to 0 and becomes 1.
int ToPixels(float units, float ppu) {
    const float v = units * ppu;
    if (!std::isfinite(v)) return kMaxFontPixels;
    return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxFontPixels);
}

// Good for one Run only, since the members it fills are not cleared afterwards. It keeps
// references to the request and the metrics, so both must outlive it.
class Builder {
  public:
    Builder(const LayoutRequest& r, TextMetrics& m) : req_(r), metrics_(m) {}

    TextLayout Run() {
        Tokenize();
        BreakLines();
        return Place();
    }

  private:
    // Adds one style per run, taking from the request whatever the run leaves unset. Two runs that
    // look alike still get separate indexes, which is why later steps compare font and colour
    // instead.
    int StyleFor(const TextRun& run) {
        Style s;
        s.font = run.font.empty() ? req_.font : run.font;
        s.px = ToPixels(run.size.value_or(req_.size), req_.pixelsPerUnit);
        s.color = run.color.value_or(req_.color);
        if (run.lineHeight) {
            if (run.lineHeight->percent)
                s.lineHeightPercent = run.lineHeight->value / 100;
            else
                s.lineHeight =
                    std::min(kMaxBlockPixels, ToPixels(run.lineHeight->value, req_.pixelsPerUnit));
        }
        s.align = run.align.value_or(req_.align);
        styles_.push_back(s);
        return static_cast<int>(styles_.size()) - 1;
    }

    void Measure(Fragment& f) { f.width = f.text.empty() ? 0 : metrics_.Advance(f.font, f.text); }

    // The last character of a fragment, and the first.
    static char32_t Last(const Fragment& f) {
        // The whole text is decoded because the last character may take several bytes.
        const std::u32string u = DecodeUtf8(f.text);
        return u.empty() ? U' ' : u.back();
    }
    static char32_t First(const Fragment& f) {
        // Four bytes hold the longest UTF-8 character. The cut may split a later character, but
        // only the first one is read.
        const std::u32string u = DecodeUtf8(f.text.substr(0, 4));
        return u.empty() ? U' ' : u.front();
    }

    // The width of fragments as they are drawn: each run of one font and one colour in one
    // go, so the kerning between its characters, spaces included, counts. Adding up each
    // word's own width misses it, and a long line drawn that way runs past its measure: the
    // next coloured word is drawn over the space before it and the last letter is cut off.
    int DrawnWidth(const std::vector<Fragment>& items,
                   const std::vector<Fragment>& more = {}) const {
        int width = 0;
        std::string run;
        FontId font = -1;
        const Color* color = nullptr;
        auto add = [&](const Fragment& f) {
            const Color& c = styles_[f.style].color;
            // The kept text is measured only when the font or colour changes. The null colour
            // makes the first fragment start a run whatever its font.
            if (!color || f.font != font || !(c == *color)) {
                if (!run.empty()) width += metrics_.Advance(font, run);
                run.clear();
                font = f.font;
                color = &c;
            }
            run += f.text;
        };
        for (const Fragment& f : items) add(f);
        // The second list is a word being tried on the line. It joins the same run, so the kerning
        // between it and what is already there counts too.
        for (const Fragment& f : more) add(f);
        if (!run.empty()) width += metrics_.Advance(font, run);
        return width;
    }

    // Does nothing when no word is open, so several spaces in a row leave no empty words between
    // them.
    void FinishWord() {
        if (word_.parts.empty()) return;
        word_.width = 0;
        for (Fragment& f : word_.parts) {
            Measure(f);
            word_.width += f.width;
        }
        word_.overhang = metrics_.Overhang(word_.parts.back().font, Last(word_.parts.back())).right;
        tokens_.push_back(std::move(word_));
        word_ = Token{Kind::Word, {}, 0};
    }

    // The open word lives on from one run to the next, so "he" in red followed by "llo" in blue is
    // one word of two parts, and no wrap falls between them for the change of colour.
    void Tokenize() {
        for (const TextRun& run : req_.runs) {
            const int style = StyleFor(run);
            // This reference holds only because styles_ does not grow again until the next run.
            const Style& st = styles_[style];
            FontId last = -1;
            for (char32_t c : DecodeUtf8(run.text)) {
                if (c == '\r') continue;
                if (c == '\n') {
                    FinishWord();
                    const FontId f = metrics_.FontFor(st.font, st.px, ' ');
                    tokens_.push_back({Kind::Newline, {{style, f, {}, 0}}, 0});
                    continue;
                }
                if (c == ' ' || c == '\t') {
                    FinishWord();
                    const FontId f = metrics_.FontFor(st.font, st.px, ' ');
                    // A tab is four spaces in one fragment, so it is kept or dropped as a whole.
                    Fragment sp{style, f, c == '\t' ? "    " : " ", 0};
                    Measure(sp);
                    tokens_.push_back({Kind::Space, {sp}, sp.width});
                    continue;
                }
                if (c < 0x20 || c == 0x7F) continue;  // other control characters draw nothing
                const FontId f =
                    (JoinsPrevious(c) && last >= 0) ? last : metrics_.FontFor(st.font, st.px, c);
                last = f;
                if (word_.parts.empty() || word_.parts.back().style != style ||
                    word_.parts.back().font != f)
                    word_.parts.push_back({style, f, {}, 0});
                AppendUtf8(word_.parts.back().text, c);
            }
        }
        // The last word has no space or newline after it to close it.
        FinishWord();
    }

    bool Wrapping() const { return req_.wrap && req_.boxWidth > 0; }

    // Adding a line may move the others in memory, so a Line reference taken before this call must
    // not be used after it; callers ask for lines_.back() again.
    void NewLine(bool byWrap) {
        lines_.emplace_back();
        startedByWrap_ = byWrap;
        hasWord_ = false;
    }

    // Takes off only fragments made wholly of spaces, and their width with them, so that unseen
    // spaces do not shift a centred or right-aligned line.
    void DropTrailingSpaces(Line& line) {
        while (!line.items.empty() &&
               line.items.back().text.find_first_not_of(' ') == std::string::npos &&
               !line.items.back().text.empty()) {
            line.width -= line.items.back().width;
            line.items.pop_back();
        }
    }

    void Append(Line& line, const Fragment& f) {
        line.items.push_back(f);
        line.width += f.width;
    }

    // A word too long for the box is broken between characters.
    void AppendBroken(const Token& word) {
        for (const Fragment& part : word.parts) {
            Fragment piece{part.style, part.font, {}, 0};
            for (char32_t c : DecodeUtf8(part.text)) {
                std::string next = piece.text;
                AppendUtf8(next, c);
                // The piece is measured together with the new character, so the kerning between
                // them counts.
                const int w = metrics_.Advance(part.font, next);
                if (lines_.back().width + w > req_.boxWidth && lineHasContent()) {
                    if (!piece.text.empty()) {
                        Measure(piece);
                        Append(lines_.back(), piece);
                    }
                    NewLine(true);
                    piece.text.clear();
                    AppendUtf8(piece.text, c);
                } else {
                    piece.text = std::move(next);
                }
            }
            // The rest stays on the current line, where the next part or word carries on after it.
            if (!piece.text.empty()) {
                Measure(piece);
                Append(lines_.back(), piece);
            }
        }
    }

    // Spaces count as content here, whereas hasWord_ asks for a word.
    bool lineHasContent() const { return !lines_.back().items.empty(); }

    void BreakLines() {
        if (tokens_.empty()) return;
        NewLine(false);
        for (const Token& t : tokens_) {
            Line& line = lines_.back();
            switch (t.kind) {
                case Kind::Newline:
                    ends_.push_back(t.parts[0]);  // the line's own size when it is empty
                    DropTrailingSpaces(line);
                    NewLine(false);
                    break;
                case Kind::Space:
                    // Spaces that a wrap carried to the start of a line are not drawn;
                    // spaces after a line break indent on purpose.
                    if (hasWord_ || !startedByWrap_) Append(line, t.parts[0]);
                    break;
                case Kind::Word:
                    // Without a word on the line, wrapping would only leave an empty line behind.
                    // The overhang counts because ink may pass the advance: in a box of 200, a
                    // joint width of 198 with 3 of overhang makes 201, and the word moves down.
                    if (Wrapping() && hasWord_ &&
                        DrawnWidth(line.items, t.parts) + t.overhang > req_.boxWidth) {
                        DropTrailingSpaces(line);
                        NewLine(true);
                    }
                    if (Wrapping() && t.width + t.overhang > req_.boxWidth) {
                        AppendBroken(t);
                    } else {
                        for (const Fragment& f : t.parts) Append(lines_.back(), f);
                    }
                    hasWord_ = true;
                    break;
            }
            if (lines_.size() > 4000) break;  // far past anything a screen can show
        }
        DropTrailingSpaces(lines_.back());
        ends_.resize(lines_.size(), Fragment{-1, 0, {}, 0});
        // While lines were filled, their widths were sums of single fragments. From here on they
        // are widths as drawn, which the fitting and alignment below rely on.
        for (Line& line : lines_) line.width = DrawnWidth(line.items);
        if (req_.ellipsis && req_.boxWidth > 0 && !Wrapping())
            for (Line& line : lines_) {
                Ellipsize(line);
                // Ellipsize adds up fragments one by one, so the shortened line is measured again
                // as drawn.
                line.width = DrawnWidth(line.items);
            }
    }

    // The width used to fit and align a line. It is right only after MeasureInk has set the
    // overhang for the line's present items.
    int InkWidth(const Line& line) const { return line.width + line.overhang; }

    // Starts from zero, so it can run again once a line's items have changed, as Place does after
    // lines were cut short.
    void MeasureInk(Line& line) {
        line.overhang = line.underhang = 0;
        if (line.items.empty()) return;
        line.overhang = metrics_.Overhang(line.items.back().font, Last(line.items.back())).right;
        line.underhang = metrics_.Overhang(line.items.front().font, First(line.items.front())).left;
    }

    // Cuts a line too wide for the box back, character by character, until it ends in "…"
    // inside the box.
    void Ellipsize(Line& line) {
        MeasureInk(line);
        if (InkWidth(line) <= req_.boxWidth || line.items.empty()) return;
        static const std::string kDots = "\u2026";
        // Taken before anything is removed, so the dots keep the look of the line's original end
        // even if that fragment goes.
        const int style = line.items.back().style;
        const FontId dotsFont = metrics_.FontFor(styles_[style].font, styles_[style].px, 0x2026);
        const int dots =
            metrics_.Advance(dotsFont, kDots) + metrics_.Overhang(dotsFont, 0x2026).right;
        while (!line.items.empty()) {
            Fragment& f = line.items.back();
            std::u32string u = DecodeUtf8(f.text);
            // From here line.width covers only what stands before this fragment, which is why
            // dropping the fragment below needs no further subtraction.
            line.width -= f.width;
            while (!u.empty()) {
                u.pop_back();
                std::string t;
                for (char32_t c : u) AppendUtf8(t, c);
                f.text = t;
                Measure(f);
                // With letters 10 wide, dots 12 wide and a box of 100, a word of twelve letters is
                // cut to eight: nine would need 102, eight need 92.
                if (line.width + f.width + dots <= req_.boxWidth) break;
            }
            // No space is left dangling before the dots.
            while (!f.text.empty() && f.text.back() == ' ') f.text.pop_back();
            Measure(f);
            // A fragment with nothing left, or still too wide, is dropped and the one before it is
            // tried. If none fits, the dots stand alone.
            if (!f.text.empty() && line.width + f.width + dots <= req_.boxWidth) {
                line.width += f.width;
                break;
            }
            line.items.pop_back();
        }
        DropTrailingSpaces(line);
        Fragment d{style, dotsFont, kDots, 0};
        Measure(d);
        Append(line, d);
    }

    void MeasureLine(Line& line, const Fragment& end) {
        auto take = [&](const Fragment& f) {
            const LineMetrics m = metrics_.Metrics(f.font);
            line.ascent = std::max(line.ascent, m.ascent);
            line.descent = std::max(line.descent, m.descent);
            line.skip = std::max(line.skip, m.lineSkip);
            line.reachUp = std::max(line.reachUp, m.reachUp);
            line.reachDown = std::max(line.reachDown, m.reachDown);
            const Style& s = styles_[f.style];
            // The last fragment on the line that sets a height wins, and fragments without one
            // leave it alone. A percentage applies to that fragment's own font: 1.2 of a skip of
            // 40 gives 48.
            if (s.lineHeight >= 0)
                line.lineHeight = s.lineHeight;
            else if (s.lineHeightPercent >= 0)
                line.lineHeight = static_cast<int>(std::lround(m.lineSkip * s.lineHeightPercent));
            // Alignment goes the other way: the first fragment decides for the whole line.
            if (!line.alignSet) {
                line.align = s.align;
                line.alignSet = true;
            }
        };
        for (const Fragment& f : line.items) take(f);
        if (line.items.empty()) {
            // A line with no items still needs a height. In "a\n" the second line is empty and no
            // newline follows it, so it takes the last style in the text.
            if (end.style >= 0)
                take(end);
            else if (!styles_.empty()) {
                const int last = static_cast<int>(styles_.size()) - 1;
                take({last, metrics_.FontFor(styles_[last].font, styles_[last].px, ' '), {}, 0});
            }
        }
    }

    TextLayout Place() {
        TextLayout out;
        if (lines_.empty()) return out;
        int margin = 0;
        for (size_t i = 0; i < lines_.size(); ++i) {
            MeasureLine(lines_[i], ends_[i]);
            MeasureInk(lines_[i]);
            out.contentWidth = std::max(out.contentWidth, InkWidth(lines_[i]));
            // One margin serves both sides, so it must hold the largest spill to the right or to
            // the left.
            margin = std::max({margin, lines_[i].overhang, lines_[i].underhang});
        }
        // A line wider than its box (a long word that could not wrap) may also spill past it.
        if (req_.boxWidth > 0) margin = std::max(margin, out.contentWidth - req_.boxWidth);
        out.originX = std::min(margin, kMaxBlockPixels / 4);
        // With a box of 200, a widest line of 230 and overhangs of 4, the margin is 30 and the
        // block 230 + 60 = 290, before the caps.
        out.width =
            std::min(kMaxBlockPixels, std::max(req_.boxWidth, out.contentWidth) + 2 * out.originX);
        // Without a box, lines align against the widest of them.
        const int alignWidth = req_.boxWidth > 0 ? req_.boxWidth : out.contentWidth;

        int baseline = lines_[0].ascent;
        int reachTop = 0, reachBottom = 0;  // how far the fonts' boxes reach, from the box's top
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (i > 0) {
                const Line& prev = lines_[i - 1];
                // The line above decides the step unless that would make the two overlap: with a
                // skip of 30 and a descent of 6 above an ascent of 40, the step is 46. A height
                // set by the style is taken as it is, even if lines then overlap.
                baseline += prev.lineHeight >= 0 ? prev.lineHeight
                                                 : std::max(prev.skip, prev.descent + line.ascent);
            }
            const int bottom = baseline + line.descent;
            // Stops at the first line that does not fit, so no later, smaller line appears after a
            // gap. Even the first line can be left out, which gives a layout without pieces.
            if (bottom > kMaxBlockPixels) break;
            if (req_.overflow == Overflow::Truncate && req_.boxHeight > 0 &&
                bottom > req_.boxHeight)
                break;
            const float f = line.align == TextAlign::Center  ? 0.5f
                            : line.align == TextAlign::Right ? 1.0f
                                                             : 0.0f;
            // In a width of 200, a line of 150 starts 25 in when centred and 50 in when
            // right-aligned. A line too wide starts at the box's left edge and spills to the right
            // only.
            int x = out.originX +
                    std::max(0, static_cast<int>(std::lround((alignWidth - InkWidth(line)) * f)));
            for (const Fragment& item : line.items) {
                TextPiece* last = out.pieces.empty() ? nullptr : &out.pieces.back();
                const Style& s = styles_[item.style];
                // A piece is drawn in one go, so it is measured as one: see DrawnWidth.
                if (last && last->baseline == baseline && last->font == item.font &&
                    last->color == s.color && last->x + last->width == x) {
                    last->text += item.text;
                    // Measured again as joined text, since kerning can make it differ from the sum
                    // of both widths. The next item starts from this result.
                    last->width = metrics_.Advance(item.font, last->text);
                    x = last->x + last->width;
                } else {
                    out.pieces.push_back({item.font, item.text, s.color, x, baseline,
                                          metrics_.Advance(item.font, item.text)});
                    x += out.pieces.back().width;
                }
            }
            // Counts only lines that were placed, and leaves out any reach of the fonts below the
            // last descent.
            out.contentHeight = bottom;
            reachTop = std::min(reachTop, baseline - line.reachUp);
            reachBottom = std::max(reachBottom, baseline + line.reachDown);
            ++out.lineCount;
        }
        // Room above the box for fonts that reach past their ascent: a first line with ascent 30
        // and reach 36 gives a top of -6, so the box starts 6 down in the block.
        out.originY = std::min(-reachTop, kMaxBlockPixels / 4);
        out.height =
            std::min(kMaxBlockPixels, out.originY + std::max(out.contentHeight, reachBottom));
        // Until here baselines were counted from the box's top; now they count from the block's.
        // The x positions had originX in them from the start.
        for (TextPiece& p : out.pieces) p.baseline += out.originY;
        return out;
    }

    const LayoutRequest& req_;
    TextMetrics& metrics_;
    std::vector<Style> styles_;
    std::vector<Token> tokens_;
    Token word_{Kind::Word, {}, 0};
    std::vector<Line> lines_;
    std::vector<Fragment> ends_;  // per line: the line break that ended it
    bool hasWord_ = false;        // the current line holds a word already
    bool startedByWrap_ = false;  // the current line began where a long line was wrapped
};

}  // namespace

TextLayout LayoutText(const LayoutRequest& request, TextMetrics& metrics) {
    return Builder(request, metrics).Run();
}

// Never fails: each byte that starts no valid character becomes U+FFFD and decoding resumes at the
// next byte. E2 82 41 gives two of them and then "A".
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell the length. 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop below, so a character cut off at the end of the text is not read
        // past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + k]);
            ok = (n >> 6) == 2;
            // Each following byte adds six bits: E2 80 A6 goes from 0x2 to 0x80 to 0x2026.
            c = (c << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are broken too.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The smallest value for each length catches overlong forms: C0 80 would decode to 0,
        // below the 0x80 that two bytes start at.
        if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

// The reverse of DecodeUtf8: 0x2026 becomes E2 80 A6. It does not check the value, so callers must
// pass a valid code point, as those from DecodeUtf8 are.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace eng::sdl
