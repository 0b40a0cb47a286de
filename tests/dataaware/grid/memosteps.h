// tests/dataaware/grid/memosteps.h: the user's steps played while a memo window runs modally.
#pragma once

#include "dataaware/grid/wwmemodialog.h"
#include "tests/dataaware/modalsteps.h"

namespace MemoTest {

using DataAwareTest::TSteps;

} // namespace MemoTest
