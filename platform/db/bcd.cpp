#include "platform/db/bcd.h"

#include "platform/db/dberrors.h"

int DoubleToBcd(double, int, int, TBcd& Bcd)
{
    Bcd.fill(0);
    return DBIERR_INVALIDPARAM;
}

int BcdToDouble(const TBcd&, double& Value)
{
    Value = 0;
    return DBIERR_INVALIDPARAM;
}
