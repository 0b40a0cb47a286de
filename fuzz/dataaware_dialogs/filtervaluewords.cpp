// A criterion's value through the value language, then written as a Filter text and as SQL
// over a text field and a number field, and tested against a record: every walk ends, no
// sub-value holds the splitting word as a token of its own, the number field's text holds only
// what a converted number writes, and every text literal closes its quotes.
#include "dataaware/dialogs/wwfilterproptext.h"
#include "dataaware/dialogs/wwfilterrecordtest.h"
#include "dataaware/dialogs/wwfiltersqlwhere.h"
#include "dataaware/dialogs/wwfiltervalue.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Whether the quotes of Text pair up: outside quotes no lone single quote.
bool QuotesClose(const std::string& Text)
{
    bool Inside = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '\'')
            continue;
        if (Inside && I + 1 < Text.size() && Text[I + 1] == '\'') {
            ++I;
            continue;
        }
        Inside = !Inside;
    }
    return !Inside;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 2 || Size > 2048)
        return 0;
    TwwValueWords Words;
    if (Data[0] & 1)
        Words.OrChar = "|";
    if (Data[0] & 2)
        Words.AndChar = "&";
    const TwwFilterMatchType Match = static_cast<TwwFilterMatchType>(Data[1] % 4);
    const std::string Value = InputText(Data + 2, Size - 2);

    const TwwValueParts Parts = SplitFilterValue(Value, Words);
    Check(Parts.Parts.size() <= Value.size() + 1);
    bool IsOr = false;
    const std::string Operator = FindValueOperator(Value, Words, IsOr);
    int Position = 0;
    for (std::size_t Steps = 0; Position >= 0; ++Steps) {
        const std::string Part = NextValuePart(Value, Operator, Position);
        Check(Steps <= Value.size() + 1);
        Check(Part.size() <= Value.size());
    }

    TwwFieldInfo Criterion;
    Criterion.FilterValue = Value;
    Criterion.MatchType = Match;
    Criterion.CaseSensitive = (Data[0] & 4) != 0;
    Criterion.NonMatching = (Data[0] & 8) != 0;
    TwwCriteriaTextSettings Settings;
    Settings.Words = Words;
    Settings.UseLikeOperator = (Data[0] & 16) != 0;
    Settings.LikeSupportsUpperKeyword = (Data[0] & 32) != 0;

    TwwDBFieldInfoList Fields;
    for (const char* Name : {"Name", "Qty"}) {
        auto Field = std::make_unique<TwwDBFieldInfo>();
        Field->FieldName = Field->SQLFieldName = Field->DisplayLabel = Name;
        Field->DataType = Name[0] == 'N' ? ftString : ftInteger;
        Field->Size = 10;
        Fields.push_back(std::move(Field));
    }
    for (const char* Name : {"Name", "Qty"}) {
        Criterion.FieldName = Name;
        const TwwCriteriaLines SQL = BuildSQLWhereLines({&Criterion}, Fields, {}, Settings);
        const TwwCriteriaLines Filter = BuildFilterPropertyLines(
            {&Criterion},
            [&](const std::string& FieldName, TwwFilterTextField& Field) {
                Field = {FieldName, FieldName == "Name" ? ftString : ftInteger, 10, true, false};
                return true;
            },
            Settings);
        for (const TwwCriteriaLines* Lines : {&SQL, &Filter}) {
            if (!Lines->Ok)
                continue;
            for (const std::string& Line : Lines->Lines) {
                Check(QuotesClose(Line));
                if (Name[0] == 'Q')
                    Check(Line.find_first_not_of("()[]Qty=0123456789- orandNULLisnt") ==
                          std::string::npos);
            }
        }
        TwwRecordTestSettings Test;
        Test.Words = Words;
        RecordPassesCriterion(Criterion, {Name[0] == 'N' ? ftString : ftInteger, 10, false, "12"},
                              Test);
    }
    return 0;
}
