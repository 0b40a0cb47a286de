#include "platform/db/sqlfunctions.h"

#include "platform/db/fieldvalues.h"
#include "platform/rtl/strings.h"

#include <sqlite3.h>

#include <new>
#include <string>
#include <string_view>

namespace {

template <std::string (*Fold)(const std::string&)>
void FoldFunction(sqlite3_context* Context, int, sqlite3_value** Args)
{
    if (sqlite3_value_type(Args[0]) == SQLITE_NULL) {
        sqlite3_result_null(Context);
        return;
    }
    const unsigned char* Text = sqlite3_value_text(Args[0]);
    int Size = sqlite3_value_bytes(Args[0]);
    if (Text == nullptr) {
        sqlite3_result_error_nomem(Context);
        return;
    }
    try {
        std::string Result =
            Fold(std::string(reinterpret_cast<const char*>(Text), static_cast<std::size_t>(Size)));
        sqlite3_result_text64(Context, Result.data(), Result.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(Context);
    }
}

// engine_iso_text(Value, Type): 1 when Value is a text a field of Type (ftDate, ftTime or
// ftDateTime) reads as an ISO 8601 date, else 0; what a date-named column of another program's
// table is checked with, inside one query.
void ISOTextFunction(sqlite3_context* Context, int, sqlite3_value** Args)
{
    const auto Type = static_cast<TFieldType>(sqlite3_value_int(Args[1]));
    if (sqlite3_value_type(Args[0]) != SQLITE_TEXT ||
        (Type != ftDate && Type != ftTime && Type != ftDateTime)) {
        sqlite3_result_int(Context, 0);
        return;
    }
    const unsigned char* Text = sqlite3_value_text(Args[0]);
    const int Size = sqlite3_value_bytes(Args[0]);
    if (Text == nullptr) {
        sqlite3_result_error_nomem(Context);
        return;
    }
    const std::string_view View(reinterpret_cast<const char*>(Text),
                                static_cast<std::size_t>(Size));
    TDateTime Value = 0;
    sqlite3_result_int(Context, ISOTextToDateTime(View, Type, Value) ? 1 : 0);
}

} // namespace

void RegisterSQLFunctions(sqlite3* Handle)
{
    const int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(Handle, "upper", 1, Flags, nullptr, FoldFunction<AnsiUpperCase>,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(Handle, "lower", 1, Flags, nullptr, FoldFunction<AnsiLowerCase>,
                               nullptr, nullptr, nullptr);
    // The engine's own: no view, trigger or check of a file may call it.
    sqlite3_create_function_v2(Handle, "engine_iso_text", 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               ISOTextFunction, nullptr, nullptr, nullptr);
    sqlite3_exec(Handle, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
}
