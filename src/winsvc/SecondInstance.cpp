#include "winsvc/SecondInstance.h"
