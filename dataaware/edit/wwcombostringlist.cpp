/*
 * Items that report every change. Each mutating override calls the TStringList base first, then
 * ItemsChanged. ItemsChanged fires OnItemsChanged when one is set, so the handler always sees the
 * list already changed.
 */
#include "dataaware/edit/wwcombostringlist.h"

void TwwComboStringList::ItemsChanged()
{
    // An unset handler is allowed; the change then goes unreported.
    if (OnItemsChanged)
        OnItemsChanged();
}

int TwwComboStringList::Add(const std::string& S)
{
    const int Result = TStringList::Add(S);
    ItemsChanged();
    return Result;
}

int TwwComboStringList::AddObject(const std::string& S, TObject* AObject)
{
    const int Result = TStringList::AddObject(S, AObject);
    ItemsChanged();
    return Result;
}

void TwwComboStringList::AddLine(std::string&& S)
{
    TStringList::AddLine(std::move(S));
    ItemsChanged();
}

void TwwComboStringList::Insert(int Index, const std::string& S)
{
    TStringList::Insert(Index, S);
    ItemsChanged();
}

void TwwComboStringList::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    TStringList::InsertObject(Index, S, AObject);
    ItemsChanged();
}

void TwwComboStringList::Delete(int Index)
{
    TStringList::Delete(Index);
    ItemsChanged();
}

void TwwComboStringList::Clear()
{
    TStringList::Clear();
    ItemsChanged();
}

void TwwComboStringList::Exchange(int Index1, int Index2)
{
    TStringList::Exchange(Index1, Index2);
    ItemsChanged();
}
