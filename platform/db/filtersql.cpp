#include "platform/db/filtersql.h"

#include "platform/db/dberrors.h"

TSQLCondition FilterToSQL(const TFilterNode&, const TTableDesc&, TFilterOptions, int)
{
    DatabaseError("not yet");
}

struct TFilterEvaluator::TImpl {};

TFilterEvaluator::TFilterEvaluator(const TFilterNode&, const TTableDesc&, TFilterOptions)
    : FImpl(std::make_unique<TImpl>())
{
}

TFilterEvaluator::~TFilterEvaluator() = default;

bool TFilterEvaluator::Matches(const std::vector<Variant>&) const
{
    return false;
}

bool EvaluateFilter(const TFilterNode& Tree, const TTableDesc& Table,
                    const std::vector<Variant>& Record, TFilterOptions Options)
{
    return TFilterEvaluator(Tree, Table, Options).Matches(Record);
}
