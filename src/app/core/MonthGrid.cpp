#include "app/core/MonthGrid.h"
