#include "format/word_wrap.h"
