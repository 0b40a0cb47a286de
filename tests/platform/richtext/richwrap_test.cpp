// The rich edit's lines break where the Unicode line-breaking rules let them: Thai and Khmer
// between their words ("ระหว่าง" and "ประโยค" whole), Chinese not before closing punctuation,
// a URL after its slashes, English at blanks; only a word wider than the line is cut inside.
#include "platform/gfx/linebreaks.h"
#include "platform/richtext/richlayout.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/linebreaktexts.h"

#include <gtest/gtest.h>

using namespace RichTest;

namespace {

class RichWrapTest : public DeterministicTest {};

} // namespace

TEST_F(RichWrapTest, EveryScriptWrapsAtPermittedPlaces)
{
    TTestCanvas Canvas;
    const int Cell = Advance();
    for (const TBreakSample& Sample : BreakSamples) {
        const std::string Text = BreakSampleText(Sample);
        const std::set<std::size_t> Permitted = PermittedStarts(Sample);
        const TLineBreaks Breaks(Text);
        const TRichDocument D = Doc({Text});
        TRichLayout Layout(D);
        Layout.SetCanvas(&Canvas.Canvas);
        for (int Cells : BreakSampleCells) {
            Layout.SetWidth(Cells * Cell);
            std::size_t Previous = 0;
            for (int I = 0; I < Layout.LineCount(); ++I) {
                const TRichLine& Line = Layout.Line(I);
                const auto Start = static_cast<std::size_t>(Line.Offset);
                const auto End = Start + static_cast<std::size_t>(Line.Length);
                EXPECT_TRUE(StartsRightly(Permitted, Breaks.Positions(), Previous, Start))
                    << Sample.Name << " at " << Cells << " cells: a line starts with \""
                    << Text.substr(Start, End - Start) << "\"";
                Previous = Start;
                bool Breakable = false;
                for (std::size_t B : Breaks.Positions())
                    Breakable = Breakable || (B > Start && B < End);
                // Only a word alone may pass the edge; the blanks at a break hang.
                if (Breakable) {
                    std::size_t Content = End;
                    while (Content > Start && Text[Content - 1] == ' ')
                        --Content;
                    EXPECT_LE(Line.X[Content - Start], Cells * Cell)
                        << Sample.Name << " at " << Cells << " cells: \""
                        << Text.substr(Start, End - Start) << "\"";
                }
            }
            if (Cells <= 5) {
                EXPECT_GT(Layout.LineCount(), 2) << Sample.Name << " at " << Cells << " cells";
            }
        }
    }
}
