// The memo's word wrap breaks where the Unicode line-breaking rules let it: Thai and Khmer
// between their words, Chinese not before closing punctuation, a URL after its slashes,
// English at blanks; only a word wider than the line is cut inside.
#include "platform/gfx/linebreaks.h"
#include "platform/stdctrls/edittext.h"
#include "tests/support/linebreaktexts.h"

#include <gtest/gtest.h>

TEST(EditTextWrap, EveryScriptWrapsAtPermittedPlaces)
{
    // Every character 10 wide.
    const auto Width = [](const std::string&, std::size_t, std::size_t, int) { return 10; };
    for (const TBreakSample& Sample : BreakSamples) {
        const std::string Text = BreakSampleText(Sample);
        const std::set<std::size_t> Permitted = PermittedStarts(Sample);
        const TLineBreaks Breaks(Text);
        for (int Cells : BreakSampleCells) {
            const std::vector<EditText::TLine> Lines =
                EditText::Layout(Text, true, Cells * 10, Width);
            std::size_t Previous = 0;
            for (const EditText::TLine& Line : Lines) {
                EXPECT_TRUE(StartsRightly(Permitted, Breaks.Positions(), Previous, Line.Start))
                    << Sample.Name << " at " << Cells << " cells: a line starts with \""
                    << Text.substr(Line.Start, Line.End - Line.Start) << "\"";
                Previous = Line.Start;
                // Only a word alone may be cut within (at least a character a line).
                bool Breakable = false;
                for (std::size_t B : Breaks.Positions())
                    Breakable = Breakable || (B > Line.Start && B < Line.End);
                if (!Breakable)
                    continue;
                std::size_t Shown = 0;
                for (std::size_t I = Line.Start; I < Line.End; I += EditText::CharLength(Text, I))
                    Shown += Text[I] == ' ' ? 0 : 1;
                EXPECT_LE(static_cast<int>(Shown), Cells)
                    << Sample.Name << " at " << Cells << " cells: \""
                    << Text.substr(Line.Start, Line.End - Line.Start) << "\"";
            }
            if (Cells <= 5) {
                EXPECT_GT(Lines.size(), 2u) << Sample.Name << " at " << Cells << " cells";
            }
        }
    }
}
