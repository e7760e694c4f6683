#include "datetime/DateTimeDialog.h"
