#include "platform/db/filterblob.h"

#include "platform/db/dberrors.h"

int FilterBlobErrorCode(TFilterBlobError Error)
{
    return Error == fbeNone ? DBIERR_NONE : DBIERR_INVALIDPARAM;
}

std::string FilterBlobErrorText(TFilterBlobError)
{
    return "";
}

TFilterBlobError ReadFilterBlob(const void*, std::size_t, TFilterExpr& Tree)
{
    Tree.reset();
    return fbeTooShort;
}

std::vector<std::uint8_t> WriteFilterBlob(const TFilterNode&)
{
    return {};
}
