#include "table_builder.h"
