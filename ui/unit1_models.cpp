// The model pages' handlers: set-up, fits, report, equation library and secondary models.
#include "unit1.h"
