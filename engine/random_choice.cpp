#include "engine/random_choice.h"
