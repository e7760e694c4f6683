#include "winsvc/Bevel.h"
