// A look at a file before the program switches to it as its database.
#pragma once

#include <string>

// Why the file at path cannot serve as the program's database, as a message for the user; empty
// when it can. The file is opened read-only and nothing in it is changed: it must exist, be an
// SQLite database, and hold the tables perfis, dados and equacoes.
std::string DatabaseFileProblem(const std::string& path);
