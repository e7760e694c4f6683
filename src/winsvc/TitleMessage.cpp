#include "winsvc/TitleMessage.h"
