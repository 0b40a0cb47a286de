// dataaware/base/wwqbeanswer.h: the directory of a database alias, and the answer table a
// statement writes when it names one (":alias:table" or a path).
#pragma once

#include <string>

class TDataSet;
struct TEngineStatement;

namespace wwcommon {

// The alias's directory from the engine's configuration; empty when it has none.
void GetAliasPath(const std::string& Alias, std::string& Path);
// Makes the answer table AnswerName for Statement; true when the statement may run. Never
// raises: failures are shown in boxes.
bool PrepareQBEAnswerTable(TDataSet* DataSet, TEngineStatement* Statement,
                           const std::string& AnswerName);

} // namespace wwcommon
