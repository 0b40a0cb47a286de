// dataaware/dialogs/wwfilterinfo.h: what the filter dialog works on: a criterion the user
// entered (TwwFieldInfo), a field it offers (TwwDBFieldInfo), the words of the value language
// (TwwFieldOperators), how a Filter text is written (TwwFilterPropertyOptions) and the tables
// a query's fields come from (TwwSQLTablesCollection).
#pragma once

#include "platform/db/fieldtypes.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/object.h"

#include <memory>
#include <string>
#include <vector>

enum TwwFilterMatchType { fdMatchStart, fdMatchAny, fdMatchExact, fdMatchEnd, fdMatchRange };
enum TwwDatasetFilterType { fdUseOnFilter, fdUseFilterProp, fdUseBothFilterTypes };
enum TwwQueryFormatDateMode { qfdMonthDayYear, qfdDayMonthYear, qfdYearMonthDay };
enum TwwFilterMethod { fdByFilter, fdByQueryModify };

// One criterion. A value criterion compares FilterValue; a range one (fdMatchRange) MinValue
// and MaxValue, either of which may be empty.
class TwwFieldInfo : public TObject {
public:
    std::string FieldName; // empty until resolved from the display label
    std::string DisplayLabel;
    TwwFilterMatchType MatchType = fdMatchStart;
    std::string FilterValue;
    std::string MinValue;
    std::string MaxValue;
    bool CaseSensitive = false;
    bool NonMatching = false;
};

// One field the dialog offers.
class TwwDBFieldInfo : public TObject {
public:
    std::string FieldName; // the criteria's key, unique within the list
    std::string SQLFieldName;
    std::string TableAlias; // may be empty
    TFieldType DataType = ftUnknown;
    std::string DisplayLabel;
    int Size = 0;
};

using TwwFieldInfoList = std::vector<std::unique_ptr<TwwFieldInfo>>;
using TwwDBFieldInfoList = std::vector<std::unique_ptr<TwwDBFieldInfo>>;

// The words of the value language: "Smith or Jones", "10 and 20", "null".
struct TwwValueWords {
    std::string OrChar = "or";
    std::string AndChar = "and";
    std::string NullChar = "null";
};

class TwwFieldOperators : public TPersistent {
public:
    TwwFieldOperators();
    void Assign(const TPersistent* Source) override;

    const std::string& OrChar() const { return FWords.OrChar; }
    void SetOrChar(const std::string& Value);
    const std::string& AndChar() const { return FWords.AndChar; }
    void SetAndChar(const std::string& Value);
    const std::string& NullChar() const { return FWords.NullChar; }
    void SetNullChar(const std::string& Value);
    const TwwValueWords& Words() const { return FWords; }

private:
    // Trims the new word; warns when two words are then equal without case (the word stays).
    void SetWord(std::string& Target, const std::string& Value);
    TwwValueWords FWords;
};

class TwwFilterPropertyOptions : public TPersistent {
public:
    TwwFilterPropertyOptions();
    void Assign(const TPersistent* Source) override;

    TwwDatasetFilterType DatasetFilterType() const { return FDatasetFilterType; }
    void SetDatasetFilterType(TwwDatasetFilterType Value) { FDatasetFilterType = Value; }
    bool UseLikeOperator() const { return FUseLikeOperator; }
    void SetUseLikeOperator(bool Value) { FUseLikeOperator = Value; }
    const std::string& LikeWildcardChar() const { return FLikeWildcardChar; }
    void SetLikeWildcardChar(const std::string& Value) { FLikeWildcardChar = Value; }
    bool LikeSupportsUpperKeyword() const { return FLikeSupportsUpperKeyword; }
    void SetLikeSupportsUpperKeyword(bool Value) { FLikeSupportsUpperKeyword = Value; }
    bool UseBracketsAroundFields() const { return FUseBracketsAroundFields; }
    void SetUseBracketsAroundFields(bool Value) { FUseBracketsAroundFields = Value; }

private:
    TwwDatasetFilterType FDatasetFilterType = fdUseOnFilter;
    bool FUseLikeOperator = false;
    std::string FLikeWildcardChar = "%";
    bool FLikeSupportsUpperKeyword = false;
    bool FUseBracketsAroundFields = true;
};

class TwwSQLTablesCollectionItem : public TCollectionItem {
public:
    explicit TwwSQLTablesCollectionItem(TCollection* Collection);
    void Assign(const TPersistent* Source) override;

    const std::string& TableName() const { return FTableName; }
    void SetTableName(const std::string& Value) { FTableName = Value; }
    const std::string& TableAliasName() const { return FTableAliasName; }
    void SetTableAliasName(const std::string& Value) { FTableAliasName = Value; }

protected:
    // "0 - alias", else "0 - table", else "0 - <Unassigned>".
    std::string GetDisplayName() const override;

private:
    std::string FTableName;
    std::string FTableAliasName;
};

class TwwSQLTablesCollection : public TOwnedCollection {
public:
    explicit TwwSQLTablesCollection(TPersistent* AOwner);
    TwwSQLTablesCollectionItem* Item(int Index) const
    {
        return static_cast<TwwSQLTablesCollectionItem*>(Items(Index));
    }
};

// The enumerations and classes above by name, for the property registry; idempotent.
void RegisterFilterInfoTypes();
