#include "platform/real/NoopWindowSystem.h"
