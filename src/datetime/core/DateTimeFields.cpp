#include "datetime/core/DateTimeFields.h"
