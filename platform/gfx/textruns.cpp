/*
 * Turns a line of characters into placed glyphs: FaceSlots picks each character's face, Scripts
 * gives each its script, and LayOutGlyphs cuts the line wherever the bidirectional level, face or
 * script changes. Each run is then shaped, or given one fixed cell per character, and glyphs of
 * control characters are dropped. The runs are laid left to right in visual order under one
 * running pen. Advances keeps each character's share of the width in logical order; PlaceGlyphs
 * later sets given steps against it and moves each glyph while keeping its offset within its
 * cluster and run. Without a fallback, every slot is 0 and every script common, so only the
 * reading order shapes the result.
 */
#include "platform/gfx/textruns.h"

#include "platform/gfx/fontfallback.h"
#include "platform/gfx/textbidi.h"
#include "platform/gfx/textshaping.h"

#include <algorithm>

std::vector<int> FaceSlots(const std::u32string& Codes, TFontFallback& Fallback)
{
    std::vector<int> Slots(Codes.size(), 0);
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        const char32_t C = Codes[I];
        // An emoji sequence that some colour face has gets that slot for all its characters, and
        // the loop resumes at End; without such a face, its first character falls through to the
        // per-character rules below.
        if (const std::size_t End = EmojiSequenceEnd(Codes, I); End > I) {
            const int Slot = Fallback.ColourSlotFor(Codes.substr(I, End - I));
            if (Slot >= 0) {
                std::fill(Slots.begin() + static_cast<std::ptrdiff_t>(I),
                          Slots.begin() + static_cast<std::ptrdiff_t>(End), Slot);
                I = End - 1;
                continue;
            }
        }
        // A control, or a mark that the previous character's face also has, copies the slot before
        // it. A control at index 0 keeps slot 0, and a mark the face lacks is looked up on its
        // own.
        if (I > 0 && (IsControlCode(C) || (IsCombiningMark(C) && Fallback.Has(Slots[I - 1], C))))
            Slots[I] = Slots[I - 1];
        else if (!IsControlCode(C))
            Slots[I] = Fallback.SlotFor(C);
    }
    return Slots;
}

namespace {

// The script of the nearest character of Codes that has one, looking back or forwards.
TScript NearestScript(const std::u32string& Codes, bool Back)
{
    for (std::size_t K = 0; K < Codes.size(); ++K) {
        const TScript S = ScriptOf(Codes[Back ? Codes.size() - 1 - K : K]);
        if (S != ScriptCommon)
            return S;
    }
    return ScriptCommon;
}

// Each character's script, common ones (blanks, digits, punctuation, marks) taking the
// script before them, or after them at the start; a piece of common characters alone takes
// its context's.
std::vector<TScript> Scripts(const std::u32string& Codes, const TShapingContext* Context)
{
    // Forward pass: each character takes the last non-common script seen so far, so a blank or
    // comma between two Greek letters reads Greek.
    std::vector<TScript> Result(Codes.size(), ScriptCommon);
    TScript Last = ScriptCommon;
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        const TScript S = ScriptOf(Codes[I]);
        if (S != ScriptCommon)
            Last = S;
        Result[I] = Last;
    }
    const auto First =
        std::find_if(Result.begin(), Result.end(), [](TScript S) { return S != ScriptCommon; });
    // Leading common characters have nothing before them, so they take the first real script. A
    // piece made only of common characters keeps ScriptCommon unless the context gives a script,
    // the text before it being tried first.
    if (First != Result.end())
        std::fill(Result.begin(), First, *First);
    else if (Context) {
        TScript Around = NearestScript(Context->Before, true);
        if (Around == ScriptCommon)
            Around = NearestScript(Context->After, false);
        std::fill(Result.begin(), Result.end(), Around);
    }
    return Result;
}

} // namespace

TGlyphLayout LayOutGlyphs(const std::u32string& Codes, TFontFallback* Fallback, int CellWidth,
                          const TShapingContext* Context, bool RightToLeft)
{
    TGlyphLayout Layout;
    const std::size_t N = Codes.size();
    Layout.Advances.assign(N, 0);
    if (N == 0)
        return Layout;
    // Levels are worked out only when the paragraph is right to left or some character may
    // reorder; otherwise every level is 0, and runs split by face and script alone.
    const bool Bidi = RightToLeft || std::any_of(Codes.begin(), Codes.end(), MayReorder);
    const std::vector<std::uint8_t> Levels =
        Bidi ? BidiLevels(Codes, RightToLeft) : std::vector<std::uint8_t>(N, 0);
    const std::vector<int> Slots = Fallback ? FaceSlots(Codes, *Fallback) : std::vector<int>(N, 0);
    const std::vector<TScript> Script =
        Fallback ? Scripts(Codes, Context) : std::vector<TScript>(N, ScriptCommon);
    // The piece within its line, for shaping: glyph clusters count from the line's start.
    std::u32string Line;
    std::size_t Offset = 0;
    if (Fallback && Context && !Context->Empty()) {
        Line = Context->Before + Codes + Context->After;
        Offset = Context->Before.size();
    }
    const std::u32string& Text = Line.empty() ? Codes : Line;

    // The runs in logical order, with their levels.
    std::vector<std::uint8_t> RunLevels;
    // Runs are maximal spans of equal level, slot and script. For example, levels 0,0,1,1 with one
    // face and one script give runs [0,2) and [2,4), the second right to left because its level is
    // odd.
    for (std::size_t I = 0; I < N;) {
        std::size_t End = I + 1;
        while (End < N && Levels[End] == Levels[I] && Slots[End] == Slots[I] &&
               Script[End] == Script[I])
            ++End;
        Layout.Runs.push_back({I, End, Levels[I] % 2 == 1, Levels[I]});
        RunLevels.push_back(Levels[I]);
        I = End;
    }

    // Each run's glyphs in visual order, with the pen steps as shaped.
    std::vector<std::vector<TShapedGlyph>> Shaped(Layout.Runs.size());
    for (std::size_t R = 0; R < Layout.Runs.size(); ++R) {
        const TGlyphRun& Run = Layout.Runs[R];
        std::vector<TShapedGlyph>& Glyphs = Shaped[R];
        if (Fallback) {
            Glyphs = ShapeRun(*Fallback->Face(Slots[Run.First]), Text, Offset + Run.First,
                              Run.End - Run.First, Run.RightToLeft, Script[Run.First]);
            // ShapeRun gives clusters as indices into Line; subtracting Offset brings them back to
            // indices into Codes.
            for (TShapedGlyph& G : Glyphs)
                G.Cluster -= Offset;
        } else {
            // Without a face, each character is one glyph whose index is its code and whose
            // advance is CellWidth. Reversing a right-to-left run puts it in visual order, as
            // shaping would.
            for (std::size_t I = Run.First; I < Run.End; ++I)
                Glyphs.push_back({static_cast<unsigned>(Codes[I]), I, CellWidth, 0, 0});
            if (Run.RightToLeft)
                std::reverse(Glyphs.begin(), Glyphs.end());
        }
        // Glyphs of control characters, and any whose cluster lies past the piece, are dropped, so
        // controls take no width and draw nothing.
        Glyphs.erase(std::remove_if(Glyphs.begin(), Glyphs.end(),
                                    [&](const TShapedGlyph& G) {
                                        return G.Cluster >= N || IsControlCode(Codes[G.Cluster]);
                                    }),
                     Glyphs.end());
        // A cluster's whole advance lands on its first character while the cluster's other
        // characters keep 0, so summing Advances over a range still gives that range's width.
        for (const TShapedGlyph& G : Glyphs)
            Layout.Advances[G.Cluster] += G.Advance;
    }

    // Runs are visited in visual order, so P.Run below indexes the visual list that replaces
    // Layout.Runs at the end.
    const std::vector<std::size_t> Order = VisualOrder(RunLevels);
    std::vector<TGlyphRun> Visual;
    int Pen = 0;
    for (std::size_t R : Order) {
        const TGlyphRun& Run = Layout.Runs[R];
        // Where each cluster ends: the next cluster's first character, or the run's end.
        std::vector<std::size_t> Starts;
        for (const TShapedGlyph& G : Shaped[R])
            Starts.push_back(G.Cluster);
        std::sort(Starts.begin(), Starts.end());
        for (const TShapedGlyph& G : Shaped[R]) {
            // Example: a run [0,3) whose glyphs have clusters 0, 0 and 2 sorts Starts to 0,0,2.
            // upper_bound skips equal starts, so both cluster-0 glyphs end at 2, and the cluster-2
            // glyph ends at the run's end, 3.
            const auto Next = std::upper_bound(Starts.begin(), Starts.end(), G.Cluster);
            TGlyphPlace P;
            P.Slot = Slots[Run.First];
            P.Glyph = G.Glyph;
            // X adds the shaped offset to the pen before the glyph; the pen itself moves only by
            // advances.
            P.X = Pen + G.XOffset;
            P.Y = G.YOffset;
            P.Advance = G.Advance;
            P.Char = G.Cluster;
            P.CharEnd = Next == Starts.end() ? Run.End : *Next;
            P.Run = Visual.size();
            Layout.Glyphs.push_back(P);
            Pen += G.Advance;
        }
        Visual.push_back(Run);
    }
    Layout.Runs = std::move(Visual);
    return Layout;
}

std::vector<int> PlaceGlyphs(const TGlyphLayout& Layout, const std::vector<int>& Steps)
{
    std::vector<int> X;
    X.reserve(Layout.Glyphs.size());
    // Steps as the glyphs were shaped leave them where they are.
    if (Steps.size() != Layout.Advances.size() || Steps == Layout.Advances) {
        for (const TGlyphPlace& G : Layout.Glyphs)
            X.push_back(G.X);
        return X;
    }
    const std::vector<int>& Given = Steps;
    // Own and New are prefix sums over characters in logical order: Own[I] is the width of
    // characters [0, I) as shaped, and New[I] is the same width with the given steps.
    std::vector<long long> Own(Layout.Advances.size() + 1, 0), New(Own.size(), 0);
    for (std::size_t I = 0; I < Layout.Advances.size(); ++I) {
        Own[I + 1] = Own[I] + Layout.Advances[I];
        New[I + 1] = New[I] + Given[I];
    }
    std::vector<long long> OwnLeft(Layout.Runs.size(), 0), NewLeft(Layout.Runs.size(), 0);
    // Runs are in visual order, so a run's left edge is the summed width of the runs drawn before
    // it, each measured over its own logical characters.
    for (std::size_t R = 1; R < Layout.Runs.size(); ++R) {
        const TGlyphRun& Before = Layout.Runs[R - 1];
        OwnLeft[R] = OwnLeft[R - 1] + Own[Before.End] - Own[Before.First];
        NewLeft[R] = NewLeft[R - 1] + New[Before.End] - New[Before.First];
    }
    // A cluster's left edge in its run: after the characters before it, or, right to left,
    // after those that follow it.
    auto ClusterLeft = [&](const std::vector<long long>& Sum, long long RunLeft,
                           const TGlyphRun& Run, const TGlyphPlace& G) {
        // Right to left, a cluster lies left of the characters logically after it. In a run [0,3)
        // with advances of 10 each, cluster [0,1) starts at RunLeft + 20.
        return Run.RightToLeft ? RunLeft + Sum[Run.End] - Sum[G.CharEnd]
                               : RunLeft + Sum[G.Char] - Sum[Run.First];
    };
    // Each glyph keeps its distance from its cluster's left edge. Example: a left-to-right run has
    // Advances 10,10,10 and Steps 12,12,12; the glyph of character 2 at X 20 has cluster left 20,
    // so Within is 0 and it moves to 24.
    for (const TGlyphPlace& G : Layout.Glyphs) {
        const TGlyphRun& Run = Layout.Runs[G.Run];
        const long long Within = G.X - ClusterLeft(Own, OwnLeft[G.Run], Run, G);
        X.push_back(static_cast<int>(ClusterLeft(New, NewLeft[G.Run], Run, G) + Within));
    }
    return X;
}
