#include "platform/db/sqlfunctions.h"

void RegisterSQLFunctions(sqlite3*) {}
