// dataaware/dialogs/wwnavdatalink.h: TwwNavDataLink, the navigator's link to its data source: the
// dataset's changes of data, of editing and of its active state reach the navigator.
#pragma once

#include "platform/db/datasource.h"

class TwwDBNavigator;

class TwwNavDataLink : public TDataLink {
public:
    explicit TwwNavDataLink(TwwDBNavigator* ANavigator) : FNavigator(ANavigator) {}

protected:
    void DataSetChanged() override;
    void EditingChanged() override;
    void ActiveChanged() override;

private:
    TwwDBNavigator* FNavigator;
};
