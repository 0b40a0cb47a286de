// dataaware/base/wwcommon.h: the shared routines of the data-aware library, one header for the
// callers over the part headers.
#pragma once

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwcommon_owners.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwstr.h"
