/*
 * Turns UTF-8 text into positioned glyph quads. Layout parses the styles and splits paragraphs,
 * then each one gets bidi levels, runs and shaped glyphs, in that order because each stage reads
 * what the one before filled in. Shaping happens once at the starting size; the bestFit loop only
 * repeats line breaking with scaled advances. A final loop puts each line in visual order and
 * fetches glyphs from the atlas. A glyph's cluster, an index into its paragraph, links it to its
 * line, colour and source offset throughout.
 */
#include "engine/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/RichText.h"

namespace engine {

namespace {
// In pixels. Summing scaled floats can put text that exactly fills its box a hair over, which
// would cause a needless break or a smaller size.
constexpr float kFitSlack = 0.01f;

struct Glyph {
    uint32_t id = 0;
    int cluster = 0;                              // code point index in the paragraph
    float advance = 0, xOffset = 0, yOffset = 0;  // pixels at the shaping size
};

// A stretch with one level, weight and script, so that a single HarfBuzz call with one font can
// shape it. Odd levels read right to left, even ones left to right.
struct Run {
    int start = 0, end = 0;  // code point range in the paragraph, logical order
    int level = 0;
    FontWeight weight = FontWeight::Regular;
    hb_script_t script = HB_SCRIPT_INVALID;
    std::vector<Glyph> glyphs;  // visual order, left to right
};

bool IsBreakSpace(uint32_t cp) {
    return cp == ' ';
}

bool HasRealScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN &&
           s != HB_SCRIPT_INVALID;
}

int Index(FontWeight w) {
    return w == FontWeight::Bold ? 1 : 0;
}

// Offset that places `content` inside `space` for the alignment (0 = start, 1 = middle, 2 = end).
float Align(int where, float space, float content) {
    if (where == 1) return (space - content) * 0.5f;
    if (where == 2) return space - content;
    return 0;
}

// All vectors except `runs` are parallel, one entry per code point. Offsets are stored because
// tags and dropped control characters leave gaps in the source.
struct Paragraph {
    std::vector<uint32_t> cps;
    std::vector<uint32_t> offsets;
    std::vector<Color> colors;
    std::vector<FontWeight> weights;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    int baseLevel = 0;
    std::vector<Run> runs;
    std::vector<int> runOf;       // run index of each code point
    std::vector<float> advances;  // per code point, pixels at the shaping size

    int Size() const { return static_cast<int>(cps.size()); }
};

// Half-open range of code points. Spaces at a wrap belong to no line, so consecutive ranges need
// not touch.
struct LineRange {
    size_t paragraph = 0;
    int start = 0, end = 0;
    float width = 0;  // pixels at the shaping size
};

// The direction comes from the caller and is not detected from the text. With rightToLeft the base
// level is 1, and an English word inside gets level 2, so it still reads left to right.
void RunBidi(std::vector<uint32_t>& cps, std::vector<FriBidiCharType>& types,
             std::vector<FriBidiLevel>& levels, bool rightToLeft, int& baseLevel) {
    const auto n = static_cast<FriBidiStrIndex>(cps.size());
    types.resize(cps.size());
    levels.assign(cps.size(), rightToLeft ? 1 : 0);
    baseLevel = rightToLeft ? 1 : 0;
    if (n == 0) return;
    std::vector<FriBidiBracketType> brackets(cps.size());
    fribidi_get_bidi_types(cps.data(), n, types.data());
    fribidi_get_bracket_types(cps.data(), n, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) ==
        0) {
        // Out of memory inside FriBidi: show the text in base order rather than not at all.
        levels.assign(cps.size(), rightToLeft ? 1 : 0);
    }
}

void SplitRuns(Paragraph& p);
void Shape(hb_buffer_t* buffer, Paragraph& p, const std::shared_ptr<Font> (&byWeight)[2]);
}  // namespace

TextLayout::TextLayout(FontLibrary& fonts_, GlyphAtlas& atlas_) : fonts(fonts_), atlas(atlas_) {
    buffer = hb_buffer_create();
}

TextLayout::~TextLayout() {
    hb_buffer_destroy(buffer);
}

// Counts quads to draw; spaces and other blank glyphs have none.
size_t TextLayoutResult::GlyphCount() const {
    size_t n = 0;
    for (const auto& line : lines) n += line.glyphs.size();
    return n;
}

namespace {
// Both entries of byWeight must be valid fonts, which Layout ensures by returning early when
// neither weight loaded. The runs must already be split, and their old glyphs are replaced.
void Shape(hb_buffer_t* buffer, Paragraph& p, const std::shared_ptr<Font> (&byWeight)[2]) {
    static hb_language_t persian = hb_language_from_string("fa", -1);
    const int n = p.Size();
    p.advances.assign(static_cast<size_t>(n), 0.f);
    for (Run& run : p.runs) {
        run.glyphs.clear();
        const Font& font = *byWeight[Index(run.weight)];
        hb_buffer_clear_contents(buffer);
        // Passes the whole paragraph with the run as a window into it. HarfBuzz then sees the
        // neighbouring letters, so Arabic letters still take joined forms where a run ends inside
        // a word, for example at a bold tag. It also makes clusters count from the paragraph's
        // start.
        hb_buffer_add_codepoints(buffer, p.cps.data(), n, static_cast<unsigned>(run.start),
                                 run.end - run.start);
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, run.script);
        hb_buffer_set_language(buffer, persian);
        // A combining mark keeps its own cluster instead of joining its base letter's, so it can
        // have its own colour and source offset.
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        // Marks such as ZWNJ, LRM and RLM become zero-width blank glyphs; removing them instead would
        // merge their cluster into the next letter and lose that letter's source offset.
        unsigned flags = HB_BUFFER_FLAG_DEFAULT;
        if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
        if (run.end == n) flags |= HB_BUFFER_FLAG_EOT;
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
        hb_shape(font.HbFont(), buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        run.glyphs.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            Glyph g;
            g.id = info[i].codepoint;
            // The cluster is used as an index into the per-code-point vectors, so it is held
            // inside the run.
            g.cluster = std::clamp(static_cast<int>(info[i].cluster), run.start, run.end - 1);
            // Positions are 26.6 fixed point: 640 means 10 pixels.
            g.advance = static_cast<float>(pos[i].x_advance) / 64.f;
            g.xOffset = static_cast<float>(pos[i].x_offset) / 64.f;
            g.yOffset = static_cast<float>(pos[i].y_offset) / 64.f;
            // Several glyphs may add to one entry. A ligature puts its whole width on its first
            // letter and leaves 0 on the others, so use sums over whole words, not single entries,
            // as widths.
            p.advances[static_cast<size_t>(g.cluster)] += g.advance;
            run.glyphs.push_back(g);
        }
    }
}

void SplitRuns(Paragraph& p) {
    p.runs.clear();
    p.runOf.assign(p.cps.size(), 0);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (int i = 0; i < p.Size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, p.cps[static_cast<size_t>(i)]);
        const bool real = HasRealScript(script);
        const int level = static_cast<unsigned char>(p.levels[static_cast<size_t>(i)]);  // levels are 0..125
        const FontWeight weight = p.weights[static_cast<size_t>(i)];
        bool fresh = p.runs.empty();
        if (!fresh) {
            const Run& r = p.runs.back();
            // Spaces, punctuation and other characters without a script of their own never split a
            // run by script; they stay with the text before them. Latin, space, Cyrillic at one
            // level gives two runs, the space in the first.
            fresh = r.level != level || r.weight != weight ||
                    (real && HasRealScript(r.script) && r.script != script);
        }
        if (fresh) {
            Run r;
            r.start = i;
            r.level = level;
            r.weight = weight;
            p.runs.push_back(r);
        }
        Run& r = p.runs.back();
        r.end = i + 1;
        // A run that opens with a neutral character, such as a bracket before a Latin word, takes
        // the script of the first real letter.
        if (real && !HasRealScript(r.script)) r.script = script;
        p.runOf[static_cast<size_t>(i)] = static_cast<int>(p.runs.size()) - 1;
    }
    // Runs of digits and punctuation alone: Arabic rules inside right-to-left text, Latin otherwise.
    for (Run& r : p.runs) {
        if (!HasRealScript(r.script)) r.script = (r.level & 1) ? HB_SCRIPT_ARABIC : HB_SCRIPT_LATIN;
    }
}

// Greedy breaking at spaces, in logical order; a word wider than the box gets a line of its own.
void BreakParagraph(const Paragraph& p, size_t index, float scale, bool wrap, float maxWidth,
                    std::vector<LineRange>& out) {
    const int n = p.Size();
    // An empty paragraph still produces a line of width 0, so blank lines keep their height.
    if (!wrap || n == 0) {
        float w = 0;
        for (float a : p.advances) w += a;
        out.push_back(LineRange{index, 0, n, w * scale});
        return;
    }
    int lineStart = 0, lineEnd = 0;
    float lineWidth = 0;
    bool lineHasWord = false;
    int i = 0;
    // Each pass takes the spaces i..j and the word j..k after them, so it always advances. With a
    // limit of 100, words of 40 and spaces of 10, two words make 90; the third would make 140 and
    // starts a new line at 40.
    while (i < n) {
        int j = i;
        float spaces = 0;
        while (j < n && IsBreakSpace(p.cps[static_cast<size_t>(j)]))
            spaces += p.advances[static_cast<size_t>(j++)];
        int k = j;
        float word = 0;
        while (k < n && !IsBreakSpace(p.cps[static_cast<size_t>(k)]))
            word += p.advances[static_cast<size_t>(k++)];
        spaces *= scale;
        word *= scale;
        const bool trailing = j == n;  // spaces at the paragraph's end, no word after them
        // No width test for the first word: breaking before one that is too wide would only leave
        // an empty line above it.
        if (!lineHasWord) {
            // Leading spaces of the paragraph are the author's; keep them with the first word.
            lineEnd = k;
            lineWidth += spaces + word;
            // Stays false only when the paragraph is nothing but spaces.
            lineHasWord = j < k;
        } else if (lineWidth + spaces + word <= maxWidth + kFitSlack) {
            lineEnd = k;
            lineWidth += spaces + word;
        } else if (!trailing) {
            // Needs a word to carry over. Spaces that end the paragraph and do not fit are left
            // out of the line instead of opening another.
            out.push_back(LineRange{index, lineStart, lineEnd, lineWidth});
            // Starting at the word drops the spaces at the break, so they neither indent the new
            // line nor widen the old one.
            lineStart = j;
            lineEnd = k;
            lineWidth = word;
        }
        i = k;
    }
    out.push_back(LineRange{index, lineStart, lineEnd, lineWidth});
}
}  // namespace

// Works in pixels from the box's top left corner, y downward. The result has no lines when neither
// weight has a usable font. Quads point into atlas pages, so they hold only while the atlas keeps
// the generation recorded here.
TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextLayoutOptions& options) {
    TextLayoutResult result;
    result.atlasGeneration = atlas.Generation();
    const int startSize = FontLibrary::BucketSize(options.fontSize);
    result.fontSize = startSize;

    auto fontsAt = [&](int size, std::shared_ptr<Font>(&byWeight)[2]) {
        byWeight[0] = fonts.Get(FontWeight::Regular, static_cast<float>(size));
        byWeight[1] = fonts.Get(FontWeight::Bold, static_cast<float>(size));
        // A missing weight borrows the other one so that its text still shows.
        if (!byWeight[0]->IsValid()) byWeight[0] = byWeight[1];
        if (!byWeight[1]->IsValid()) byWeight[1] = byWeight[0];
        // After the borrowing either both entries are valid or neither is, so one test is enough.
        return byWeight[0]->IsValid();
    };
    std::shared_ptr<Font> shapingFonts[2];
    if (!fontsAt(startSize, shapingFonts)) return result;

    // Paragraphs: '\n' (or U+2029) ends one. Carriage returns and other control characters are not text.
    const StyledText styled = RichText::Parse(utf8, options.richText, options.color, options.weight);
    // Begins with one paragraph, so empty text still gives one line with a height; a final '\n'
    // likewise adds an empty last line.
    std::vector<Paragraph> paragraphs(1);
    for (size_t i = 0; i < styled.Size(); ++i) {
        uint32_t cp = styled.codepoints[i];
        if (cp == '\n' || cp == 0x2029) {
            paragraphs.emplace_back();
            continue;
        }
        // Must come before the control character test, which would drop the tab and join the words
        // around it.
        if (cp == '\t') cp = ' ';
        if (cp < 0x20 || cp == 0x7F) continue;
        Paragraph& p = paragraphs.back();
        p.cps.push_back(cp);
        p.offsets.push_back(styled.sourceOffsets[i]);
        p.colors.push_back(styled.colors[i]);
        p.weights.push_back(styled.weights[i]);
    }
    for (Paragraph& p : paragraphs) {
        RunBidi(p.cps, p.types, p.levels, options.rightToLeft, p.baseLevel);
        SplitRuns(p);
        Shape(buffer, p, shapingFonts);
    }

    // Shaping is unhinted, so advances scale linearly with the size: bestFit measures by scaling
    // the shaped text instead of shaping it again at every candidate size.
    const Font& metricsFont = *shapingFonts[Index(options.weight)];
    // A side of zero or less means no limit: it turns off wrapping for the width, always fits, and
    // aligns within the text's own extent.
    const float boxW = options.boxSize.x, boxH = options.boxSize.y;
    const bool wrap = options.wrap && boxW > 0;
    const float spacing = std::isfinite(options.lineSpacing) ? std::max(0.f, options.lineSpacing) : 1.f;
    const int minSize = std::min(startSize, FontLibrary::BucketSize(options.minFontSize));
    const int step = std::max(
        1, static_cast<int>(std::lround(std::isfinite(options.bestFitStep) ? options.bestFitStep : 1)));

    std::vector<LineRange> lines;
    int size = startSize;
    float scale = 1, widest = 0, height = 0;
    // The step is at least 1, so the size falls every round and the loop ends at minSize at the
    // latest, with `fits` false if the text is still too large.
    for (;;) {
        scale = static_cast<float>(size) / static_cast<float>(startSize);
        lines.clear();
        for (size_t i = 0; i < paragraphs.size(); ++i)
            BreakParagraph(paragraphs[i], i, scale, wrap, boxW, lines);
        widest = 0;
        for (const LineRange& l : lines) widest = std::max(widest, l.width);
        const float ascent = metricsFont.Ascender() * scale, descent = metricsFont.Descender() * scale;
        height = ascent + descent +
                 static_cast<float>(lines.size() - 1) * metricsFont.LineHeight() * scale * spacing;
        const bool fitsWidth = boxW <= 0 || widest <= boxW + kFitSlack;
        const bool fitsHeight = boxH <= 0 || height <= boxH + kFitSlack;
        result.fits = fitsWidth && fitsHeight;
        if (result.fits || !options.bestFit || size <= minSize) break;
        int next = size - step;
        if (!wrap) {
            // Without wrapping the size needed is known up front; jump there instead of stepping.
            float ratio = 1;
            if (!fitsWidth && widest > 0) ratio = std::min(ratio, boxW / widest);
            if (!fitsHeight && height > 0) ratio = std::min(ratio, boxH / height);
            // Text 200 wide at size 40 in a box of 100 has ratio 0.5 and goes straight to 20; the
            // small addition stops a rounding error from making that 19. The min keeps at least
            // one step of progress.
            next = std::min(next, static_cast<int>(std::floor(static_cast<float>(size) * ratio + 1e-4f)));
        }
        size = std::max(minSize, next);
    }
    result.fontSize = size;

    std::shared_ptr<Font> drawFonts[2];
    // Bitmaps come from fonts of the final size, while positions are the shaped ones times
    // `scale`. The glyph ids carry over because they belong to the font file, not to a size.
    fontsAt(size, drawFonts);
    const float ascent = metricsFont.Ascender() * scale;
    const float lineAdvance = metricsFont.LineHeight() * scale * spacing;
    const float areaW = boxW > 0 ? boxW : widest;
    const float areaH = boxH > 0 ? boxH : height;
    const int hAlign = static_cast<int>(options.hAlign), vAlign = static_cast<int>(options.vAlign);
    const float top = std::round(Align(vAlign, areaH, height));
    result.size = {widest, height};
    // Offsets go negative when the text overflows: 140 wide in a box of 100 starts at -20 when
    // centred, spilling equally on both sides.
    result.bounds = {Align(hAlign, areaW, widest), top, widest, height};

    // The part of a run that lies on the current line, from lo up to but not including hi. A run
    // that wraps gives a piece to each of its lines.
    struct Piece {
        int run, lo, hi, level;
    };
    std::vector<Piece> pieces;
    result.lines.reserve(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineRange& range = lines[li];
        const Paragraph& p = paragraphs[range.paragraph];
        TextLine line;
        // Whole pixels keep bitmap rows aligned with the box's pixel rows. Rounding the product,
        // not the advance, stops errors from adding up: an advance of 18.4 gives steps to 18, 37
        // and 55.
        line.baseline = std::round(top + ascent + static_cast<float>(li) * lineAdvance);
        line.top = line.baseline - ascent;
        line.width = range.width;
        line.x = Align(hAlign, areaW, range.width);

        // Whitespace at the end of a line takes the paragraph's level (bidi rule L1).
        int trailing = range.end;
        while (trailing > range.start &&
               FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(p.types[static_cast<size_t>(trailing - 1)]))
            --trailing;
        pieces.clear();
        for (int i = range.start; i < range.end; ++i) {
            const int level = i >= trailing ? p.baseLevel : p.levels[static_cast<size_t>(i)];
            const int run = p.runOf[static_cast<size_t>(i)];
            // The level is compared as well because trailing whitespace can differ from the rest
            // of its own run.
            if (pieces.empty() || pieces.back().run != run || pieces.back().level != level) {
                pieces.push_back({run, i, i + 1, level});
            } else {
                pieces.back().hi = i + 1;
            }
        }
        // Bidi rule L2: from the highest level down to the lowest odd one, reverse each stretch at or above
        // it.
        int highest = 0, lowestOdd = 255;
        for (const Piece& pc : pieces) {
            highest = std::max(highest, pc.level);
            if (pc.level & 1) lowestOdd = std::min(lowestOdd, pc.level);
        }
        // Pieces A B C at levels 1 2 1: level 2 reverses B alone, then level 1 reverses all three
        // into C B A. Without an odd level lowestOdd stays 255 and nothing moves.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (size_t a = 0; a < pieces.size();) {
                if (pieces[a].level < level) {
                    ++a;
                    continue;
                }
                size_t b = a;
                while (b < pieces.size() && pieces[b].level >= level) ++b;
                // Only the order of pieces changes; the glyphs inside a run already come from
                // HarfBuzz in visual order.
                std::reverse(pieces.begin() + static_cast<ptrdiff_t>(a),
                             pieces.begin() + static_cast<ptrdiff_t>(b));
                a = b;
            }
        }

        float pen = 0;
        for (const Piece& pc : pieces) {
            const Run& run = p.runs[static_cast<size_t>(pc.run)];
            const Font& font = *drawFonts[Index(run.weight)];
            for (const Glyph& g : run.glyphs) {
                // The run's glyph list covers every line it spans, so those outside this piece are
                // skipped without moving the pen.
                if (g.cluster < pc.lo || g.cluster >= pc.hi) continue;
                const AtlasGlyph* ag = atlas.Find(font, g.id);
                // A blank glyph makes no quad, but its advance below still moves the pen.
                if (ag && !ag->Empty()) {
                    GlyphQuad q;
                    q.page = ag->page;
                    q.src = ag->rect;
                    // Offsets and `top` point up while y grows down, so both are subtracted:
                    // baseline 20 and top 12 put the quad at 8. The bitmap is already at the final
                    // size, so its own measures are not scaled.
                    q.dst = {line.x + pen + g.xOffset * scale + static_cast<float>(ag->left),
                             line.baseline - g.yOffset * scale - static_cast<float>(ag->top),
                             static_cast<float>(ag->rect.w), static_cast<float>(ag->rect.h)};
                    // A ligature has one cluster, so it is drawn wholly in its first letter's
                    // colour.
                    q.color = p.colors[static_cast<size_t>(g.cluster)];
                    q.glyphId = g.id;
                    q.sourceOffset = p.offsets[static_cast<size_t>(g.cluster)];
                    line.glyphs.push_back(q);
                }
                pen += g.advance * scale;
            }
        }
        result.lines.push_back(std::move(line));
    }
    return result;
}

}  // namespace engine
