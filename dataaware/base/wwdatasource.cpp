// dataaware/base/wwdatasource.cpp: the library's data source.
#include "dataaware/base/wwdatasource.h"

#include "platform/rtl/classregistry.h"

TwwDataSource::TwwDataSource(TComponent* AOwner) : TDataSource(AOwner)
{
    // Runs once, at the first construction; before that the class is not registered by name.
    static const bool Registered = [] {
        RegisterClass<TwwDataSource>();
        return true;
    }();
    (void)Registered;
}
