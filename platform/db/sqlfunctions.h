// platform/db/sqlfunctions.h: what every connection of the engine knows beyond SQLite: upper()
// and lower() fold per character as AnsiUpperCase and AnsiLowerCase do (UTF-8 when the text is
// valid UTF-8, else Windows-1252, the result in UTF-8), and LIKE tells case apart.
#pragma once

struct sqlite3;

void RegisterSQLFunctions(sqlite3* Handle);
