// The data-entry page's handlers: grid editing, profiles, clipboard, CSV and spreadsheets.
#include "unit1.h"
