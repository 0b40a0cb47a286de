// dataaware/base/wwdatasource.h: TwwDataSource, the library's data source; the library's
// controls recognise it by class, and it adds nothing to TDataSource.
#pragma once

#include "platform/db/datasource.h"

class TwwDataSource : public TDataSource {
public:
    explicit TwwDataSource(TComponent* AOwner);
};
