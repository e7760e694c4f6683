#include "winsvc/Topmost.h"
