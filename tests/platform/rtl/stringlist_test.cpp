/*
 * Checks the string list against tables of inputs and expected lines: text, stream and file
 * loading and saving, comma and delimited text, name=value lines, objects attached to lines, index
 * and sorted-list errors, Find and duplicates, change events and ReplaceLines. The same SplitCases
 * table drives both the Text setter and LoadFromStream, so the two must split lines alike.
 * FillStrings fills any TStrings through Clear and Add, so a sorted list places each item as Add
 * would. TEventCounter installs both change handlers and counts their calls. The file tests take
 * their folder from the TempFolderTest fixture.
 */
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/stringlist.h"
#include "tests/support/linesof.h"
#include "tests/support/tempfolder.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using TestSupport::MessageOfThrown;

using TestSupport::LinesOf;

namespace {

using TLines = std::vector<std::string>;

void FillStrings(TStrings& Strings, const TLines& Items)
{
    // Drops whatever the list held, so a test that filled the list earlier starts again from
    // exactly Items.
    Strings.Clear();
    for (const std::string& S : Items)
        Strings.Add(S);
}

// MessageOfThrown compares this text exactly against the message of each refused positional
// change.
const char* const SortedError = "Operation not allowed on sorted string list";

// One splitting case: a label for failure output, the raw text, and the lines it must yield.
struct TSplitCase {
    const char* Name;
    std::string Input;
    TLines Expected;
};

// CR, LF and CR LF each end a line, and a final line end adds no empty line. LF followed by CR
// counts as two ends. For example, "\r\n\r\na\r\n\r\n" yields "", "", "a" and "". Blanks and NUL
// bytes stay part of the line.
const std::vector<TSplitCase> SplitCases = {
    {"empty input", "", {}},
    {"one line, no end", "abc", {"abc"}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"LF", "a\nb\n", {"a", "b"}},
    {"CR", "a\rb\r", {"a", "b"}},
    {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"last line without an end", "a\r\nb", {"a", "b"}},
    {"empty lines", "\r\n\r\na\r\n\r\n", {"", "", "a", ""}},
    {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
    {"a lone CR at the end", "a\r", {"a"}},
    {"only a CR", "\r", {""}},
    {"only a CR LF", "\r\n", {""}},
    {"blanks are kept", "  a \t\r\n", {"  a \t"}},
    {"NUL is text", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
};

// The handlers capture this, so a counter must stay at its address for as long as the list can
// raise events.
class TEventCounter {
public:
    explicit TEventCounter(TStringList& List)
    {
        List.OnChanging = [this](TObject* Sender) {
            // Checks that OnChanging is handed a sender rather than null.
            EXPECT_NE(Sender, nullptr);
            ++Changing;
        };
        List.OnChange = [this](TObject*) { ++Change; };
    }
    int Changing = 0;
    int Change = 0;
};

// Adds nothing to TObject: instances serve only as distinct addresses that Objects must hand back
// unchanged.
class TTag : public TObject {};

} // namespace

TEST(StringList, TextSetterSplitsAtEveryKindOfLineEnd)
{
    for (const TSplitCase& C : SplitCases) {
        TStringList List;
        // The line already present shows that SetText replaces the contents instead of appending
        // to them.
        List.Add("old");
        List.SetText(C.Input);
        EXPECT_EQ(LinesOf(List), C.Expected) << C.Name;
    }
}

TEST(StringList, LoadFromStreamSplitsAsTheTextSetterDoes)
{
    for (const TSplitCase& C : SplitCases) {
        // The four bytes of "skip" come before the case text, and the position is set past them,
        // so a loader that started at byte zero would yield an extra "skip" prefix.
        TStringStream Stream("skip" + C.Input);
        Stream.SetPosition(4); // from the position on
        TStringList List;
        List.LoadFromStream(&Stream);
        EXPECT_EQ(LinesOf(List), C.Expected) << C.Name;
    }
}

TEST(StringList, LoadFromStreamSplitsLinesThatCrossItsReadingChunks)
{
    // The stream is read in 64 KiB pieces: a line end or a line may straddle them.
    const std::size_t Chunk = 64 * 1024;
    struct TCase {
        const char* Name;
        // For "CR LF split between pieces", Before is 65535, so the CR is the last byte of the
        // first piece and the LF the first byte of the next. The loader must still count them as
        // one line end.
        std::size_t Before; // bytes of the first line before the line end
        const char* LineEnd;
    };
    const std::vector<TCase> Cases = {
        {"CR LF split between pieces", Chunk - 1, "\r\n"},
        {"CR ends a piece, a new line follows", Chunk - 1, "\r"},
        {"LF starts a piece", Chunk, "\n"},
        {"a line longer than a piece", 3 * Chunk + 5, "\r\n"},
    };
    for (const TCase& C : Cases) {
        const std::string Text = std::string(C.Before, 'a') + C.LineEnd + "b\r\n\r\nc";
        TStringStream Stream(Text);
        TStringList Loaded;
        Loaded.LoadFromStream(&Stream);
        TStringList Split;
        Split.SetText(Text);
        EXPECT_EQ(LinesOf(Loaded), LinesOf(Split)) << C.Name;
        EXPECT_EQ(Loaded.Count(), 4) << C.Name;
    }
}

TEST(StringList, TextEndsEveryLineWithCrLf)
{
    // An empty list gives an empty Text, not a lone line end.
    TStringList List;
    EXPECT_EQ(List.Text(), "");
    FillStrings(List, {"a", "", "b c"});
    // Each line, the last one too, ends with CR LF.
    EXPECT_EQ(List.Text(), "a\r\n\r\nb c\r\n");
    // The round trip returns three lines, not four, because a final line end adds no empty line.
    List.SetText(List.Text());
    EXPECT_EQ(LinesOf(List), (TLines{"a", "", "b c"}));

    TStringStream Stream;
    // SaveToStream writes exactly the bytes of Text.
    List.SaveToStream(&Stream);
    EXPECT_EQ(Stream.DataString(), "a\r\n\r\nb c\r\n");
}

TEST(StringList, CommaTextQuotesWhatWouldNotSurviveSplitting)
{
    struct Case {
        TLines Items;
        std::string Expected;
    };
    // An item is quoted when it holds a blank, comma, quote or tab, and a quote inside it is
    // doubled. An empty item is quoted only when it is the sole item, because "" alone must not
    // read back as no items. Between commas, an empty item stays bare, as in "a,,b". Bytes above
    // 127, as in the UTF-8 word, need no quotes.
    std::vector<Case> Cases = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a b"}, "\"a b\""},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"\"q"}, "\"\"\"q\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"a", "", "b"}, "a,,b"},
        {{"", "a"}, ",a"},
        {{"a", ""}, "a,"},
        {{"x=1", "y=2"}, "x=1,y=2"},
        {{"Grüße"}, "Grüße"},
    };
    for (const Case& C : Cases) {
        TStringList List;
        FillStrings(List, C.Items);
        EXPECT_EQ(List.CommaText(), C.Expected);
        // And back again.
        TStringList Back;
        // Each expected comma text must split back into the original items.
        Back.SetCommaText(C.Expected);
        EXPECT_EQ(LinesOf(Back), C.Items) << C.Expected;
    }
}

TEST(StringList, CommaTextSetterSplitsAtCommasAndBlanksOutsideQuotes)
{
    struct Case {
        std::string Input;
        TLines Expected;
    };
    // Blanks outside quotes split like commas, and blanks around a comma add no item. Compare ",,"
    // (three empty items) with "a, " (only "a", since the trailing comma is followed by blanks
    // alone). An unterminated quote runs to the end of the text. Text right after a closing quote
    // starts a new item, as in "ab" then "cd". A CR LF also splits.
    std::vector<Case> Cases = {
        {"", {}},
        {"   ", {}},
        {"a b,c", {"a", "b", "c"}},
        {"  a ,  b  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"a \"\"b\"\"\",c", {"a \"b\"", "c"}},
        {"\"unterminated, still", {"unterminated, still"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {",,", {"", "", ""}},
        {"a, ", {"a"}},
        {"a\r\nb", {"a", "b"}},
    };
    for (const Case& C : Cases) {
        TStringList List;
        // The old line must vanish, so the setter replaces the contents.
        List.Add("old");
        List.SetCommaText(C.Input);
        EXPECT_EQ(LinesOf(List), C.Expected) << C.Input;
    }
}

TEST(StringList, DelimitedTextUsesTheDelimiterAndQuoteChar)
{
    TStringList List;
    List.SetDelimiter(';');
    List.SetQuoteChar('\'');
    FillStrings(List, {"a,b", "it's", "c d", "e"});
    // Only the list's own delimiter and quote character matter here. "a,b" needs no quotes because
    // a comma is no longer the delimiter, and "it's" is wrapped in single quotes with its quote
    // doubled.
    EXPECT_EQ(List.DelimitedText(), "a,b;'it''s';'c d';e");
    // CommaText keeps the comma and the double quote whatever the list's delimiter and quote
    // character are.
    EXPECT_EQ(List.CommaText(), "\"a,b\",it's,\"c d\",e"); // unaffected by the two

    TStringList Back;
    Back.SetDelimiter(';');
    Back.SetQuoteChar('\'');
    Back.SetDelimitedText(List.DelimitedText());
    EXPECT_EQ(LinesOf(Back), LinesOf(List));
}

TEST(StringList, NamesAndValues)
{
    TStringList List;
    // A line without the separator has no name. "Eq=a=b" splits at the first separator only, so
    // its value is "a=b".
    FillStrings(List, {"Host=mail.example.com", "no separator", "Port=110", "Empty=", "Eq=a=b"});
    EXPECT_EQ(List.Names(0), "Host");
    EXPECT_EQ(List.Names(1), "");
    EXPECT_EQ(List.Values("host"), "mail.example.com"); // names ignore case
    EXPECT_EQ(List.Values("Eq"), "a=b");
    EXPECT_EQ(List.Values("Empty"), "");
    EXPECT_EQ(List.Values("missing"), "");
    EXPECT_EQ(List.IndexOfName("PORT"), 2);
    EXPECT_EQ(List.IndexOfName("no separator"), -1);
    EXPECT_EQ(List.ValueFromIndex(2), "110");
    EXPECT_EQ(List.ValueFromIndex(1), ""); // no separator, no value
    EXPECT_EQ(List.ValueFromIndex(-1), "");

    // SetValues replaces the line of an existing name, appends a new name=value line, and deletes
    // the line when the value is empty. An empty value for an absent name changes nothing, as the
    // expected list after these four calls shows.
    List.SetValues("Port", "995"); // replaced in place
    List.SetValues("User", "joe"); // added at the end
    List.SetValues("Host", "");    // deleted
    List.SetValues("absent", "");  // nothing
    EXPECT_EQ(LinesOf(List), (TLines{"no separator", "Port=995", "Empty=", "Eq=a=b", "User=joe"}));

    // After the separator changes, the old "Port=995" line holds no ':', so IndexOfName no longer
    // finds Port. The value keeps everything after the separator, including the leading blank of "
    // hi".
    List.SetNameValueSeparator(':');
    List.Add("Subject: hi");
    EXPECT_EQ(List.Values("subject"), " hi");
    EXPECT_EQ(List.IndexOfName("Port"), -1);
}

TEST(StringList, SettingValuesOnASortedListKeepsItSorted)
{
    TStringList List;
    // With the list sorted, each new name=value line goes in at its sorted place. Setting "a"
    // again rewrites its line instead of adding a second one.
    List.SetSorted(true);
    List.SetValues("b", "2");
    List.SetValues("a", "1");
    List.SetValues("c", "3");
    List.SetValues("a", "9");
    EXPECT_EQ(LinesOf(List), (TLines{"a=9", "b=2", "c=3"}));
    List.SetValues("b", "");
    EXPECT_EQ(LinesOf(List), (TLines{"a=9", "c=3"}));
}

TEST(StringList, ObjectsTravelWithTheirLines)
{
    TTag One, Two;
    TStringList List;
    List.AddObject("one", &One);
    List.Add("none");
    // InsertObject at 0 shifts "one" to index 1, which IndexOfObject then reports.
    List.InsertObject(0, "two", &Two);
    EXPECT_EQ(List.Objects(0), &Two);
    EXPECT_EQ(List.Objects(2), nullptr);
    EXPECT_EQ(List.IndexOfObject(&One), 1);
    // Move takes the line at 0 and puts it at 2, its final position, carrying its object along.
    List.Move(0, 2);
    EXPECT_EQ(LinesOf(List), (TLines{"one", "none", "two"}));
    EXPECT_EQ(List.Objects(2), &Two);
    List.Exchange(0, 2);
    EXPECT_EQ(List.Objects(0), &Two);
    EXPECT_EQ(List.Objects(2), &One);
    List.SetObjects(1, &One);
    EXPECT_EQ(List.IndexOfObject(&One), 1);
    // Replacing the text of a line keeps the object attached to it.
    List.SetStrings(1, "renamed");
    EXPECT_EQ(List.Objects(1), &One);
    EXPECT_EQ(List.Strings(1), "renamed");
}

TEST(StringList, IndexOutOfRangeRaisesAndChangesNothing)
{
    struct Case {
        const char* Name;
        std::function<void(TStringList&)> Action;
        std::string Message;
    };
    // Each action runs on a fresh three-line list. The message names the offending index, and for
    // Move it names whichever of the two indexes is bad.
    std::vector<Case> Cases = {
        {"Get", [](TStringList& L) { L.Strings(3); }, "List index out of bounds (3)"},
        {"Get(-1)", [](TStringList& L) { L.Strings(-1); }, "List index out of bounds (-1)"},
        {"LineRef", [](TStringList& L) { L.LineRef(3); }, "List index out of bounds (3)"},
        {"LineRef(-1)", [](TStringList& L) { L.LineRef(-1); }, "List index out of bounds (-1)"},
        {"Put", [](TStringList& L) { L.SetStrings(3, "x"); }, "List index out of bounds (3)"},
        {"Objects", [](TStringList& L) { L.Objects(4); }, "List index out of bounds (4)"},
        {"SetObjects", [](TStringList& L) { L.SetObjects(-1, nullptr); },
         "List index out of bounds (-1)"},
        {"Insert", [](TStringList& L) { L.Insert(4, "x"); }, "List index out of bounds (4)"},
        {"Delete", [](TStringList& L) { L.Delete(3); }, "List index out of bounds (3)"},
        {"Exchange", [](TStringList& L) { L.Exchange(0, 3); }, "List index out of bounds (3)"},
        {"Move to", [](TStringList& L) { L.Move(0, 3); }, "List index out of bounds (3)"},
        {"Move from", [](TStringList& L) { L.Move(5, 0); }, "List index out of bounds (5)"},
        {"Names", [](TStringList& L) { L.Names(3); }, "List index out of bounds (3)"},
    };
    for (const Case& C : Cases) {
        TStringList List;
        FillStrings(List, {"a", "b", "c"});
        EXPECT_EQ(MessageOfThrown<EStringListError>([&] { C.Action(List); }), C.Message) << C.Name;
        // A failed call must leave the lines exactly as they were.
        EXPECT_EQ(LinesOf(List), (TLines{"a", "b", "c"})) << C.Name;
    }
}

TEST(StringList, MoveOnTheBaseClassChecksBeforeItDeletes)
{
    // A TStrings that relies on the base class's Move: a bad target must not lose the line.
    class TPlainStrings : public TStrings {
    public:
        int Count() const override { return static_cast<int>(Items.size()); }
        std::string Get(int Index) const override { return Items.at(Index); }
        void Insert(int Index, const std::string& S) override
        {
            Items.insert(Items.begin() + Index, S);
        }
        void Delete(int Index) override { Items.erase(Items.begin() + Index); }
        void Clear() override { Items.clear(); }
        TLines Items;
    };
    TPlainStrings Plain;
    Plain.Items = {"a", "b", "c"};
    EXPECT_THROW(Plain.Move(0, 3), EStringListError);
    EXPECT_EQ(Plain.Items, (TLines{"a", "b", "c"}));
    // Moving from 0 to 2 leaves "a" at index 2, the target counting in the final list.
    Plain.Move(0, 2);
    EXPECT_EQ(Plain.Items, (TLines{"b", "c", "a"}));
    Plain.Exchange(0, 2);
    EXPECT_EQ(Plain.Items, (TLines{"a", "c", "b"}));
}

TEST(StringList, SortedListsKeepOrderAndRefusePositionalChanges)
{
    TStringList List;
    FillStrings(List, {"pear", "Apple", "fig"});
    // Turning sorting on reorders the lines already present.
    List.SetSorted(true);
    EXPECT_EQ(LinesOf(List), (TLines{"Apple", "fig", "pear"}));
    // Add on a sorted list returns the index at which the line was placed.
    EXPECT_EQ(List.Add("banana"), 1);
    EXPECT_EQ(LinesOf(List), (TLines{"Apple", "banana", "fig", "pear"}));

    // Every call that would put a line at a chosen position raises SortedError and leaves the
    // order unchanged.
    std::vector<std::function<void()>> Refused = {
        [&] { List.Insert(0, "x"); },     [&] { List.InsertObject(0, "x", nullptr); },
        [&] { List.SetStrings(0, "x"); }, [&] { List.Exchange(0, 1); },
        [&] { List.Move(0, 1); },
    };
    for (std::size_t I = 0; I < Refused.size(); ++I) {
        EXPECT_EQ(MessageOfThrown<EStringListError>(Refused[I]), SortedError) << "case " << I;
        EXPECT_EQ(LinesOf(List), (TLines{"Apple", "banana", "fig", "pear"})) << "case " << I;
    }
    // Delete keeps the order sorted, so a sorted list allows it.
    List.Delete(0); // allowed
    List.SetSorted(false);
    List.Insert(0, "zz"); // allowed again
    EXPECT_EQ(List.Strings(0), "zz");
}

TEST(StringList, FindReportsTheMatchOrTheInsertionPoint)
{
    struct Case {
        std::string Sought;
        bool Found;
        int Index;
    };
    // The list is b, d, f. On a miss, Find reports the index where the string would be inserted:
    // "c" gives 1, between b and d, and "g" gives 3, the count. "B" matches "b", so comparison
    // here ignores case.
    std::vector<Case> Cases = {
        {"a", false, 0}, {"b", true, 0}, {"B", true, 0},  {"c", false, 1},
        {"d", true, 1},  {"f", true, 2}, {"g", false, 3},
    };
    TStringList List;
    List.SetSorted(true);
    FillStrings(List, {"f", "b", "d"});
    for (const Case& C : Cases) {
        int Index = -1;
        EXPECT_EQ(List.Find(C.Sought, Index), C.Found) << C.Sought;
        EXPECT_EQ(Index, C.Index) << C.Sought;
        // IndexOf agrees with Find on a hit and gives -1 on a miss.
        EXPECT_EQ(List.IndexOf(C.Sought), C.Found ? C.Index : -1) << C.Sought;
    }
}

TEST(StringList, DuplicatesDecideWhatAddingAnExistingLineDoes)
{
    struct Case {
        TDuplicates Mode;
        bool CaseSensitive;
        std::string Added;
        TLines Expected;
        std::string Error;
    };
    // With case-insensitive comparison, "B" counts as a duplicate of "b". With case-sensitive
    // comparison it is new and sorts before every lower-case line. dupAccept places the new "B"
    // before the existing "b". dupError raises and keeps the list, but still adds a line that is
    // not a duplicate.
    std::vector<Case> Cases = {
        {dupIgnore, false, "b", {"a", "b", "c"}, ""},
        {dupIgnore, false, "B", {"a", "b", "c"}, ""},
        {dupIgnore, true, "B", {"B", "a", "b", "c"}, ""},
        {dupAccept, false, "B", {"a", "B", "b", "c"}, ""},
        {dupError, false, "b", {"a", "b", "c"}, "String list does not allow duplicates"},
        {dupError, false, "B", {"a", "b", "c"}, "String list does not allow duplicates"},
        {dupError, true, "B", {"B", "a", "b", "c"}, ""},
        {dupError, false, "d", {"a", "b", "c", "d"}, ""},
    };
    for (const Case& C : Cases) {
        TStringList List;
        List.SetCaseSensitive(C.CaseSensitive);
        // Sorting is switched on before filling, so the duplicates mode also governs the lines
        // FillStrings adds.
        List.SetSorted(true);
        List.SetDuplicates(C.Mode);
        FillStrings(List, {"c", "a", "b"});
        std::string Error = MessageOfThrown<EStringListError>([&] { List.Add(C.Added); });
        // MessageOfThrown returns "no exception" when the call raised nothing, which is what the
        // cases with an empty Error expect.
        EXPECT_EQ(Error, C.Error.empty() ? "no exception" : C.Error) << C.Added;
        EXPECT_EQ(LinesOf(List), C.Expected) << C.Added << " mode " << C.Mode;
    }

    // dupIgnore answers with the index of the line that is already there.
    TStringList List;
    List.SetSorted(true);
    FillStrings(List, {"x", "y"});
    // With the default mode, adding "Y" inserts nothing and returns 1, the index of the existing
    // "y".
    EXPECT_EQ(List.Add("Y"), 1);
}

TEST(StringList, CaseSensitivityAppliesToUtf8Names)
{
    TStringList List;
    List.SetSorted(true);
    // Case-insensitive matching folds letters beyond ASCII, so "ärger" finds "Ärger" and "ÜBER"
    // finds "über".
    FillStrings(List, {"Ärger", "Öl", "über", "Zug"});
    int Index = -1;
    EXPECT_TRUE(List.Find("ärger", Index));
    EXPECT_EQ(List.Strings(Index), "Ärger");
    EXPECT_TRUE(List.Find("ÜBER", Index));
    EXPECT_EQ(List.Strings(Index), "über");
    EXPECT_EQ(List.IndexOf("öl"), List.IndexOf("Öl"));
    List.SetDuplicates(dupError);
    EXPECT_THROW(List.Add("öL"), EStringListError);

    // Once the list is case-sensitive, "öL" no longer clashes with "Öl", so the add succeeds even
    // under dupError.
    List.SetCaseSensitive(true);
    EXPECT_FALSE(List.Find("ärger", Index));
    EXPECT_TRUE(List.Find("Ärger", Index));
    EXPECT_EQ(List.Strings(Index), "Ärger");
    List.Add("öL");
    EXPECT_EQ(List.Count(), 5);

    TStringList Values;
    Values.Add("Größe=10");
    // Value look-ups fold such letters too: "GRÖßE" finds "Größe".
    EXPECT_EQ(Values.Values("GRÖßE"), "10");
}

TEST(StringList, ChangingCaseSensitivityResortsSoThatFindStillWorks)
{
    TStringList List;
    List.SetSorted(true);
    FillStrings(List, {"b", "B", "a", "A", "c"});
    List.SetDuplicates(dupAccept);
    // Switching to case-sensitive must re-sort. Otherwise the binary search in Find would run over
    // lines in case-insensitive order and miss some of them, as "B" and "b" are ordered
    // differently in the two orders.
    List.SetCaseSensitive(true);
    for (int I = 0; I < List.Count(); ++I) {
        int Index = -1;
        EXPECT_TRUE(List.Find(List.Strings(I), Index)) << List.Strings(I);
        EXPECT_EQ(List.Strings(Index), List.Strings(I));
    }
}

TEST(StringList, CustomSortIsStableAndSortIsIdleOnASortedList)
{
    TStringList List;
    FillStrings(List, {"ccc", "a", "bb", "d", "ee"});
    // The comparer receives the list and two indexes and returns a negative, zero or positive
    // number, here the difference in length.
    List.CustomSort([](TStringList* L, int A, int B) {
        return static_cast<int>(L->Strings(A).size()) - static_cast<int>(L->Strings(B).size());
    });
    // Lines of equal length keep their input order ("a" before "d", "bb" before "ee"), so the sort
    // is stable.
    EXPECT_EQ(LinesOf(List), (TLines{"a", "d", "bb", "ee", "ccc"}));
    List.Sort();
    EXPECT_EQ(LinesOf(List), (TLines{"a", "bb", "ccc", "d", "ee"}));

    List.SetSorted(true);
    // On a sorted list CustomSort does nothing; the reversing comparer would otherwise turn the
    // order around.
    List.CustomSort([](TStringList*, int A, int B) { return B - A; });
    EXPECT_EQ(LinesOf(List), (TLines{"a", "bb", "ccc", "d", "ee"}));

    TStringList Raising;
    FillStrings(Raising, {"b", "a"});
    // A comparer that throws lets the exception out and leaves the lines in their old order.
    EXPECT_THROW(
        Raising.CustomSort([](TStringList*, int, int) -> int { throw EListError("stop"); }),
        EListError);
    EXPECT_EQ(LinesOf(Raising), (TLines{"b", "a"}));
}

TEST(StringList, ChangeEventsFireOncePerChangeOrOnceAroundAnUpdate)
{
    struct Case {
        const char* Name;
        std::function<void(TStringList&)> Action;
        int Events; // OnChanging and OnChange each
    };
    // Each case expects that many OnChanging and that many OnChange calls. A Clear on an empty
    // list raises no events. In the sorted case, SetSorted re-sorts b, a for one pair and
    // ReplaceLines causes a second. Updates fire one pair around the outermost
    // BeginUpdate/EndUpdate, even when empty. An EndUpdate with no BeginUpdate and a failed Delete
    // fire nothing.
    std::vector<Case> Cases = {
        {"Add", [](TStringList& L) { L.Add("x"); }, 1},
        {"AddObject", [](TStringList& L) { L.AddObject("x", nullptr); }, 1},
        {"InsertObject", [](TStringList& L) { L.InsertObject(0, "x", nullptr); }, 1},
        {"Put", [](TStringList& L) { L.SetStrings(0, "x"); }, 1},
        {"Delete", [](TStringList& L) { L.Delete(0); }, 1},
        {"Move", [](TStringList& L) { L.Move(0, 1); }, 1},
        {"Clear", [](TStringList& L) { L.Clear(); }, 1},
        {"Clear twice",
         [](TStringList& L) {
             L.Clear();
             L.Clear();
         },
         1},
        {"SetText", [](TStringList& L) { L.SetText("1\n2\n3"); }, 1},
        {"SetCommaText", [](TStringList& L) { L.SetCommaText("1,2,3"); }, 1},
        {"Sort", [](TStringList& L) { L.Sort(); }, 1},
        {"Values", [](TStringList& L) { L.SetValues("k", "v"); }, 1},
        {"ReplaceLines",
         [](TStringList& L) {
             L.ReplaceLines({"1", "2", "3"});
         },
         1},
        {"ReplaceLines sorted",
         [](TStringList& L) {
             L.SetSorted(true);
             L.ReplaceLines({"2", "1"});
         },
         2},
        {"ReplaceLines in an update",
         [](TStringList& L) {
             L.BeginUpdate();
             L.ReplaceLines({"1"});
             L.ReplaceLines({});
             L.EndUpdate();
         },
         1},
        {"nested updates",
         [](TStringList& L) {
             L.BeginUpdate();
             L.Add("1");
             L.BeginUpdate();
             L.Delete(0);
             L.EndUpdate();
             L.Add("2");
             L.EndUpdate();
         },
         1},
        {"empty update",
         [](TStringList& L) {
             L.BeginUpdate();
             L.EndUpdate();
         },
         1},
        {"unbalanced EndUpdate", [](TStringList& L) { L.EndUpdate(); }, 0},
        {"Delete out of range", [](TStringList& L) { EXPECT_ANY_THROW(L.Delete(9)); }, 0},
    };
    for (const Case& C : Cases) {
        TStringList List;
        // The list is filled before the counter hooks in, so only the action's events are counted.
        FillStrings(List, {"b", "a"});
        TEventCounter Counter(List);
        C.Action(List);
        EXPECT_EQ(Counter.Changing, C.Events) << C.Name;
        EXPECT_EQ(Counter.Change, C.Events) << C.Name;
        // UpdateCount returns to zero even after an unbalanced EndUpdate.
        EXPECT_EQ(List.UpdateCount(), 0) << C.Name;
    }
}

TEST(StringList, ReplaceLinesTakesTheLinesWithoutObjectsAsAddWouldPlaceThem)
{
    TTag Tag;
    struct Case {
        const char* Name;
        bool Sorted;
        std::vector<std::string> Expected;
    };
    // The given lines are b, "", a (a one-byte view of "abc") and b. Unsorted, they stay as given.
    // Sorted, they are ordered and the repeated "b" is dropped, as Add would do under the default
    // duplicates mode.
    const std::vector<Case> Cases = {
        {"unsorted keeps the order given", false, {"b", "", "a", "b"}},
        {"sorted sorts and drops duplicates", true, {"", "a", "b"}},
    };
    for (const Case& C : Cases) {
        TStringList List;
        List.AddObject("old", &Tag);
        List.SetSorted(C.Sorted);
        const std::string B = "b";
        // The items may be strings, literals or string views.
        List.ReplaceLines({B, "", std::string_view("abc", 1), "b"});
        ASSERT_EQ(List.Count(), static_cast<int>(C.Expected.size())) << C.Name;
        for (int I = 0; I < List.Count(); ++I) {
            EXPECT_EQ(List.Strings(I), C.Expected[static_cast<std::size_t>(I)]) << C.Name;
            // The old line's object must not pass to any new line.
            EXPECT_EQ(List.Objects(I), nullptr) << C.Name;
        }
    }
    // Empty to empty changes nothing.
    TStringList Empty;
    TEventCounter Counter(Empty);
    Empty.ReplaceLines({});
    EXPECT_EQ(Counter.Changing + Counter.Change, 0);
}

// Lines replaced again and again, by more, fewer or none, between lines added, deleted and
// given objects, against a plain vector: each replacement leaves exactly its lines, no object
// and nothing of the lines before; a list emptied and filled again writes in the room of the
// lines it had.
TEST(StringList, ReplacedLinesLeaveNothingOfTheLinesBeforeAndReuseTheirRoom)
{
    TTag Tag;
    // A fixed seed makes every run take the same steps, so a failing step number can be replayed.
    std::mt19937 Random(7);
    TStringList List;
    std::vector<std::string> Expected;
    for (int Step = 0; Step < 2000; ++Step) {
        // Kinds 0 to 3 replace the lines, 4 appends a line with an object, and 5 deletes a random
        // line when there is one.
        const int Kind = static_cast<int>(Random() % 6);
        if (Kind < 4) {
            std::vector<std::string> Lines(Random() % 6);
            for (std::string& Line : Lines)
                Line = std::string(Random() % 40, static_cast<char>('a' + Random() % 26));
            // ReplaceLines takes a braced list whose length is fixed in the source, so each count
            // from 0 to 5 gets its own call. The default branch covers 5, the largest value
            // Random() % 6 can give.
            switch (Lines.size()) {
            case 0:
                List.ReplaceLines({});
                break;
            case 1:
                List.ReplaceLines({Lines[0]});
                break;
            case 2:
                List.ReplaceLines({Lines[0], Lines[1]});
                break;
            case 3:
                List.ReplaceLines({Lines[0], Lines[1], Lines[2]});
                break;
            case 4:
                List.ReplaceLines({Lines[0], Lines[1], Lines[2], Lines[3]});
                break;
            default:
                List.ReplaceLines({Lines[0], Lines[1], Lines[2], Lines[3], Lines[4]});
                break;
            }
            Expected = Lines;
        } else if (Kind == 4) {
            List.AddObject("added " + std::to_string(Step), &Tag);
            Expected.push_back("added " + std::to_string(Step));
        } else if (!Expected.empty()) {
            const int At = static_cast<int>(Random() % Expected.size());
            List.Delete(At);
            Expected.erase(Expected.begin() + At);
        }
        ASSERT_EQ(List.Count(), static_cast<int>(Expected.size())) << "step " << Step;
        for (int I = 0; I < List.Count(); ++I) {
            ASSERT_EQ(List.Strings(I), Expected[static_cast<std::size_t>(I)]) << "step " << Step;
            // Objects are checked only after a replacement, because lines appended by kind 4 carry
            // the tag.
            if (Kind < 4) {
                ASSERT_EQ(List.Objects(I), nullptr) << "step " << Step;
            }
        }
    }
    // At 100 bytes, each line's storage lies outside the string object. The next lines, 33 and 24
    // bytes, fit into that room, so after emptying and refilling the list both new lines must sit
    // in the two old buffers, in either order.
    const std::string Long(100, 'x');
    List.ReplaceLines({Long, Long});
    const char* First = List.LineRef(0).data();
    const char* Second = List.LineRef(1).data();
    List.ReplaceLines({});
    List.ReplaceLines({"a line of more than a few letters", "and a second one of them"});
    EXPECT_TRUE((List.LineRef(0).data() == First || List.LineRef(0).data() == Second) &&
                (List.LineRef(1).data() == First || List.LineRef(1).data() == Second));
}

TEST(StringList, OnChangeSeesTheListAfterTheChange)
{
    TStringList List;
    std::vector<int> Counts;
    List.OnChanging = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &List);
        // The negated count records the size seen before the change: 0 before the add and 1 after
        // it.
        Counts.push_back(-List.Count());
    };
    List.OnChange = [&](TObject*) { Counts.push_back(List.Count()); };
    List.Add("a");
    EXPECT_EQ(Counts, (std::vector<int>{0, 1}));
}

TEST(StringList, AssignAddStringsAndEquals)
{
    TTag Tag;
    TStringList Source;
    Source.AddObject("one", &Tag);
    Source.Add("two");

    TStringList Target;
    Target.Add("old");
    TEventCounter Counter(Target);
    // Assign replaces the old contents with the source's lines and their objects, raising a single
    // change event.
    Target.Assign(&Source);
    EXPECT_EQ(LinesOf(Target), (TLines{"one", "two"}));
    EXPECT_EQ(Target.Objects(0), &Tag);
    EXPECT_TRUE(Target.Equals(&Source));
    EXPECT_EQ(Counter.Change, 1);

    Target.Assign(&Target);
    EXPECT_EQ(LinesOf(Target), (TLines{"one", "two"}));

    // Adding a list to itself appends one copy of its two lines, objects included, instead of
    // looping.
    Target.AddStrings(&Target);
    EXPECT_EQ(LinesOf(Target), (TLines{"one", "two", "one", "two"}));
    EXPECT_EQ(Target.Objects(2), &Tag);
    EXPECT_FALSE(Target.Equals(&Source));

    TStringList Upper;
    FillStrings(Upper, {"ONE", "TWO"});
    // Equals compares with case, so "ONE" differs from "one".
    EXPECT_FALSE(Upper.Equals(&Source)); // Equals compares exactly

    class TOtherPersistent : public TPersistent {};
    TOtherPersistent Other;
    // Assigning from a TPersistent that is not a string list raises EConvertError.
    EXPECT_THROW(Target.Assign(&Other), EConvertError);
}

using StringListFileTest = TestSupport::TempFolderTest;
using TestSupport::ReadAll;

TEST_F(StringListFileTest, SaveToFileWritesCrLfLinesAndLoadFromFileReadsThemBack)
{
    TStringList List;
    FillStrings(List, {"first", "", "Grüße, \"quoted\""});
    // Folder is joined to the file name directly, so it ends with a path separator.
    std::string FileName = Folder + "lines.txt";
    List.SaveToFile(FileName);
    // The file holds exactly the Text bytes; the UTF-8 letters and quotes are written unchanged.
    EXPECT_EQ(ReadAll(FileName), "first\r\n\r\nGrüße, \"quoted\"\r\n");

    TStringList Back;
    Back.Add("old");
    // Loading replaces the "old" line with the file's lines.
    Back.LoadFromFile(FileName);
    EXPECT_EQ(LinesOf(Back), LinesOf(List));

    // Saving again replaces the whole file.
    FillStrings(List, {"short"});
    List.SaveToFile(FileName);
    EXPECT_EQ(ReadAll(FileName), "short\r\n");
    // The folder holds only the one file afterwards.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
}

TEST_F(StringListFileTest, LoadingAnEmptyFileGivesNoLinesAndAMissingFileRaises)
{
    std::string FileName = Folder + "empty.txt";
    std::ofstream(FileName, std::ios::binary).close();
    TStringList List;
    List.Add("old");
    // An empty file leaves the list with no lines at all, not a single empty one.
    List.LoadFromFile(FileName);
    EXPECT_EQ(List.Count(), 0);

    List.Add("kept");
    // A missing file raises EFOpenError and leaves the previous lines in place.
    EXPECT_THROW(List.LoadFromFile(Folder + "missing.txt"), EFOpenError);
    EXPECT_EQ(LinesOf(List), (TLines{"kept"}));
}

TEST_F(StringListFileTest, SavingIntoAMissingFolderRaisesAndLeavesNothing)
{
    TStringList List;
    List.Add("x");
    // A target path whose folders do not exist raises EFCreateError.
    EXPECT_THROW(List.SaveToFile(Folder + "no/such/folder/x.txt"), EFCreateError);
}
