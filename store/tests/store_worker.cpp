// A program that works on one database for a given time, for the tests of several programs
// sharing the file:
//   store_worker save DB SECONDS LOG   saves, overwrites and deletes profiles of its own
//   store_worker load DB SECONDS LOG   lists and loads every profile, checking its content
//   store_worker kill-me DB ROWS       overwrites profile 1 with ROWS rows, forever
//   store_worker kill-equation DB N SEED KILLAT
//                                      overwrites the one stored equation with that of SEED and a
//                                      parameter table of N rows, killed at write or sync KILLAT
// Each operation writes one line to LOG: "ok ...", "busy ..." (another program held the database
// past the timeout), "gone ..." (a listed profile was deleted before it was loaded) or
// "fail ..." (anything else). The save worker ends LOG with one "final NAME SEED" line for each
// profile it leaves stored.
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tdatabase.h"
#include "worker_content.h"

namespace {

using Clock = std::chrono::steady_clock;

void Connect(TDatabase& db, const std::string& file) {
  db.SetConnectionParams("", 0, file, "", "", "sqlite-3");
  if (!db.ConnectDatabase()) throw DatabaseError(db.LastError());
}

std::string Outcome(const DatabaseError& e) { return e.IsBusy() ? "busy " : "fail "; }

int SaveWorker(const std::string& file, double seconds, std::ofstream& log) {
  TDatabase db;
  Connect(db, file);
  struct Own {
    std::string Name;
    long Seed;
    StoredIdentity Identity;
  };
  std::vector<Own> own;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (long i = 1; Clock::now() < end; ++i) {
    const std::size_t pick = static_cast<std::size_t>(i * 7919) % (own.empty() ? 1 : own.size());
    try {
      if (i % 3 == 1 && !own.empty()) {
        Own& target = own[pick];
        target.Identity = db.SaveProfile(WorkerTable(i), target.Name, target.Identity);
        target.Seed = i;
        log << "ok overwrite " << target.Name << " " << i << "\n";
      } else if (i % 3 == 2 && own.size() > 8) {
        db.DeleteProfile(own[pick].Identity.Id);
        log << "ok delete " << own[pick].Name << "\n";
        own.erase(own.begin() + static_cast<long>(pick));
      } else {
        const std::string name = "w" + std::to_string(i);
        StoredIdentity saved = db.SaveProfile(WorkerTable(i), name, StoredIdentity{});
        own.push_back({name, i, saved});
        log << "ok save " << name << "\n";
      }
    } catch (const DatabaseError& e) {
      log << Outcome(e) << i << " " << e.what() << "\n";
    }
    log.flush();
  }
  for (const Own& o : own) log << "final " << o.Name << " " << o.Seed << "\n";
  return 0;
}

int LoadWorker(const std::string& file, double seconds, std::ofstream& log) {
  TDatabase db;
  Connect(db, file);
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    std::vector<std::string> items;
    try {
      items = db.LoadProfileLists();
      log << "ok list " << items.size() << "\n";
    } catch (const DatabaseError& e) {
      log << Outcome(e) << "list " << e.what() << "\n";
      continue;
    }
    for (const std::string& item : items) {
      const std::int64_t id = std::stoll(item.substr(0, item.find('|')));
      try {
        const StoredProfile p = db.LoadProfile(id);
        // "ajuste" is the test's own profile for the fits; every other one is a saver's.
        const std::string problem = p.Name != "ajuste" ? CheckWorkerProfile(p)
                                    : p.Table.Rows.size() == 10 ? std::string() : "ajuste incompleto";
        log << (problem.empty() ? "ok load " : "fail load ") << id << " " << problem << "\n";
      } catch (const DatabaseError& e) {
        const bool gone = std::string(e.what()).find("não existe") != std::string::npos;
        log << (gone ? std::string("gone ") : Outcome(e)) << id << " " << e.what() << "\n";
      }
      if (Clock::now() >= end) break;
    }
    log.flush();
  }
  return 0;
}

// Overwrites one profile again and again until the process is killed.
int KillMe(const std::string& file, long rows) {
  TDatabase db;
  Connect(db, file);
  StoredIdentity loaded = db.LoadProfile(1).Identity;
  for (long i = 2;; ++i) {
    ProfileTable table{{"s" + std::to_string(i), "v"}, {}};
    for (long j = 1; j <= rows; ++j) table.Rows.push_back({std::to_string(j), std::to_string(i)});
    loaded = db.SaveProfile(table, loaded.Name, loaded);
    std::cout << i << std::endl;
  }
}

// A file system layer over SQLite's own that ends the process with SIGKILL just before its n-th
// write, sync or file deletion, counted over the database and its journal: a kill at an exact moment of a save.
namespace killswitch {

long Remaining = 0;
sqlite3_vfs* Real = nullptr;
sqlite3_vfs Vfs;
sqlite3_io_methods Methods;

struct File {
  sqlite3_file Base;
  sqlite3_file* Real;
};

sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real; }
void Tick() {
  if (--Remaining == 0) raise(SIGKILL);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  File* own = reinterpret_cast<File*>(file);
  own->Real = reinterpret_cast<sqlite3_file*>(own + 1);
  own->Base.pMethods = nullptr;
  const int rc = Real->xOpen(Real, name, own->Real, flags, outFlags);
  if (own->Real->pMethods == nullptr) return rc;
  if (Methods.iVersion == 0) {
    Methods = *own->Real->pMethods;
    Methods.xClose = [](sqlite3_file* f) {
      const int r = RealOf(f)->pMethods->xClose(RealOf(f));
      f->pMethods = nullptr;
      return r;
    };
    Methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return RealOf(f)->pMethods->xRead(RealOf(f), b, n, o); };
    Methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      Tick();
      return RealOf(f)->pMethods->xWrite(RealOf(f), b, n, o);
    };
    Methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return RealOf(f)->pMethods->xTruncate(RealOf(f), n); };
    Methods.xSync = [](sqlite3_file* f, int flags) {
      Tick();
      return RealOf(f)->pMethods->xSync(RealOf(f), flags);
    };
    Methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return RealOf(f)->pMethods->xFileSize(RealOf(f), n); };
    Methods.xLock = [](sqlite3_file* f, int l) { return RealOf(f)->pMethods->xLock(RealOf(f), l); };
    Methods.xUnlock = [](sqlite3_file* f, int l) { return RealOf(f)->pMethods->xUnlock(RealOf(f), l); };
    Methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), r); };
    Methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, a); };
    Methods.xSectorSize = [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); };
    Methods.xDeviceCharacteristics = [](sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); };
    // No shared memory and no memory mapping: the store's files use a rollback journal.
    Methods.iVersion = 1;
  }
  own->Base.pMethods = &Methods;
  return rc;
}

// Installs the layer as the default; the kill comes before operation number `n`.
void Arm(long n) {
  Remaining = n;
  Real = sqlite3_vfs_find(nullptr);
  Vfs = *Real;
  Vfs.iVersion = 1;
  Vfs.zName = "killswitch";
  Vfs.szOsFile = static_cast<int>(sizeof(File)) + Real->szOsFile;
  Vfs.xOpen = Open;
  // Deleting the journal is the moment a transaction commits.
  Vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
    Tick();
    return Real->xDelete(Real, name, syncDir);
  };
  sqlite3_vfs_register(&Vfs, 1);
}

}  // namespace killswitch

// Overwrites the database's one equation with that of seed SEED and a parameter table of N rows,
// killed just before write, sync or deletion number KILLAT; prints "done" when the save ends first.
int KillEquation(const std::string& file, long count, long seed, long killAt) {
  killswitch::Arm(killAt);
  TDatabase db;
  Connect(db, file);
  const std::string item = db.LoadEquationLists().Items.at(0);
  const StoredIdentity loaded = db.LoadEquation(std::stoll(item.substr(0, item.find('|')))).Identity;
  db.SaveEquation(loaded.Name, WorkerEquation(seed), loaded, WorkerParameters(seed, count));
  std::cout << "done" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "kill-me" && argc == 4) return KillMe(argv[2], std::atol(argv[3]));
    if (mode == "kill-equation" && argc == 6)
      return KillEquation(argv[2], std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5]));
    if ((mode == "save" || mode == "load") && argc == 5) {
      std::ofstream log(argv[4]);
      return mode == "save" ? SaveWorker(argv[2], std::atof(argv[3]), log) : LoadWorker(argv[2], std::atof(argv[3]), log);
    }
    std::cerr << "uso: store_worker save|load BANCO SEGUNDOS LOG | store_worker kill-me BANCO LINHAS | store_worker kill-equation BANCO N SEMENTE ESCRITA\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "store_worker: " << e.what() << "\n";
    return 1;
  }
}
