#include "winsvc/Placement.h"
