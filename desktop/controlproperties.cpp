// desktop/controlproperties.cpp: publishing of TControl's bounds, which the platform does.
#include "desktop/controlproperties.h"

#include "platform/forms/control.h"

void PublishControlBounds()
{
    PublishControlProperties();
}
