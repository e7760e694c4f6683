#include "platform/NoopWindowSystem.h"
