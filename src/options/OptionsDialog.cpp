#include "options/OptionsDialog.h"
