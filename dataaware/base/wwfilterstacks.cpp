/*
 * Pop on either stack removes the top item and returns an empty value, not an error, when the
 * stack is empty.
 */
#include "dataaware/base/wwfilterstacks.h"

std::string TStackStr::Pop()
{
    int Last = FItems.Count() - 1;
    if (Last < 0)
        return {};
    std::string S = FItems.Strings(Last);
    FItems.Delete(Last);
    return S;
}

TNode* TStackPtr::Pop()
{
    if (FItems.empty())
        return nullptr;
    TNode* Node = FItems.back();
    FItems.pop_back();
    return Node;
}
