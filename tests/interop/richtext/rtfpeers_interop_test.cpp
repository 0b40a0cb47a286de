// The RTF reader and writer against abiword, pandoc and unrtf: what each peer keeps of the
// fixtures is what we read of them, and what each keeps of our RTF of them is the same again.
#include "platform/gfx/fontengine.h"
#include "platform/richtext/richlists.h"
#include "tests/interop/richtext/rtfpeers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <regex>

namespace {

using RtfPeers::FixtureNames;
using RtfPeers::ReadFile;
using RtfPeers::ReadOurs;

// PeerFolder below looks up a shared folder under the same name, "rtfpeers", that this line gives
// with StartPeerReadings.
TARNWICK_SHARED_SERVER(rtfpeers, RtfPeers::StartPeerReadings);

// The peers' folder: the CTest fixture's, or one made here for a run by hand.
const std::string& PeerFolder()
{
    // Holds a server made by this process for as long as the process runs: TPeerReadings removes
    // its folder when destroyed, so a temporary here would leave Folder naming a folder that is
    // gone.
    static std::unique_ptr<TestSupport::TSharedServer> Private;
    // Worked out once, on first call: the shared server's description when one is running, and
    // otherwise a folder of our own, whose conversions run here before the first test reads it.
    static std::string Folder = [] {
        std::string Shared = TestSupport::SharedServerDescription("rtfpeers");
        // An empty description means no shared server was found, as when the test binary is run by
        // hand outside CTest.
        if (!Shared.empty())
            return Shared;
        Private = RtfPeers::StartPeerReadings();
        return Private->Description();
    }();
    return Folder;
}

// ---- The formats as both sides are compared in ------------------------------------------------

// A document as the formats it shows: each paragraph's format by its text, and the text as
// segments of one character format, whitespace (tabs, breaks, paragraph ends) as single spaces
// of no format. Text a peer cannot keep is left out on both sides: symbol fonts (which we read
// through their table) and the results of fields other than hyperlinks.
struct TShown {
    // Paragraph format strings keyed by the paragraph's trimmed text, with a list item's number
    // and tab in front. Two paragraphs with the same text share one entry, and the later one wins.
    std::map<std::string, std::string> Paragraphs;
    // Pairs of format and text in document order; a whitespace run is one pair of empty format and
    // a single space.
    std::vector<std::pair<std::string, std::string>> Segments;

    // Adjacent characters of one non-empty format grow the same segment, while whitespace
    // collapses into the empty-format segment before it. Add("a  b", "F") gives ("F","a"), ("", "
    // "), ("F","b"), because the second space finds an empty-format segment last and is skipped.
    void Add(const std::string& Text, const std::string& Format)
    {
        for (char C : Text) {
            const bool Space = C == ' ' || C == '\t' || C == '\v' || C == '\n' || C == '\r';
            if (Space) {
                if (!Segments.empty() && Segments.back().first.empty())
                    continue;
                Segments.emplace_back("", " ");
            } else if (!Segments.empty() && Segments.back().first == Format && !Format.empty()) {
                Segments.back().second += C;
            } else {
                Segments.emplace_back(Format, std::string(1, C));
            }
        }
    }
    // Each formatted segment is tagged with its format, so a change of format, or a space between
    // two parts of the same format, shows in the string. The segments above give "<F>a <F>b".
    // Trailing spaces are dropped, and at most one leading space, which is all Add can leave.
    std::string Text() const
    {
        std::string S;
        for (const auto& [Format, Part] : Segments)
            S += Format.empty() ? Part : "<" + Format + ">" + Part;
        while (!S.empty() && S.back() == ' ')
            S.pop_back();
        return S.substr(S.empty() || S[0] != ' ' ? 0 : 1);
    }
};

// Strips spaces, tabs and vertical tabs at both ends, but not newlines; all blank gives "".
std::string Trim(const std::string& S)
{
    const auto A = S.find_first_not_of(" \t\v");
    if (A == std::string::npos)
        return "";
    return S.substr(A, S.find_last_not_of(" \t\v") - A + 1);
}

// Inches to whole twips, rounded: 0.5 gives "720" and 1.25 gives "1800".
std::string Twips(double Inches)
{
    return std::to_string(static_cast<int>(std::lround(Inches * 1440)));
}

// Always two decimals, so "1.0" from abiword and rlsSingle from us both become "1.00", and 240
// twentieths becomes "12.00".
std::string Decimal(double V)
{
    char S[32];
    std::snprintf(S, sizeof S, "%.2f", V);
    return S;
}

// Writes the low byte first, then the middle byte, then the high byte, as six lowercase hex
// digits: 0x0000FF gives "ff0000".
std::string Rgb(TColor C)
{
    char S[16];
    std::snprintf(S, sizeof S, "%02x%02x%02x", C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
    return S;
}

// One string per character format, so a single comparison covers face, size in twentieths of a
// point, the four flags and colours, e.g. "Arial 240 b u c=ff0000".
std::string CharShown(bool Bold, bool Italic, bool Under, bool Strike, const std::string& Face,
                      int Twentieths, const std::string& Color, const std::string& Back)
{
    std::string S = Face + " " + std::to_string(Twentieths);
    S += Bold ? " b" : "";
    S += Italic ? " i" : "";
    S += Under ? " u" : "";
    S += Strike ? " s" : "";
    // Black and none read alike: abiword gives black for the automatic colours.
    if (!Color.empty() && Color != "000000")
        S += " c=" + Color;
    // "transparent" and "000000" are both dropped, so no background and abiword's default compare
    // equal.
    if (!Back.empty() && Back != "000000" && Back != "transparent")
        S += " bg=" + Back;
    return S;
}

// Indents and spacing in twips; a hanging indent shows as a positive left and a negative indent,
// e.g. "left left=720 indent=-360 right=0 before=0 after=120 line=1.00".
std::string ParaShown(const std::string& Align, int Left, int Indent, int Right, int Before,
                      int After, const std::string& Line, bool Bullet)
{
    return Align + " left=" + std::to_string(Left) + " indent=" + std::to_string(Indent) +
           " right=" + std::to_string(Right) + " before=" + std::to_string(Before) +
           " after=" + std::to_string(After) + " line=" + Line + (Bullet ? " bullet" : "");
}

// Leaves out runs in the symbol charset and runs inside any field whose instruction does not begin
// with HYPERLINK; rfind from position 0 is a prefix test.
bool KeptByPeers(const TRichCharFormat& F)
{
    return F.Charset != SYMBOL_CHARSET &&
           (F.Field.empty() || F.Field.str().rfind("HYPERLINK", 0) == 0);
}

TShown OursShown(const TRichDocument& Doc)
{
    TShown Shown;
    // F.Alignment indexes this table directly, so its values map to these names in this order.
    static const char* const Aligns[] = {"left", "right", "center", "justify"};
    // A list item shows its number before its text.
    const std::vector<std::string> Numbers = ListNumbers(Doc);
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichParagraph& P = Doc.Paragraph(I);
        const std::string& Number = Numbers[static_cast<std::size_t>(I)];
        const TRichParaFormat& F = P.Format;
        std::string Line;
        // LineSpacing is read in twentieths of a point for the point rules: rlsAtLeast with 360
        // gives "18.00pt+", and rlsExactly with 240 gives "12.00pt". rlsMultiple divides by 20 as
        // well, so 30 gives "1.50".
        switch (F.LineSpacingRule) {
        case rlsSingle:
            Line = Decimal(1);
            break;
        case rlsOneAndHalf:
            Line = Decimal(1.5);
            break;
        case rlsDouble:
            Line = Decimal(2);
            break;
        case rlsAtLeast:
            Line = Decimal(F.LineSpacing / 20.0) + "pt+";
            break;
        case rlsExactly:
            Line = Decimal(F.LineSpacing / 20.0) + "pt";
            break;
        case rlsMultiple:
            Line = Decimal(F.LineSpacing / 20.0);
            break;
        }
        // The key carries the number and a tab, as AbwShown builds Label plus tab, so numbered
        // items find their abiword match. StartIndent 360 with Offset 360 shows as left=720
        // indent=-360.
        Shown.Paragraphs[Trim(Number.empty() ? P.Text() : Number + "\t" + P.Text())] =
            ParaShown(Aligns[F.Alignment], F.StartIndent + F.Offset, -F.Offset, F.RightIndent,
                      F.SpaceBefore, F.SpaceAfter, Line, F.Bullet);
        // An automatic colour gives an empty string, which CharShown leaves out, as it does black.
        const auto Format = [](const TRichCharFormat& C) {
            return CharShown(C.Has(reBold), C.Has(reItalic), C.Has(reUnderline), C.Has(reStrikeOut),
                             C.FaceName, C.Height, C.AutoColor ? "" : Rgb(C.Color),
                             C.AutoBackColor ? "" : Rgb(C.BackColor));
        };
        // The number is shown in the first run's format, as abiword's label takes the font of the
        // paragraph's first span.
        if (!Number.empty() && !P.Runs.empty())
            Shown.Add(Number + "\t", Format(P.Runs.front().Format));
        for (const TRichRun& R : P.Runs)
            if (KeptByPeers(R.Format))
                Shown.Add(R.Text, Format(R.Format));
        // The paragraph end becomes one space, which merges with any trailing whitespace in the
        // text.
        Shown.Add(" ", "");
    }
    return Shown;
}

// ---- abiword's .abw --------------------------------------------------------------------------

std::map<std::string, std::string> Props(const std::string& Text)
{
    // Parses "key: value; key: value" into a map with both sides trimmed. Items with no colon,
    // such as the empty one after a trailing ';', are skipped, and for a repeated key the last
    // value wins. "font-weight:bold; color:ff0000" gives two entries.
    std::map<std::string, std::string> Map;
    std::size_t At = 0;
    while (At < Text.size()) {
        std::size_t End = Text.find(';', At);
        if (End == std::string::npos)
            End = Text.size();
        const std::string Item = Text.substr(At, End - At);
        const std::size_t Colon = Item.find(':');
        if (Colon != std::string::npos)
            Map[Trim(Item.substr(0, Colon))] = Trim(Item.substr(Colon + 1));
        At = End + 1;
    }
    return Map;
}

std::string Attribute(const std::string& Tag, const std::string& Name)
{
    // The leading space keeps a name from matching the end of a longer attribute name, so "id"
    // cannot match inside listid="...". Only the first occurrence is read, and a missing attribute
    // gives "".
    const std::string Key = " " + Name + "=\"";
    const std::size_t At = Tag.find(Key);
    if (At == std::string::npos)
        return "";
    const std::size_t From = At + Key.size();
    return Tag.substr(From, Tag.find('"', From) - From);
}

std::string XmlText(const std::string& S)
{
    // One pass from left to right, so "&amp;lt;" becomes "&lt;" and is not decoded a second time;
    // numeric references pass through unchanged.
    static const std::pair<const char*, const char*> Entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    std::string Out;
    for (std::size_t I = 0; I < S.size();) {
        bool Done = false;
        for (const auto& [Entity, Char] : Entities)
            if (S.compare(I, std::strlen(Entity), Entity) == 0) {
                Out += Char;
                I += std::strlen(Entity);
                Done = true;
                break;
            }
        if (!Done)
            Out += S[I++];
    }
    return Out;
}

double Inches(const std::map<std::string, std::string>& P, const char* Key)
{
    auto It = P.find(Key);
    // atof stops at the unit, so "0.5in" reads as 0.5; a missing key gives 0.
    return It == P.end() ? 0.0 : std::atof(It->second.c_str());
}

TShown AbwShown(const std::string& Abw)
{
    TShown Shown;
    // The numbers abiword shows before numbered items: each list counts from its start value,
    // the label written through its delimiter ("%L.").
    std::map<std::string, int> ListCounters;
    // The body's sections only: headers and footers are sections with a type.
    std::size_t At = 0;
    for (;;) {
        // Each iteration takes one section, from its opening tag up to the next "</section>".
        const std::size_t Section = Abw.find("<section", At);
        if (Section == std::string::npos)
            break;
        const std::size_t SectionEnd = Abw.find("</section>", Section);
        const std::string Tag = Abw.substr(Section, Abw.find('>', Section) - Section);
        // At moves past the section before the type check, so a skipped header or footer section
        // is not found again.
        At = SectionEnd;
        if (!Attribute(Tag, "type").empty())
            continue;
        const std::string Body = Abw.substr(Section, SectionEnd - Section);
        std::size_t P = 0;
        // "<p" also matches longer tags such as "<pbr/>", so only "<p " and "<p>" open a
        // paragraph; for anything else the search moves on by one character.
        while ((P = Body.find("<p", P)) != std::string::npos) {
            if (Body.compare(P, 3, "<p ") != 0 && Body.compare(P, 3, "<p>") != 0) {
                ++P;
                continue;
            }
            const std::size_t TagEnd = Body.find('>', P);
            const std::string PTag = Body.substr(P, TagEnd - P);
            const std::size_t PEnd = Body.find("</p>", TagEnd);
            const std::string Content = Body.substr(TagEnd + 1, PEnd - TagEnd - 1);
            // The next search starts at this paragraph's "</p>", so its content is not scanned
            // again.
            P = PEnd;
            const auto PP = Props(Attribute(PTag, "props"));
            std::string Text;
            auto ParaProp = [&](const char* Key) {
                auto It = PP.find(Key);
                return It == PP.end() ? std::string() : It->second;
            };
            // Only numbered lists get a label here; bullet lists show as the bullet flag in the
            // paragraph format instead.
            if (Content.find("<field type=\"list_label\"") != std::string::npos &&
                ParaProp("list-style") == "Numbered List") {
                // Counters are kept per listid across sections and start at start-value minus one,
                // so the first ++ gives the start value: with start-value 1 and delimiter "%L."
                // the items read "1.", "2.", "3.".
                const std::string List = Attribute(PTag, "listid");
                auto Counter = ListCounters.find(List);
                if (Counter == ListCounters.end())
                    Counter =
                        ListCounters.emplace(List, std::atoi(ParaProp("start-value").c_str()) - 1)
                            .first;
                std::string Label = ParaProp("list-delim");
                const std::size_t Mark = Label.find("%L");
                if (Mark != std::string::npos)
                    Label.replace(Mark, 2, std::to_string(++Counter->second));
                // The label takes the font, size and colours of the paragraph's first span; 10 is
                // the length of `<c props="`.
                const std::size_t First = Content.find("<c props=\"");
                const auto FP = Props(
                    First == std::string::npos
                        ? std::string()
                        : Content.substr(First + 10, Content.find('"', First + 10) - First - 10));
                auto Get = [&](const char* Key) {
                    auto It = FP.find(Key);
                    return It == FP.end() ? std::string() : It->second;
                };
                Shown.Add(Label, CharShown(false, false, false, false, Get("font-family"),
                                           static_cast<int>(std::lround(
                                               std::atof(Get("font-size").c_str()) * 20)),
                                           Get("color"), Get("bgcolor")));
                // This space stands for the tab after our number, which Add also turns into one
                // space.
                Shown.Add(" ", "");
                Text += Label + "\t";
            }
            // Each `<c props="...">` span becomes one segment; text outside spans is not read.
            for (std::size_t C = 0; (C = Content.find("<c props=\"", C)) != std::string::npos;) {
                const std::size_t PropsEnd = Content.find('"', C + 10);
                const auto CP = Props(Content.substr(C + 10, PropsEnd - C - 10));
                const std::size_t TextStart = Content.find('>', PropsEnd) + 1;
                const std::size_t TextEnd = Content.find("</c>", TextStart);
                std::string Raw = Content.substr(TextStart, TextEnd - TextStart);
                C = TextEnd;
                std::string Plain;
                // Each nested tag becomes one space, matching the whitespace our side sees for
                // line and page breaks.
                for (std::size_t K = 0; K < Raw.size();) {
                    if (Raw[K] == '<') {
                        Plain += ' '; // <br/>, <pbr/>
                        K = Raw.find('>', K) + 1;
                    } else {
                        Plain += Raw[K++];
                    }
                }
                // Entities are decoded only after tags are stripped, so an escaped "&lt;" in the
                // text is never taken for a tag.
                Plain = XmlText(Plain);
                // Symbol text still joins the paragraph key before the skip below, as our key is
                // built from the whole paragraph text.
                Text += Plain;
                auto Get = [&](const char* Key) {
                    auto It = CP.find(Key);
                    return It == CP.end() ? std::string() : It->second;
                };
                // Matches KeptByPeers leaving out symbol-charset runs on our side.
                if (Get("font-family") == "Symbol")
                    continue;
                const std::string Decoration = Get("text-decoration");
                Shown.Add(
                    Plain,
                    CharShown(
                        Get("font-weight") == "bold", Get("font-style") == "italic",
                        Decoration.find("underline") != std::string::npos,
                        Decoration.find("line-through") != std::string::npos, Get("font-family"),
                        static_cast<int>(std::lround(std::atof(Get("font-size").c_str()) * 20)),
                        Get("color"), Get("bgcolor")));
            }
            // Paragraph end, as on our side.
            Shown.Add(" ", "");
            auto Get = [&](const char* Key) {
                auto It = PP.find(Key);
                return It == PP.end() ? std::string() : It->second;
            };
            // A missing line-height means single spacing. "1.5" gives "1.50", "12pt" gives
            // "12.00pt" and "12pt+" gives "12.00pt+", which matches our rlsAtLeast.
            std::string Line = Get("line-height");
            if (Line.empty())
                Line = "1.0";
            const bool Points = Line.find("pt") != std::string::npos;
            Line = Decimal(std::atof(Line.c_str())) +
                   (Points ? (Line.back() == '+' ? "pt+" : "pt") : "");
            const std::string Align = Get("text-align").empty() ? "left" : Get("text-align");
            // The margins are read as inches and turned into twips for ParaShown: "0.5in" becomes
            // 720.
            Shown.Paragraphs[Trim(XmlText(Text))] =
                ParaShown(Align, std::stoi(Twips(Inches(PP, "margin-left"))),
                          std::stoi(Twips(Inches(PP, "text-indent"))),
                          std::stoi(Twips(Inches(PP, "margin-right"))),
                          std::stoi(Twips(Inches(PP, "margin-top"))),
                          std::stoi(Twips(Inches(PP, "margin-bottom"))), Line,
                          Get("list-style") == "Bullet List");
        }
    }
    return Shown;
}

// Paragraph formats of the texts both sides hold.
void ExpectSameParagraphs(const TShown& Ours, const TShown& Peer, const std::string& What)
{
    // Only texts found on both sides are compared, and an empty text is skipped. At least three
    // matches are required, so a parse that matches nothing still fails.
    int Compared = 0;
    for (const auto& [Text, Format] : Ours.Paragraphs) {
        auto It = Peer.Paragraphs.find(Text);
        if (Text.empty() || It == Peer.Paragraphs.end())
            continue;
        ++Compared;
        EXPECT_EQ(Format, It->second) << What << ": " << Text;
    }
    EXPECT_GE(Compared, 3) << What;
}

// The .abw files are made from the fixtures in the peer folder by one abiword run.
TEST(RtfPeersTest, AbiwordReadsTheFixturesAsWeDo)
{
    for (const std::string& Name : FixtureNames) {
        const TShown Ours = OursShown(ReadOurs(PeerFolder() + "/" + Name + ".rtf"));
        const TShown Peer = AbwShown(ReadFile(PeerFolder() + "/" + Name + ".abw"));
        EXPECT_EQ(Ours.Text(), Peer.Text()) << Name;
        ExpectSameParagraphs(Ours, Peer, Name);
    }
}

// Our side still reads the fixture, not our RTF, so what abiword reads of our output must equal
// what we read of the source.
TEST(RtfPeersTest, AbiwordReadsOurRtfAsWeReadTheFixtures)
{
    for (const std::string& Name : FixtureNames) {
        const TShown Ours = OursShown(ReadOurs(PeerFolder() + "/" + Name + ".rtf"));
        const TShown Peer = AbwShown(ReadFile(PeerFolder() + "/" + Name + ".ours.abw"));
        EXPECT_EQ(Ours.Text(), Peer.Text()) << Name;
        ExpectSameParagraphs(Ours, Peer, Name + ".ours");
    }
}

// ---- Words, for pandoc and unrtf --------------------------------------------------------------

// The words of plain ASCII in a text, cut at punctuation: the peers lose or mangle characters
// beyond ASCII (pandoc drops the byte after a \u fallback, unrtf writes Latin-1 or '?').
std::vector<std::string> Words(const std::string& Text)
{
    // Splits at whitespace, drops any whole word holding a byte at or above 0x80 or a '?', then
    // cuts the rest at each non-alphanumeric character. "don't café x?" gives "don" and "t": café
    // and "x?" are dropped whole.
    std::vector<std::string> Out;
    std::size_t I = 0;
    while (I < Text.size()) {
        while (I < Text.size() && std::isspace(static_cast<unsigned char>(Text[I])))
            ++I;
        std::size_t End = I;
        while (End < Text.size() && !std::isspace(static_cast<unsigned char>(Text[End])))
            ++End;
        const std::string Word = Text.substr(I, End - I);
        I = End;
        bool Plain = !Word.empty();
        for (unsigned char C : Word)
            Plain = Plain && C < 0x80 && C != '?';
        if (!Plain)
            continue;
        std::string Token;
        // The space appended to the word flushes the last token.
        for (char C : Word + " ") {
            if (std::isalnum(static_cast<unsigned char>(C)))
                Token += C;
            else if (!Token.empty()) {
                Out.push_back(Token);
                Token.clear();
            }
        }
    }
    return Out;
}

// Runs outside fields always count. With WithHyperlinks, runs kept by KeptByPeers are added as
// well, which among field runs means hyperlink results outside the symbol charset. Each paragraph
// ends with a newline, so its last word never joins the next paragraph's first.
std::vector<std::string> OurWords(const TRichDocument& Doc, bool WithHyperlinks)
{
    std::string Text;
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        for (const TRichRun& R : Doc.Paragraph(I).Runs)
            if (R.Format.Field.empty() || (WithHyperlinks && KeptByPeers(R.Format)))
                Text += R.Text;
        Text += "\n";
    }
    return Words(Text);
}

std::vector<std::string> PandocWords(const std::string& Json)
{
    // Matches `{"t":"Tag"`, optionally followed by a string "c" value; a "c" that is an array or
    // object leaves group 3 empty.
    static const std::regex Item(R"re(\{"t":"([A-Za-z]+)"(,"c":"((?:[^"\\]|\\.)*)")?)re");
    static const std::vector<std::string> Blocks = {
        "Para",  "Plain",     "Header", "CodeBlock", "BlockQuote", "BulletList", "OrderedList",
        "Table", "LineBlock", "Div",    "Space",     "SoftBreak",  "LineBreak"};
    // Starts at the block list, so strings in the document's metadata are not read as text.
    const std::size_t From = Json.find("\"blocks\":");
    std::string Text;
    for (auto It = std::sregex_iterator(Json.begin() + static_cast<std::ptrdiff_t>(From),
                                        Json.end(), Item);
         It != std::sregex_iterator(); ++It) {
        const std::string Tag = (*It)[1];
        // Code's "c" is an array, so its text is found after the `]],"` that closes the attribute
        // list.
        if (Tag == "Code") {
            // [attributes, "text"]
            const std::size_t Start =
                Json.find("]],\"", static_cast<std::size_t>(It->position()) + From);
            const std::size_t End = Json.find('"', Start + 4);
            Text += Json.substr(Start + 4, End - Start - 4);
        } else if (Tag == "Str") {
            std::string S = (*It)[3];
            std::string Out;
            for (std::size_t K = 0; K < S.size(); ++K)
                if (S[K] == '\\' && K + 1 < S.size()) {
                    ++K;
                    Out += S[K] == 'u' ? '\x80' : S[K];
                    if (S[K] == 'u')
                        K += 4;
                } else {
                    Out += S[K];
                }
            Text += Out;
        } else if (std::find(Blocks.begin(), Blocks.end(), Tag) != Blocks.end()) {
            // Blocks, spaces and breaks become separators, so Str values of adjacent blocks do not
            // run together.
            Text += ' ';
        }
    }
    return Words(Text);
}

std::vector<std::string> UnrtfWords(const std::string& Output)
{
    std::string Text;
    std::size_t At = Output.find("-----------------\n");
    // Text starts after the dashed marker line and its newline, or at the start when the marker is
    // absent.
    At = At == std::string::npos ? 0 : At + 18;
    while (At < Output.size()) {
        std::size_t End = Output.find('\n', At);
        if (End == std::string::npos)
            End = Output.size();
        const std::string Line = Output.substr(At, End - At);
        // Lines that begin with "###" are left out.
        if (Line.rfind("###", 0) != 0)
            Text += Line + "\n";
        At = End + 1;
    }
    return Words(Text);
}

// Greedy in-order search: each word of Part must come after the previous match in Whole. {a,c} is
// within {a,b,c}, but {c,a} is not, and an empty Part always passes.
bool InOrderWithin(const std::vector<std::string>& Part, const std::vector<std::string>& Whole)
{
    std::size_t W = 0;
    for (const std::string& P : Part) {
        while (W < Whole.size() && Whole[W] != P)
            ++W;
        if (W == Whole.size())
            return false;
        ++W;
    }
    return true;
}

// pandoc drops the character after a \u word's fallback (and with it the space that ends a word
// beyond ASCII) and keeps a hyperlink's result only when the result group is not marked
// ignorable: what it gives comes in our order, and it misses little more than the results.
TEST(RtfPeersTest, PandocGivesTheTextWeReadOfTheFixturesAndOfOurRtf)
{
    for (const std::string& Name : FixtureNames) {
        const TRichDocument Doc = ReadOurs(PeerFolder() + "/" + Name + ".rtf");
        const auto Ours = OurWords(Doc, true);
        const auto OursWithoutFields = OurWords(Doc, false);
        // More than ten words, so a nearly empty reading cannot pass the order check vacuously.
        EXPECT_GT(OursWithoutFields.size(), 10u) << Name;
        for (const std::string& Stem : {Name, Name + ".ours"}) {
            const auto Peer = PandocWords(ReadFile(PeerFolder() + "/" + Stem + ".json"));
            // pandoc may lose words but never reorder them, so its words must appear in order
            // within ours, hyperlink results included.
            EXPECT_TRUE(InOrderWithin(Peer, Ours))
                << Stem << ": " << ::testing::PrintToString(Peer) << "\n"
                << ::testing::PrintToString(Ours);
            // pandoc may miss at most two words of the text outside fields.
            EXPECT_GE(Peer.size() + 2, OursWithoutFields.size()) << Stem;
        }
    }
}

// Our words without the numbers list items take from their list's table: unrtf shows only the
// list text a writer gave, and abiword gives none.
std::vector<std::string> OurWordsWithoutListNumbers(TRichDocument Doc)
{
    // Doc is a copy, so the deletions stay local; ParagraphStart is asked again for each paragraph
    // after earlier deletions.
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const std::string Text = Doc.Paragraph(I).Text();
        const std::size_t Tab = Text.find('\t');
        // A number is one to six letters, digits, '.' or ')' followed by a tab: "12.\tItem" has
        // Tab 3 and loses four characters. A leading tab is never taken for a number.
        if (Tab != std::string::npos && Tab > 0 && Tab <= 6 &&
            Text.find_first_not_of(
                "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.)") == Tab)
            Doc.Delete(Doc.ParagraphStart(I), Doc.ParagraphStart(I) + static_cast<int>(Tab) + 1);
    }
    return OurWords(Doc, false);
}

TEST(RtfPeersTest, UnrtfGivesTheTextWeReadOfTheFixturesAndOfOurRtf)
{
    for (const std::string& Name : FixtureNames) {
        const auto Ours = OurWordsWithoutListNumbers(ReadOurs(PeerFolder() + "/" + Name + ".rtf"));
        EXPECT_GT(Ours.size(), 10u) << Name;
        for (const std::string& Stem : {Name, Name + ".ours"}) {
            const auto Peer = UnrtfWords(ReadFile(PeerFolder() + "/" + Stem + ".txt"));
            // The direction is the reverse of pandoc's: every word of ours must appear, in order,
            // in unrtf's output, which may hold more, such as field results.
            EXPECT_TRUE(InOrderWithin(Ours, Peer))
                << Stem << ": " << ::testing::PrintToString(Ours) << "\n"
                << ::testing::PrintToString(Peer);
        }
    }
}

// Only we keep what a field showed and the field around it.
TEST(RtfPeersTest, OurRtfKeepsFieldsAndTheirResults)
{
    for (const std::string& Name : FixtureNames) {
        const TRichDocument Doc = ReadOurs(PeerFolder() + "/" + Name + ".rtf");
        // Reading our written RTF must give a document equal to reading the fixture, fields and
        // their results included.
        EXPECT_EQ(ReadOurs(PeerFolder() + "/" + Name + ".ours.rtf"), Doc) << Name;
    }
}

// pandoc takes our pictures and what our objects show as images at their goal sizes, in their
// places among the words; we read back what we wrote.
TEST(RtfPeersTest, PandocSeesOurPicturesAndObjectsAsImages)
{
    const std::string Json = ReadFile(PeerFolder() + "/objects.ours.json");
    // Both the picture and the file object, which shows the same picture, must come out as images.
    const std::regex Image("\"t\":\"Image\"");
    const auto Count = std::distance(std::sregex_iterator(Json.begin(), Json.end(), Image),
                                     std::sregex_iterator());
    EXPECT_EQ(Count, 2) << Json;
    // 1440 by 720 twips is one inch by half an inch; only the picture's size is looked for.
    EXPECT_NE(Json.find("[\"width\",\"1.0in\"],[\"height\",\"0.5in\"]"), std::string::npos) << Json;
    const std::size_t Before = Json.find("\"before\"");
    const std::size_t Between = Json.find("\"between\"");
    const std::size_t After = Json.find("\"after\"");
    // Stops here if pandoc's output holds no "before"; the next two checks then confirm the words
    // kept their order.
    ASSERT_NE(Before, std::string::npos);
    EXPECT_LT(Before, Between);
    EXPECT_LT(Between, After);

    const TRichDocument Back = ReadOurs(PeerFolder() + "/objects.ours.rtf");
    const auto Objects = Back.Objects();
    // Both objects read back from our RTF; the file object, appended after the picture, is the
    // second.
    ASSERT_EQ(Objects.size(), 2u);
    EXPECT_EQ(Objects[1].second->ClassName, FileClassName);
    // Starts true, so the check below shows that decoding set it to false for the embedded file.
    bool Linked = true;
    std::string Name, Bytes;
    ASSERT_TRUE(DecodeFileObjectData(Objects[1].second->Data, Linked, Name, Bytes));
    EXPECT_FALSE(Linked);
    EXPECT_EQ(Name, "notes.txt");
    EXPECT_EQ(Bytes, "file bytes");
}

} // namespace
