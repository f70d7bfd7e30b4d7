// Built-ins and host data: result texts and types of scripts that call them.
#include <gtest/gtest.h>
