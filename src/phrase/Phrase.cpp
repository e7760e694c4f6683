#include "phrase/Phrase.h"
