#include "chart/core/axispanel.h"
