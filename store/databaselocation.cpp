// Where the database file lives.
#include "databaselocation.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "messagetext.h"
#include "tdatabase.h"

namespace fs = std::filesystem;

namespace {

// A null pointer (variable unset) and any relative value both count as not absolute, so
// UserDataDirectory falls through to the next variable or to the empty result.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Copies `from` to `to` unless `to` exists; the file appears under its name whole or not at all.
bool CopyIfAbsent(const std::string& from, const std::string& to, std::string& error) {
  // The process id in the name keeps two programs starting at once from writing into one temporary
  // file; each writes its own copy and only the first link below gets the name.
  const std::string temporary = to + ".part" + std::to_string(getpid());
  {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
      error = FillText(TranslateText("Store", "O banco de dados de exemplo não foi encontrado: %1"), {from});
      return false;
    }
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    out.flush();
    if (!out) {
      error = FillText(TranslateText("Store", "Não foi possível copiar o banco de dados de exemplo para %1"), {to});
      std::remove(temporary.c_str());
      return false;
    }
  }
  // link() fails when the name is taken, so a file another start put there first stays untouched.
  const bool linked = link(temporary.c_str(), to.c_str()) == 0;
  // errno is saved at once because std::remove below may change it.
  const int linkError = errno;
  std::remove(temporary.c_str());
  // EEXIST is not a failure: the file already there is used, Error stays empty and the result is
  // false, so Copied says this start did not put it there.
  if (!linked && linkError != EEXIST) {
    error = FillText(TranslateText("Store", "Não foi possível criar %1: %2"), {to, std::strerror(linkError)});
    return false;
  }
  return linked;
}

}  // namespace

std::string ProgramDirectory() {
  std::error_code ec;
  // When /proc/self/exe cannot be read, the current folder is used, still with a trailing "/".
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "./";
  return exe.parent_path().string() + "/";
}

std::string UserDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(xdg)) return std::string(xdg) + "/parvela";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/.local/share/parvela";
  return "";
}

std::string InstalledExampleDatabase(const std::string& programDirectory) {
  // For a program in /usr/bin/, "/usr/bin/../share/parvela/parvela.s3db" normalizes to
  // "/usr/share/parvela/parvela.s3db".
  return (fs::path(programDirectory) / ".." / "share" / "parvela" / kDatabaseFileName).lexically_normal().string();
}

TDatabaseLocation LocateDatabase(const std::string& explicitPath, const std::string& programDirectory,
                                 const std::string& userDataDirectory, const std::string& exampleDatabase) {
  TDatabaseLocation location;
  if (!explicitPath.empty()) {
    location.Path = explicitPath;
    return location;
  }
  const fs::path beside = fs::path(programDirectory) / kDatabaseFileName;
  std::error_code ec;
  // The folder must be writable, not only the file, so a copy beside a program in a read-only
  // folder is passed over for the user's data folder.
  if (fs::is_regular_file(beside, ec) && access(programDirectory.c_str(), W_OK) == 0) {
    location.Path = beside.string();
    return location;
  }
  if (userDataDirectory.empty()) {
    location.Error =
        TranslateText("Store", "Não há pasta de dados do usuário (HOME não está definido) nem banco de dados ao lado do programa.");
    return location;
  }
  const fs::path target = fs::path(userDataDirectory) / kDatabaseFileName;
  location.Path = target.string();
  // An existing file is taken as it is, damaged or not; nothing is copied over it.
  if (fs::exists(target, ec)) return location;
  // create_directories sets no error when the folder already exists.
  fs::create_directories(userDataDirectory, ec);
  if (ec) {
    location.Error = FillText(TranslateText("Store", "Não foi possível criar a pasta %1: %2"), {userDataDirectory, ec.message()});
    return location;
  }
  // Path stays set even when the copy fails; Error then says why.
  location.Copied = CopyIfAbsent(exampleDatabase, location.Path, location.Error);
  return location;
}

TDatabaseLocation LocateDatabase(const std::string& explicitPath) {
  const std::string program = ProgramDirectory();
  return LocateDatabase(explicitPath, program, UserDataDirectory(), InstalledExampleDatabase(program));
}
