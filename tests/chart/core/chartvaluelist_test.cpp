// Value lists: ordered adds, statistics computed once per change, checked indexed access,
// sorting through the owner, the published table and its stream (with the old "Multiplier").
#include "chart/core/chartvaluelist.h"
#include "chart/core/chartvaluelists.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/rtl/writer.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

// A series as far as its value lists see it: X and Y, and a count of what they asked of it.
class TValuesHolder : public TComponent, public IChartValueListOwner {
public:
    // Each TChartValueList built with this as owner joins FLists, so X is list 0 and Y list 1.
    // Publish runs before either list exists.
    explicit TValuesHolder(TComponent* AOwner) : TComponent(AOwner)
    {
        Publish();
        FXValues = new TChartValueList(this, "X");
        FYValues = new TChartValueList(this, "Y");
    }
    // Clear frees X, Y and any other list still registered with the holder.
    ~TValuesHolder() override { FLists.Clear(); }

    TChartValueList* XValues() const { return FXValues; }
    // Assign copies the list's settings but not its name or values (see the Assign test), so X
    // keeps its identity.
    void SetXValues(TChartValueList* Value) { FXValues->Assign(Value); }
    TChartValueList* YValues() const { return FYValues; }
    void SetYValues(TChartValueList* Value) { FYValues->Assign(Value); }

    TChartValueLists* ValuesList() override { return &FLists; }
    // The callbacks only count or record what the lists ask, so the tests can check when a list
    // notified its owner.
    void ValueListRepaint() override { ++Repaints; }
    void RefreshFromSource() override { ++Refills; }
    void NotifyDependents(int Event, int Index) override
    {
        Notes.push_back(std::to_string(Event) + ":" + std::to_string(Index));
    }
    // Swaps the two indexes in every registered list, not only the one being sorted. A sort on X
    // therefore carries each Y along with its X.
    void ExchangePoints(int Index1, int Index2) override
    {
        ++Exchanges;
        for (int I = 0; I < FLists.Count(); ++I) {
            TChartValueList* List = FLists.GetValueList(I);
            const double Keep = List->Value(Index1);
            List->SetValue(Index1, List->Value(Index2));
            List->SetValue(Index2, Keep);
        }
    }
    // Sums every kind of callback; zero means the lists asked nothing of the holder.
    int Calls() const { return Repaints + Refills + Exchanges + static_cast<int>(Notes.size()); }

    int Repaints = 0;
    int Refills = 0;
    int Exchanges = 0;
    std::vector<std::string> Notes;

private:
    static void Publish()
    {
        static const bool Done = [] {
            // The value list's own table is published first, then the holder's two properties.
            PublishChartValueList();
            TPublished<TValuesHolder>()
                .Property("XValues", &TValuesHolder::XValues, &TValuesHolder::SetXValues)
                .Property("YValues", &TValuesHolder::YValues, &TValuesHolder::SetYValues);
            RegisterClass<TValuesHolder>();
            return true;
        }();
        (void)Done;
    }

    TChartValueLists FLists;
    TChartValueList* FXValues;
    TChartValueList* FYValues;
};

namespace ChartValueListTest {

std::vector<double> ValuesOf(const TChartValueList& List)
{
    std::vector<double> Result;
    for (int I = 0; I < List.Count(); ++I)
        Result.push_back(List.Value(I));
    return Result;
}

// Clears the list, then adds each value through AddValue. The tests call Fill before SetOrder, so
// the values keep the given order rather than being re-sorted.
void Fill(TChartValueList& List, const std::vector<double>& Values)
{
    List.ClearValues();
    for (double V : Values)
        List.AddValue(V);
}

// AddValue returns the index where the value landed. Ascending {1,2,2,5} plus 2 lands at 3, after
// both 2s; descending {5,3,3} plus 3 lands at 3. Under loNone, {5,1,3} plus 2 is simply appended
// at 3.
TEST(ChartValueList, AddValueKeepsTheOrderAndPutsTiesAfterTheirEquals)
{
    const struct {
        TChartListOrder Order;
        std::vector<double> Before;
        double Value;
        int Index;
    } Cases[] = {
        {loAscending, {1, 2, 2, 5}, 2, 3}, {loAscending, {1, 2, 2, 5}, 0, 0},
        {loAscending, {1, 2, 2, 5}, 7, 4}, {loAscending, {1, 2, 2, 5}, 5, 4},
        {loAscending, {}, 3, 0},           {loDescending, {5, 3, 3}, 3, 3},
        {loDescending, {5, 3, 3}, 4, 1},   {loDescending, {5, 3, 3}, 9, 0},
        {loDescending, {5, 3, 3}, 1, 3},   {loNone, {5, 1, 3}, 2, 3},
    };
    for (const auto& Case : Cases) {
        TChartValueList List(nullptr, "Y");
        Fill(List, Case.Before);
        List.SetOrder(Case.Order);
        EXPECT_EQ(List.AddValue(Case.Value), Case.Index) << Case.Order << " " << Case.Value;
        std::vector<double> Expected = Case.Before;
        // The expected list is the old one with the value inserted at the index AddValue reported.
        Expected.insert(Expected.begin() + Case.Index, Case.Value);
        EXPECT_EQ(ValuesOf(List), Expected);
    }
}

TEST(ChartValueList, StatisticsAreComputedOncePerChange)
{
    TChartValueList List(nullptr, "Y");
    // With no values, every statistic reads 0.
    EXPECT_EQ(List.MinValue(), 0);
    EXPECT_EQ(List.MaxValue(), 0);
    EXPECT_EQ(List.Total(), 0);
    EXPECT_EQ(List.TotalABS(), 0);
    const struct {
        std::vector<double> Values;
        double Min, Max, Total, TotalABS;
    } Cases[] = {
        {{-2, 3}, -2, 3, 1, 5},
        {{4}, 4, 4, 4, 4},
        {{-1, -7, -3}, -7, -1, -11, 11},
        {{3, 1, 2, 9, -4}, -4, 9, 11, 19},
    };
    for (const auto& Case : Cases) {
        Fill(List, Case.Values);
        EXPECT_EQ(List.MinValue(), Case.Min);
        EXPECT_EQ(List.MaxValue(), Case.Max);
        EXPECT_EQ(List.Total(), Case.Total);
        EXPECT_EQ(List.TotalABS(), Case.TotalABS);
        EXPECT_EQ(List.ValueRange(), Case.Max - Case.Min);
    }
    // Every kind of change refreshes the figures.
    Fill(List, {1, 2, 3});
    EXPECT_EQ(List.MaxValue(), 3);
    // Each kind of change below makes the figures be worked out again. Inserting 10 raises the
    // max, deleting it brings back 3, and SetValue gives a min of -5. Refilling with indexes gives
    // {0,1,2}, a total of 3.
    List.InsertValue(0, 10);
    EXPECT_EQ(List.MaxValue(), 10);
    List.DeleteValue(0);
    EXPECT_EQ(List.MaxValue(), 3);
    List.SetValue(1, -5);
    EXPECT_EQ(List.MinValue(), -5);
    List.FillWithIndexes();
    EXPECT_EQ(List.Total(), 3);
    List.ClearValues();
    EXPECT_EQ(List.Total(), 0);
}

// Each message carries the offending index. Last of an empty list reports -1, which is Count minus
// one.
TEST(ChartValueList, IndexedAccessIsCheckedAndRaisesTheListError)
{
    TChartValueList Empty(nullptr, "Y");
    TChartValueList Three(nullptr, "Y");
    Fill(Three, {1, 2, 3});
    const struct {
        const char* What;
        std::function<void()> Call;
        const char* Message;
    } Cases[] = {
        {"first of empty", [&] { Empty.First(); }, "List index out of bounds (0)"},
        {"last of empty", [&] { Empty.Last(); }, "List index out of bounds (-1)"},
        {"delete from empty", [&] { Empty.DeleteValue(0); }, "List index out of bounds (0)"},
        {"delete past end", [&] { Three.DeleteValue(3); }, "List index out of bounds (3)"},
        {"delete negative", [&] { Three.DeleteValue(-1); }, "List index out of bounds (-1)"},
        {"read past end", [&] { Three.Value(3); }, "List index out of bounds (3)"},
        {"write past end", [&] { Three.SetValue(5, 1); }, "List index out of bounds (5)"},
        {"insert past end", [&] { Three.InsertValue(4, 1); }, "List index out of bounds (4)"},
        {"swap past end", [&] { Three.SwapValues(0, 3); }, "List index out of bounds (3)"},
        {"compare past end", [&] { Three.CompareAt(3, 0); }, "List index out of bounds (3)"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TestSupport::MessageOfThrown<EListError>(Case.Call), Case.Message) << Case.What;
    // The failed calls left the values as they were.
    EXPECT_EQ(ValuesOf(Three), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Three.First(), 1);
    EXPECT_EQ(Three.Last(), 3);
    Three.InsertValue(3, 4);
    EXPECT_EQ(Three.Last(), 4);

    TValuesHolder Holder(nullptr);
    TChartValueLists& Lists = *Holder.ValuesList();
    // The holder's constructor registered X before Y.
    EXPECT_EQ(Lists.Count(), 2);
    EXPECT_EQ(Lists.GetValueList(0), Holder.XValues());
    EXPECT_EQ(Lists.GetValueList(1), Holder.YValues());
    EXPECT_EQ(TestSupport::MessageOfThrown<EListError>([&] { Lists.GetValueList(2); }),
              "List index out of bounds (2)");
    EXPECT_EQ(TestSupport::MessageOfThrown<EListError>([&] { Lists.GetValueList(-1); }),
              "List index out of bounds (-1)");
}

TEST(ChartValueList, TheSeriesListsOwnTheirValueLists)
{
    TValuesHolder Holder(nullptr);
    TChartValueLists& Lists = *Holder.ValuesList();
    // Lists built with the holder as owner join FLists after X and Y, in the order they are
    // created.
    auto* Bar = new TChartValueList(&Holder, "Bar");
    auto* Pie = new TChartValueList(&Holder, "Pie");
    EXPECT_EQ(Lists.Count(), 4);
    EXPECT_EQ(Lists.GetValueList(3), Pie);
    delete Bar;
    EXPECT_EQ(Lists.Count(), 3);
    // Deleting Bar took it out of the holder's lists, so Pie moves from index 3 to 2.
    EXPECT_EQ(Lists.GetValueList(2), Pie);
    // The lists keep to themselves on their own; Clear frees those it holds.
    TChartValueLists Spare;
    // Remove reports -1 for a list it does not hold.
    EXPECT_EQ(Spare.Remove(Pie), -1);
    Lists.Remove(Pie);
    Spare.Add(Pie);
    auto* Extra = new TChartValueList(nullptr, "Extra");
    Spare.Add(Extra);
    // Deleting Pie takes it out of Spare, the collection it was in at that point, and leaves
    // Extra. Lists is untouched, since Pie was removed from it earlier.
    delete Pie;
    EXPECT_EQ(Spare.Count(), 1);
    EXPECT_EQ(Lists.Count(), 2);
    // Clear frees Extra, which Spare still holds.
    Spare.Clear();
    EXPECT_EQ(Spare.Count(), 0);
}

TEST(ChartValueList, EditingTheValues)
{
    TValuesHolder Holder(nullptr);
    TChartValueList& List = *Holder.YValues();
    Fill(List, {4, 8, 8, 1});
    // IndexOfValue returns the first match, here the first 8, and -1 when the value is absent.
    EXPECT_EQ(List.IndexOfValue(8), 1);
    EXPECT_EQ(List.IndexOfValue(5), -1);
    List.InsertValue(2, 6);
    List.DeleteValue(0);
    // {4,8,8,1} with 6 inserted at 2 becomes {4,8,6,8,1}, and deleting index 0 leaves {8,6,8,1}.
    EXPECT_EQ(ValuesOf(List), (std::vector<double>{8, 6, 8, 1}));
    List.RotateFirstToLast();
    EXPECT_EQ(ValuesOf(List), (std::vector<double>{6, 8, 1, 8}));
    // Inserting, deleting and rotating told the owner's dependents nothing.
    EXPECT_TRUE(Holder.Notes.empty());
    List.SwapValues(2, 0);
    EXPECT_EQ(ValuesOf(List), (std::vector<double>{1, 8, 6, 8}));
    List.FillWithIndexes();
    EXPECT_EQ(ValuesOf(List), (std::vector<double>{0, 1, 2, 3}));
    // The swap and the refill together left exactly these two notes, both with event 4.
    EXPECT_EQ(Holder.Notes, (std::vector<std::string>{"4:2", "4:0"}));
    // The array grows a thousand values at a time.
    TChartValueList Big(nullptr, "Y");
    Big.AddValue(1);
    // The first value reserves room for 1000; value 1001 makes it grow to 2000.
    EXPECT_EQ(Big.Capacity(), 1000u);
    for (int I = 1; I < 1001; ++I)
        Big.AddValue(I);
    EXPECT_EQ(Big.Count(), 1001);
    EXPECT_EQ(Big.Capacity(), 2000u);
}

TEST(ChartValueList, SortingMovesWholePointsThroughTheOwner)
{
    // A fixed seed keeps the run repeatable. X values from 0 to 39 across 300 points give many
    // ties.
    std::mt19937 Random(7);
    for (TChartListOrder Order : {loAscending, loDescending}) {
        TValuesHolder Holder(nullptr);
        std::vector<std::pair<double, double>> Points;
        for (int I = 0; I < 300; ++I) {
            const double X = static_cast<double>(Random() % 40);
            Holder.XValues()->AddValue(X);
            // Y holds the point's index, so every point can be told apart after the sort.
            Holder.YValues()->AddValue(I);
            Points.emplace_back(X, I);
        }
        Holder.XValues()->SetOrder(Order);
        Holder.XValues()->SortByOrder();
        // Sorting X moved points through the owner's ExchangePoints rather than only within X.
        EXPECT_GT(Holder.Exchanges, 0);
        std::vector<double> Xs = ValuesOf(*Holder.XValues());
        if (Order == loAscending)
            EXPECT_TRUE(std::is_sorted(Xs.begin(), Xs.end()));
        else
            EXPECT_TRUE(std::is_sorted(Xs.rbegin(), Xs.rend()));
        // Each Y still stands beside its own X.
        std::vector<std::pair<double, double>> After;
        for (int I = 0; I < 300; ++I)
            After.emplace_back(Holder.XValues()->Value(I), Holder.YValues()->Value(I));
        // The pairs are compared as sorted collections, because points with equal X may end in any
        // order.
        std::sort(Points.begin(), Points.end());
        std::sort(After.begin(), After.end());
        EXPECT_EQ(After, Points);
    }
    TValuesHolder Unordered(nullptr);
    Fill(*Unordered.XValues(), {3, 1, 2});
    // A list with order loNone is left as it is, and the owner is asked for no exchange.
    Unordered.XValues()->SortByOrder();
    EXPECT_EQ(ValuesOf(*Unordered.XValues()), (std::vector<double>{3, 1, 2}));
    EXPECT_EQ(Unordered.Exchanges, 0);
    // A list without an owner sorts its own values.
    TChartValueList Alone(nullptr, "Y");
    Fill(Alone, {3, 1, 2, 1});
    Alone.SetOrder(loDescending);
    // With no owner, the list swaps its own values: {3,1,2,1} sorted descending gives {3,2,1,1}.
    Alone.SortByOrder();
    EXPECT_EQ(ValuesOf(Alone), (std::vector<double>{3, 2, 1, 1}));
    // Comparing 3 with 2 gives -1 under descending order, so CompareAt follows the list's order
    // rather than the raw size of the values.
    EXPECT_EQ(Alone.CompareAt(0, 1), -1);
}

TEST(ChartValueList, AssignTakesOrderDateTimeAndSourceButNotNameOrValues)
{
    TChartValueList From(nullptr, "From");
    Fill(From, {1, 2});
    From.SetOrder(loDescending);
    From.SetDateTime(true);
    From.SetValueSource("Amount");
    TValuesHolder Holder(nullptr);
    TChartValueList& To = *Holder.YValues();
    Fill(To, {9});
    // Order, date-time flag and value source are copied. The target keeps its name, its values and
    // its owner.
    To.Assign(&From);
    EXPECT_EQ(To.Order(), loDescending);
    EXPECT_TRUE(To.DateTime());
    EXPECT_EQ(To.ValueSource(), "Amount");
    EXPECT_EQ(To.Name(), "Y");
    EXPECT_EQ(ValuesOf(To), std::vector<double>{9});
    EXPECT_EQ(To.Owner(), &Holder);

    // Through the published table: every property but Name is taken.
    TChartValueList Source(nullptr, "Source");
    Source.SetOrder(loAscending);
    Source.SetValueSource("Total");
    Source.SetDateTime(true);
    // Each published property is checked on a fresh target assigned from Source; only Name should
    // differ.
    for (const TPropInfo* Info : GetPropList(&Source)) {
        TChartValueList Target(nullptr, "Target");
        Target.Assign(&Source);
        const bool Taken = GetPropValue(&Target, Info) == GetPropValue(&Source, Info);
        EXPECT_EQ(Taken, Info->Name != "Name") << Info->Name;
    }
}

TEST(ChartValueList, ASetterGivenItsCurrentValueNotifiesNobody)
{
    TValuesHolder Holder(nullptr);
    TChartValueList& List = *Holder.XValues();
    List.SetDateTime(true);
    List.SetValueSource("Day");
    List.SetOrder(loAscending);
    // Clears the counts left by the setup changes above.
    Holder.Repaints = Holder.Refills = 0;
    const std::vector<const TPropInfo*> Properties = GetPropList(&List);
    ASSERT_EQ(Properties.size(), 4u);
    for (const TPropInfo* Info : Properties) {
        // Writing back the value a property already has must call nothing on the holder.
        SetPropValue(&List, Info, GetPropValue(&List, Info));
        EXPECT_EQ(Holder.Calls(), 0) << Info->Name;
    }
    // A real change does notify, where the list has something to say.
    SetPropValue(&List, "DateTime", "False");
    EXPECT_EQ(Holder.Repaints, 1);
    SetPropValue(&List, "ValueSource", "Night");
    EXPECT_EQ(Holder.Refills, 1);
    EXPECT_FALSE(List.DateTime());
    EXPECT_EQ(List.ValueSource(), "Night");
}

std::string DumpOf(TComponent* Root)
{
    // The holder's component stream, written out as readable text so the tests can search it.
    return DumpComponentStream(TestSupport::ComponentStream(Root));
}

TEST(ChartValueList, TheListsStreamTheirPublishedTableAndComeBackAsTheyWere)
{
    TValuesHolder Holder(nullptr);
    Holder.SetName("Series1");
    const std::string Fresh = DumpOf(&Holder);
    // No declared defaults: the flag and the order always go, the name when it has one.
    EXPECT_NE(Fresh.find("  XValues.DateTime = False\n"
                         "  XValues.Name = 'X'\n"
                         "  XValues.Order = loNone\n"
                         "  YValues.DateTime = False\n"
                         "  YValues.Name = 'Y'\n"
                         "  YValues.Order = loNone\n"),
              std::string::npos)
        << Fresh;
    // Multiplier is never written, and ValueSource is left out while it is empty.
    EXPECT_EQ(Fresh.find("Multiplier"), std::string::npos) << Fresh;
    EXPECT_EQ(Fresh.find("ValueSource"), std::string::npos) << Fresh;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Holder));

    Holder.XValues()->SetDateTime(true);
    Holder.XValues()->SetOrder(loAscending);
    Holder.YValues()->SetOrder(loDescending);
    Holder.YValues()->SetValueSource("Count");
    // Renaming the Y list changes the prefix its properties stream under to "Bar" values? No: the
    // list is still published as YValues, as the ValueSource line searched below shows.
    Holder.YValues()->SetName("Bar");
    Holder.XValues()->AddValue(3);
    const std::string Changed = DumpOf(&Holder);
    EXPECT_NE(Changed.find("  YValues.ValueSource = 'Count'\n"), std::string::npos) << Changed;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Holder));
    // The values belong to the series' own data, not to the lists' properties.
    EXPECT_EQ(Changed.find("Values = ("), std::string::npos) << Changed;
}

// An older form: Multiplier written by a library that still scaled the values.
std::string OldStream(double XMultiplier, double YMultiplier)
{
    // Builds the stream by hand: the signature, the class and component names, the properties,
    // then one list end closing the properties and one closing the children.
    TStringStream Old;
    TWriter Writer(&Old);
    Writer.WriteSignature();
    Writer.WriteStr("TValuesHolder");
    Writer.WriteStr("Series1");
    Writer.WritePropName("XValues.DateTime");
    Writer.WriteBoolean(true);
    Writer.WritePropName("XValues.Multiplier");
    Writer.WriteFloat(XMultiplier);
    Writer.WritePropName("YValues.Multiplier");
    Writer.WriteFloat(YMultiplier);
    Writer.WritePropName("YValues.Order");
    Writer.WriteIdent("loAscending");
    Writer.WriteListEnd();
    Writer.WriteListEnd();
    return Old.DataString();
}

// Each multiplier other than 1 is dropped with one message box. (2.5,0) gives two boxes, since 0
// is not 1 either, and (1,1) gives none.
TEST(ChartValueList, AnOldMultiplierOtherThanOneIsDroppedWithAWord)
{
    const struct {
        double X, Y;
        int Boxes;
    } Cases[] = {{1, 1, 0}, {2.5, 1, 1}, {2.5, 0, 2}, {1, -1, 1}};
    for (const auto& Case : Cases) {
        // One scripted OK answer is queued for each box expected.
        TScriptedDialogs Dialogs;
        for (int I = 0; I < Case.Boxes; ++I)
            Dialogs.Answer(mrOk);
        TValuesHolder Read(nullptr);
        TStringStream In(OldStream(Case.X, Case.Y));
        In.ReadComponent(&Read);
        // The exact number of boxes shown must match the case.
        ASSERT_EQ(static_cast<int>(Dialogs.Calls().size()), Case.Boxes) << Case.X << " " << Case.Y;
        for (const TDialogRequest& Call : Dialogs.Calls()) {
            EXPECT_EQ(Call.Kind, TDialogKind::ShowMessage);
            EXPECT_EQ(Call.Text.rfind("Error: Multiplier property is obsolete.\r\n", 0), 0u)
                << Call.Text;
        }
        // Loading goes on around it.
        EXPECT_EQ(Read.Name(), "Series1");
        // The properties around the obsolete ones still load, and no multiplier survives into the
        // reloaded stream.
        EXPECT_TRUE(Read.XValues()->DateTime());
        EXPECT_EQ(Read.YValues()->Order(), loAscending);
        EXPECT_EQ(DumpOf(&Read).find("Multiplier"), std::string::npos);
    }
}

} // namespace ChartValueListTest
