// platform/db/sqlfunctions.h: what every connection of the engine knows beyond SQLite: upper()
// and lower() fold per character as AnsiUpperCase and AnsiLowerCase do (as UTF-8 when the text
// is valid UTF-8, else byte by byte as Windows-1252), LIKE tells case apart, and the engine's own
// engine_iso_text(value, field type) tells whether a date field reads the value as an ISO date.
#pragma once

struct sqlite3;

void RegisterSQLFunctions(sqlite3* Handle);
