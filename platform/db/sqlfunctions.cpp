#include "platform/db/sqlfunctions.h"

#include "platform/rtl/strings.h"

#include <sqlite3.h>

#include <new>
#include <string>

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

} // namespace

void RegisterSQLFunctions(sqlite3* Handle)
{
    const int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(Handle, "upper", 1, Flags, nullptr, FoldFunction<AnsiUpperCase>,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(Handle, "lower", 1, Flags, nullptr, FoldFunction<AnsiLowerCase>,
                               nullptr, nullptr, nullptr);
    sqlite3_exec(Handle, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
}
