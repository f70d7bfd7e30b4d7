// Database and memory failures as sentences for the user: what happened and what to do, in the
// running language, with the library's own text after them for a report.
#pragma once

#include <exception>
#include <string>

// The sentence for an SQLite result code (primary or extended) and the library's message. Codes
// without a sentence of their own (a constraint, a statement the database rejects) give the
// library's message alone.
std::string DatabaseErrorText(int code, const std::string& library);

// What to do with a damaged database file, after the sentence that says what is wrong.
std::string DamagedDatabaseAdvice();
