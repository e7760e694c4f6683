#include "app/core/AppState.h"
