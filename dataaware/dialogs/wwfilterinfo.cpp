/*
 * Implements the filter dialog's persistent settings classes. RegisterFilterInfoTypes publishes
 * the enumerations by name, and the classes' properties with their defaults, to the property
 * registry once per process. Each class's constructor calls it, so registration happens before any
 * instance exists. Each Assign copies field by field from a source of the same class and passes
 * other sources to the base class. TwwFieldOperators' setters trim the new word and warn when two
 * operator words coincide.
 */
#include "dataaware/dialogs/wwfilterinfo.h"

#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"

void RegisterFilterInfoTypes()
{
    // The function-local static's initializer runs once, and C++ makes that once thread-safe;
    // later calls do nothing.
    static const bool Done = [] {
        // The names are listed in declaration order, so a stored index maps to its enumerator:
        // index 2 is fdMatchExact.
        RegisterEnumeration<TwwFilterMatchType>(
            {"fdMatchStart", "fdMatchAny", "fdMatchExact", "fdMatchEnd", "fdMatchRange"});
        RegisterEnumeration<TwwDatasetFilterType>(
            {"fdUseOnFilter", "fdUseFilterProp", "fdUseBothFilterTypes"});
        RegisterEnumeration<TwwQueryFormatDateMode>(
            {"qfdMonthDayYear", "qfdDayMonthYear", "qfdYearMonthDay"});
        RegisterEnumeration<TwwFilterMethod>({"fdByFilter", "fdByQueryModify"});
        // The published defaults equal the members' initial values in the header: or, and, null.
        TPublished<TwwFieldOperators>()
            .Property("OrChar", &TwwFieldOperators::OrChar, &TwwFieldOperators::SetOrChar)
            .Default("or")
            .Property("AndChar", &TwwFieldOperators::AndChar, &TwwFieldOperators::SetAndChar)
            .Default("and")
            .Property("NullChar", &TwwFieldOperators::NullChar, &TwwFieldOperators::SetNullChar)
            .Default("null");
        using O = TwwFilterPropertyOptions;
        TPublished<O>()
            .Property("DatasetFilterType", &O::DatasetFilterType, &O::SetDatasetFilterType)
            .Default(fdUseOnFilter)
            .Property("UseLikeOperator", &O::UseLikeOperator, &O::SetUseLikeOperator)
            .Default(false)
            .Property("LikeWildcardChar", &O::LikeWildcardChar, &O::SetLikeWildcardChar)
            .Default("%")
            .Property("LikeSupportsUpperKeyword", &O::LikeSupportsUpperKeyword,
                      &O::SetLikeSupportsUpperKeyword)
            .Default(false)
            .Property("UseBracketsAroundFields", &O::UseBracketsAroundFields,
                      &O::SetUseBracketsAroundFields)
            .Default(true);
        using I = TwwSQLTablesCollectionItem;
        // Table names have no default.
        TPublished<I>()
            .Property("TableName", &I::TableName, &I::SetTableName)
            .Property("TableAliasName", &I::TableAliasName, &I::SetTableAliasName);
        return true;
    }();
    (void)Done;
}

TwwFieldOperators::TwwFieldOperators()
{
    RegisterFilterInfoTypes();
}

void TwwFieldOperators::Assign(const TPersistent* Source)
{
    // All three words are copied together, with no trimming and no warning.
    if (const auto* Other = dynamic_cast<const TwwFieldOperators*>(Source)) {
        FWords = Other->FWords;
        return;
    }
    TPersistent::Assign(Source);
}

void TwwFieldOperators::SetWord(std::string& Target, const std::string& Value)
{
    // The comparison uses the untrimmed Value, so " or " against "or" goes on and stores "or"
    // again.
    if (Target == Value)
        return;
    Target = Trim(Value);
    // The check runs after the assignment, so the warning leaves the new word in place. Setting
    // AndChar to "OR" while OrChar is "or" warns.
    if (SameText(FWords.OrChar, FWords.AndChar) || SameText(FWords.OrChar, FWords.NullChar) ||
        SameText(FWords.AndChar, FWords.NullChar))
        MessageDlg("Operators do not have a unique value.", mtWarning, {mbOK}, 0);
}

void TwwFieldOperators::SetOrChar(const std::string& Value)
{
    SetWord(FWords.OrChar, Value);
}

void TwwFieldOperators::SetAndChar(const std::string& Value)
{
    SetWord(FWords.AndChar, Value);
}

void TwwFieldOperators::SetNullChar(const std::string& Value)
{
    SetWord(FWords.NullChar, Value);
}

TwwFilterPropertyOptions::TwwFilterPropertyOptions()
{
    RegisterFilterInfoTypes();
}

void TwwFilterPropertyOptions::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwFilterPropertyOptions*>(Source)) {
        FDatasetFilterType = Other->FDatasetFilterType;
        FUseLikeOperator = Other->FUseLikeOperator;
        FLikeWildcardChar = Other->FLikeWildcardChar;
        FLikeSupportsUpperKeyword = Other->FLikeSupportsUpperKeyword;
        FUseBracketsAroundFields = Other->FUseBracketsAroundFields;
        return;
    }
    TPersistent::Assign(Source);
}

TwwSQLTablesCollectionItem::TwwSQLTablesCollectionItem(TCollection* Collection)
    : TCollectionItem(Collection)
{
    RegisterFilterInfoTypes();
}

void TwwSQLTablesCollectionItem::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwSQLTablesCollectionItem*>(Source)) {
        FTableName = Other->FTableName;
        FTableAliasName = Other->FTableAliasName;
        return;
    }
    TCollectionItem::Assign(Source);
}

std::string TwwSQLTablesCollectionItem::GetDisplayName() const
{
    // Shown is either a member or a temporary bound to the const reference, which lives until the
    // end of the statement.
    const std::string& Shown = !FTableAliasName.empty() ? FTableAliasName
                               : !FTableName.empty()    ? FTableName
                                                        : std::string("<Unassigned>");
    // Index() is the item's position, so "1 - CUST".
    return std::to_string(Index()) + " - " + Shown;
}

// Passing the item class lets the collection create TwwSQLTablesCollectionItem entries.
TwwSQLTablesCollection::TwwSQLTablesCollection(TPersistent* AOwner)
    : TOwnedCollection(AOwner, CollectionItemClass<TwwSQLTablesCollectionItem>())
{
}
