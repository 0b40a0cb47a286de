/*
 * Maps the stock cursor values to their identifier strings and back through one table, falls back
 * to decimal numbers for values that have no identifier, and registers both mappings with the
 * property registry under the type name TCursor. The namespace-scope Registered initializer calls
 * RegisterCursorIdents while this unit is initialized, and RegisterCursorIdents refers to
 * Registered through a void cast.
 */
#include "platform/ui/cursors.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

namespace {

struct TCursorIdent {
    TCursor Value;
    const char* Name;
};

// crSize shares its value with crSizeAll; the value reads back as crSizeAll.
const TCursorIdent Idents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},     {crSize, "crSize"},
};

// Runs RegisterCursorIdents during static initialization of this unit.
const bool Registered = (RegisterCursorIdents(), true);

} // namespace

bool CursorToIdent(TCursor Cursor, std::string& Ident)
{
    // First match wins: crSizeAll precedes crSize in the table, so the value -22 yields
    // "crSizeAll".
    for (const TCursorIdent& Entry : Idents) {
        if (Entry.Value == Cursor) {
            Ident = Entry.Name;
            return true;
        }
    }
    return false;
}

bool IdentToCursor(const std::string& Ident, TCursor& Cursor)
{
    for (const TCursorIdent& Entry : Idents) {
        // SameText ignores case, so "CRHANDPOINT" gives -21.
        if (SameText(Ident, Entry.Name)) {
            Cursor = Entry.Value;
            return true;
        }
    }
    return false;
}

std::string CursorToString(TCursor Cursor)
{
    std::string Ident;
    return CursorToIdent(Cursor, Ident) ? Ident : IntToStr(Cursor);
}

TCursor StringToCursor(const std::string& S)
{
    TCursor Cursor = 0;
    if (IdentToCursor(S, Cursor))
        return Cursor;
    // Any decimal is accepted, so "-5" gives -5 although no stock cursor has that value.
    return StrToInt(S);
}

void GetCursorValues(const std::function<void(const std::string&)>& Proc)
{
    for (const TCursorIdent& Entry : Idents)
        Proc(Entry.Name);
}

void RegisterCursorIdents()
{
    (void)Registered;
    RegisterIntegerConsts("TCursor", IdentToCursor, CursorToIdent);
}
