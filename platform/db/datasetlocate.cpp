// platform/db/datasetlocate.cpp: Locate's condition for an engine cursor, and the walk of a
// dataset without one.
#include "platform/db/datasetlocate.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/filtersql.h"
#include "platform/db/tabledesc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace {

bool IsLocateTextType(TFieldType Type)
{
    return Type == ftString || Type == ftFixedChar || Type == ftWideString || Type == ftMemo;
}

bool IsNoKeyValue(const Variant& Value)
{
    return Value.IsNull() || Value.IsEmpty();
}

} // namespace

// A GLOB pattern that every text whose Ansi upper case begins with (or, not Partial, equals)
// Key's upper case matches, for a Key of ASCII alone; empty for any other Key. SQLite runs a
// GLOB itself, so it goes before the folded compare and spares the fold on most records.
std::string FoldedKeyGlob(const std::string& Key, bool Partial)
{
    std::string Glob;
    for (char C : Key) {
        if (static_cast<unsigned char>(C) >= 0x80 || C == '\0')
            return {};
        const char Upper = (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
        if (Upper >= 'A' && Upper <= 'Z') {
            Glob += '[';
            Glob += Upper;
            Glob += static_cast<char>(Upper + 32);
            Glob += AnsiLetterFoldsOf(Upper);
            Glob += ']';
        } else if (C == '*' || C == '?' || C == '[') {
            Glob += std::string("[") + C + "]";
        } else {
            Glob += C;
        }
    }
    return Partial ? Glob + "*" : Glob;
}

std::string AnsiLetterFoldsOf(char Upper)
{
    // The characters besides the letter's two cases that AnsiUpperCase folds to it.
    switch (Upper) {
    case 'I':
        return "\u0131"; // dotless i
    case 'S':
        return "\u017F"; // long s
    default:
        return {};
    }
}

std::vector<Variant> TDataSetLocate::KeyList(const std::vector<std::string>& Fields,
                                             const Variant& KeyValues)
{
    if (Fields.size() == 1 && !VarIsArray(KeyValues))
        return {KeyValues};
    if (!VarIsArray(KeyValues)) {
        if (Fields.size() == 1)
            return {KeyValues};
        DatabaseError(DBConsts::SFieldIndexError);
    }
    std::vector<Variant> Values;
    const int High = VarArrayHighBound(KeyValues, 1);
    for (int I = VarArrayLowBound(KeyValues, 1); I <= High; ++I)
        Values.push_back(KeyValues[I]);
    if (Values.size() != Fields.size())
        DatabaseError(DBConsts::SFieldIndexError);
    return Values;
}

TCursorCondition TDataSetLocate::Condition(const TTableDesc& Table, const std::string& KeyFields,
                                           const Variant& KeyValues, TLocateOptions Options)
{
    const std::vector<std::string> Names = SplitFieldNames(KeyFields);
    if (Names.empty())
        DatabaseErrorFmt(DBConsts::SFieldNotFound, KeyFields);
    const std::vector<Variant> Values = KeyList(Names, KeyValues);
    TFilterExpr Tree;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        const int Column = Table.FieldIndex(Names[I]);
        if (Column < 0)
            DatabaseErrorFmt(DBConsts::SFieldNotFound, Names[I]);
        const TFieldDesc& Field = Table.Fields[static_cast<std::size_t>(Column)];
        TFilterExpr Term;
        if (IsNoKeyValue(Values[I])) {
            Term = TFilterNode::Unary(fxISNULL, TFilterNode::Field(Field.Name));
        } else {
            const bool Text = IsLocateTextType(Field.Type.FieldType);
            TFilterValueType Type = Text ? fvString : FilterValueTypeOf(Field.Type.FieldType);
            // A typed key for a number column is compared as SQLite compares it: a text that
            // reads as a number finds that number, any other text the same text stored there.
            const bool Number = Type == fvSmallint || Type == fvInteger || Type == fvLargeint ||
                                Type == fvDouble || Type == fvBCD;
            if (Type == fvNone || (Number && Values[I].VarType() == varString))
                Type = fvString;
            // So is a number or a word typed for a date or Boolean column: only a date's text
            // (or True or False) is its type.
            if (Values[I].VarType() == varString && Type != fvString) {
                const std::string Typed = Trim(Values[I].AsString());
                TDateTime Moment = 0;
                bool Reads = true;
                switch (Type) {
                case fvBoolean:
                    Reads = SameText(Typed, "True") || SameText(Typed, "False");
                    break;
                case fvDate:
                    Reads = TryStrToDate(Typed, Moment);
                    break;
                case fvTime:
                    Reads = TryStrToTime(Typed, Moment);
                    break;
                case fvTimeStamp:
                    Reads = TryStrToDateTime(Typed, Moment) || TryStrToDate(Typed, Moment);
                    break;
                default:
                    break;
                }
                // A lone number reads as a day of this month; SQLite takes it as the number.
                double Figure = 0;
                if (!Reads || (Type != fvBoolean && TryStrToFloat(Typed, Figure)))
                    Type = fvString;
            }
            const int Places = Field.Type.FieldType == ftBCD ? Field.Type.Size : 0;
            TFilterExpr Constant;
            if (Type != fvString) {
                // A text that is no date (or Boolean) for such a column: the same text stored.
                try {
                    Constant = TFilterNode::Constant(Type, Values[I], Places);
                } catch (const EVariantError&) {
                    Type = fvString;
                } catch (const EConvertError&) {
                    Type = fvString;
                }
            }
            if (Type == fvString)
                Constant = TFilterNode::Constant(fvString, Variant(Values[I].AsString()));
            Term = TFilterNode::Binary(Text && Options.Contains(loPartialKey) ? fxPARTIAL : fxEQ,
                                       TFilterNode::Field(Field.Name), std::move(Constant));
        }
        Tree =
            Tree ? TFilterNode::Binary(fxAND, std::move(Tree), std::move(Term)) : std::move(Term);
    }
    // A key's "*" is itself: only loPartialKey compares the start.
    TFilterOptions FilterOptions{foNoPartialCompare};
    if (Options.Contains(loCaseInsensitive))
        FilterOptions.Include(foCaseInsensitive);
    TSQLCondition SQL = FilterToSQL(*Tree, Table, FilterOptions);
    if (!Options.Contains(loCaseInsensitive))
        return TCursorCondition{std::move(SQL.Where), std::move(SQL.Params)};
    // The folded compares, each behind a GLOB that SQLite runs without the fold.
    std::string Where;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        const TFieldDesc& Field =
            Table.Fields[static_cast<std::size_t>(Table.FieldIndex(Names[I]))];
        if (IsNoKeyValue(Values[I]) || !IsLocateTextType(Field.Type.FieldType))
            continue;
        const std::string Glob =
            FoldedKeyGlob(Values[I].AsString(), Options.Contains(loPartialKey));
        if (Glob.empty())
            continue;
        TRawValue Pattern;
        Pattern.Kind = TRawValue::rkText;
        Pattern.Bytes = Glob;
        SQL.Params.push_back(std::move(Pattern));
        Where +=
            QuoteIdentifier(Field.Name) + " GLOB ?" + std::to_string(SQL.Params.size()) + " AND ";
    }
    return TCursorCondition{Where + "(" + SQL.Where + ")", std::move(SQL.Params)};
}

bool TDataSetLocate::Matches(const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                             TLocateOptions Options)
{
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        const Variant Have = Fields[I]->Value();
        if (IsNoKeyValue(Values[I]) || IsNoKeyValue(Have)) {
            if (IsNoKeyValue(Values[I]) != IsNoKeyValue(Have))
                return false;
            continue;
        }
        if (IsLocateTextType(Fields[I]->DataType())) {
            std::string A = Have.AsString(), B = Values[I].AsString();
            if (Options.Contains(loCaseInsensitive)) {
                A = AnsiUpperCase(A);
                B = AnsiUpperCase(B);
            }
            if (Options.Contains(loPartialKey) ? A.compare(0, B.size(), B) != 0 : A != B)
                return false;
        } else if (VarCompareValue(Have, Values[I]) != vrEqual) {
            return false;
        }
    }
    return true;
}

bool TDataSetLocate::Walk(TDataSet& DataSet, const std::string& KeyFields, const Variant& KeyValues,
                          TLocateOptions Options)
{
    DataSet.CheckBrowseMode();
    std::vector<TField*> Fields;
    DataSet.Fields()->GetFieldList(Fields, KeyFields);
    const std::vector<Variant> Values = KeyList(SplitFieldNames(KeyFields), KeyValues);
    const TBookmarkStr Saved = DataSet.Bookmark();
    bool Found = false;
    DataSet.DisableControls();
    try {
        for (DataSet.First(); !DataSet.Eof() && !Found; DataSet.Next())
            if (Matches(Fields, Values, Options)) {
                Found = true;
                break;
            }
        if (!Found && !Saved.empty())
            DataSet.SetBookmark(Saved);
    } catch (...) {
        DataSet.EnableControls();
        throw;
    }
    DataSet.EnableControls();
    return Found;
}
