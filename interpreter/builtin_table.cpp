// The built-in function table: 87 entries in their fixed order (the index is stored in call nodes).
#include "builtins.h"
#include "builtins_impl.h"

// ORDER: indexes are part of every parsed call; a test checks names and positions.
const BuiltinEntry kBuiltinTable[] = {
    {"exp", 1, 1, BuiltinExp},  // 0
    {"ln", 1, 1, BuiltinLn},  // 1
    {"log", 1, 1, BuiltinLog},  // 2
    {"cos", 1, 1, BuiltinCos},  // 3
    {"sin", 1, 1, BuiltinSin},  // 4
    {"tan", 1, 1, BuiltinTan},  // 5
    {"acos", 1, 1, BuiltinAcos},  // 6
    {"asin", 1, 1, BuiltinAsin},  // 7
    {"atan", 1, 1, BuiltinAtan},  // 8
    {"cosh", 1, 1, BuiltinCosh},  // 9
    {"sinh", 1, 1, BuiltinSinh},  // 10
    {"tanh", 1, 1, BuiltinTanh},  // 11
    {"sqrt", 1, 1, BuiltinSqrt},  // 12
    {"ceil", 1, 0, BuiltinCeil},  // 13
    {"floor", 1, 0, BuiltinFloor},  // 14
    {"pi", 0, 1, BuiltinPi},  // 15
    {"deg2rad", 1, 1, BuiltinDeg2rad},  // 16
    {"rad2deg", 1, 1, BuiltinRad2deg},  // 17
    {"pow", 2, 1, BuiltinPow},  // 18
    {"open", 2, 4, BuiltinOpen},  // 19
    {"close", 1, 4, BuiltinClose},  // 20
    {"alert", 1, 4, BuiltinAlert},  // 21
    {"translate", 1, 4, BuiltinNothing},  // 22
    {"reset", 0, 4, BuiltinNothing},  // 23
    {"function", 1, 4, BuiltinNothing},  // 24
    {"diff", 1, 4, BuiltinNothing},  // 25
    {"call", 2, 4, BuiltinNothing},  // 26
    {"input", 2, 2, BuiltinInput},  // 27
    {"showtip", 3, 4, BuiltinNothing},  // 28
    {"maximize", 0, 4, BuiltinNothing},  // 29
    {"range", 3, 4, BuiltinRange},  // 30
    {"dms2dec", 2, 1, BuiltinNothing},  // 31
    {"dec2dms", 2, 2, BuiltinNothing},  // 32
    {"fitdms", 2, 2, BuiltinNothing},  // 33
    {"fitdmsx", 2, 2, BuiltinNothing},  // 34
    {"fitdmsy", 2, 2, BuiltinNothing},  // 35
    {"hidetip", 0, 4, BuiltinHidetip},  // 36
    {"$$$$$$$", 0, 4, BuiltinNothing},  // 37
    {"directory", 1, 2, BuiltinNothing},  // 38
    {"create_directory", 1, 3, BuiltinNothing},  // 39
    {"check_directory", 1, 3, BuiltinNothing},  // 40
    {"open_dialog", 1, 2, BuiltinNothing},  // 41
    {"save_dialog", 1, 2, BuiltinNothing},  // 42
    {"folder_dialog", 1, 2, BuiltinNothing},  // 43
    {"sanitize", 1, 2, BuiltinNothing},  // 44
    {"copy_file", 2, 3, BuiltinNothing},  // 45
    {"rename_file", 2, 3, BuiltinNothing},  // 46
    {"move_file", 2, 3, BuiltinNothing},  // 47
    {"delete_file", 1, 3, BuiltinNothing},  // 48
    {"check_file", 1, 3, BuiltinNothing},  // 49
    {"execute", 1, 3, BuiltinNothing},  // 50
    {"delete", 3, 2, BuiltinDelete},  // 51
    {"length", 1, 0, BuiltinLength},  // 52
    {"system", 2, 4, BuiltinNothing},  // 53
    {"replace", 3, 2, BuiltinReplace},  // 54
    {"confirm", 2, 3, BuiltinConfirm},  // 55
    {"abbreviate", 2, 2, BuiltinNothing},  // 56
    {"map_grid", 3, 4, BuiltinNothing},  // 57
    {"format", 2, 2, BuiltinFormat},  // 58
    {"initcap", 1, 2, BuiltinInitcap},  // 59
    {"upper", 1, 2, BuiltinUpper},  // 60
    {"lower", 1, 2, BuiltinLower},  // 61
    {"pattern", 3, 2, BuiltinPattern},  // 62
    {"dec2utm", 2, 2, BuiltinNothing},  // 63
    {"utm2dec", 4, 1, BuiltinNothing},  // 64
    {"title", 1, 4, BuiltinNothing},  // 65
    {"form", 1, 4, BuiltinNothing},  // 66
    {"setall", 2, 4, BuiltinNothing},  // 67
    {"refresh", 0, 4, BuiltinNothing},  // 68
    {"map_list", 1, 4, BuiltinNothing},  // 69
    {"file_size", 1, 2, BuiltinNothing},  // 70
    {"file_ext", 1, 2, BuiltinFileExt},  // 71
    {"array", 1, 2, BuiltinArray},  // 72
    {"str", 2, 2, BuiltinStr},  // 73
    {"strpos", 2, 0, BuiltinStrpos},  // 74
    {"explode", 3, 2, BuiltinExplode},  // 75
    {"mod", 2, 0, BuiltinMod},  // 76
    {"group_values", 2, 4, BuiltinGroupValues},  // 77
    {"max", 1, 1, BuiltinMax},  // 78
    {"min", 1, 1, BuiltinMin},  // 79
    {"sum", 1, 1, BuiltinSum},  // 80
    {"avg", 1, 1, BuiltinAvg},  // 81
    {"dyn", 1, 1, BuiltinDyn},  // 82
    {"sqrwave", 4, 1, BuiltinSqrwave},  // 83
    {"rk4th", 8, 4, BuiltinRk4th},  // 84
    {"sqrwave2", 5, 1, BuiltinSqrwave2},  // 85
    {"log10", 1, 1, BuiltinLog10},  // 86: added after the original table, so older indexes stay
};

// Dividing the whole array's size by one entry's size counts the entries, here 87, so an appended
// entry raises the count with no other edit. This works only in this file, where the initializer
// fixes the array's length; builtins.h declares the array without a bound, so other files cannot
// take its size and must use this constant.
const int kBuiltinCount = static_cast<int>(sizeof(kBuiltinTable) / sizeof(kBuiltinTable[0]));
