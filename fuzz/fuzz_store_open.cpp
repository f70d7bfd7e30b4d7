// Feeds arbitrary bytes to the store as its database file: the look before opening, the check for
// damage, opening (refused, or read-only when damage is allowed), the list loaders and the reads
// of every profile and equation; on a file that opens whole, a save and a delete as well. Every
// failure must be a DatabaseError with a message, never a crash, a leak or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "databasefile.h"
#include "tdatabase.h"

namespace {

std::int64_t IdOf(const std::string& item) {
  try {
    return std::stoll(item.substr(0, item.find('|')));
  } catch (const std::exception&) {
    return -1;
  }
}

// Every read the program makes of an open database; a few items of each list at most.
void ReadEverything(TDatabase& db) {
  try {
    std::size_t n = 0;
    for (const std::string& item : db.LoadProfileLists()) {
      if (++n > 4) break;
      try {
        (void)db.LoadProfile(IdOf(item));
      } catch (const DatabaseError&) {
      }
    }
  } catch (const DatabaseError&) {
  }
  try {
    (void)db.LoadProfileSources();
  } catch (const DatabaseError&) {
  }
  try {
    std::size_t n = 0;
    for (const std::string& item : db.LoadEquationLists().Items) {
      if (++n > 4) break;
      try {
        (void)db.LoadEquation(IdOf(item));
        (void)db.LoadEquationParameters(IdOf(item));
      } catch (const DatabaseError&) {
      }
    }
  } catch (const DatabaseError&) {
  }
}

void WriteSome(TDatabase& db) {
  try {
    const std::int64_t id = db.SaveProfile(ProfileTable{{"x", "y"}, {{"1", "2"}, {"3", "4,5"}}}, "fuzz");
    db.DeleteProfile(id);
  } catch (const DatabaseError&) {
  }
  try {
    const StoredIdentity saved =
        db.SaveEquation("fuzz", "y = a*x", StoredIdentity{}, {{"a", 1.0, false, 0.0, 2.0}});
    db.DeleteEquation(saved.Id);
  } catch (const DatabaseError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/fuzz_store_open_" + std::to_string(getpid()) + ".s3db";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)DatabaseFileProblem(path);
  for (const bool allowDamaged : {false, true}) {
    TDatabase db;
    db.SetConnectionParams("", 0, path, "", "", "sqlite-3");
    db.SetAllowDamaged(allowDamaged);
    if (!db.ConnectDatabase()) {
      if (db.LastError().empty()) __builtin_trap();  // a refusal always says why
      continue;
    }
    ReadEverything(db);
    if (db.Damage().empty()) WriteSome(db);
    if (db.Damage().empty()) break;  // a whole file reads the same either way
  }
  std::remove(path.c_str());
  std::remove((path + "-journal").c_str());
  return 0;
}
