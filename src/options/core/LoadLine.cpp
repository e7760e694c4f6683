#include "options/core/LoadLine.h"
