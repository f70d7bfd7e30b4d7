// Where the database file lives: given on the command line or in the settings, beside the program
// (the development build), or in the user's data folder, where the installed example database is
// copied on first use.
#pragma once

#include <string>

struct TDatabaseLocation {
  std::string Path;    // the file to open; empty when none could be chosen
  bool Copied = false; // the example database was copied to Path just now
  std::string Error;   // why no file could be chosen, or why the copy failed
};

// The folder of the running executable, with a trailing "/".
std::string ProgramDirectory();

// The user's data folder for Parvela: $XDG_DATA_HOME/parvela, or $HOME/.local/share/parvela when
// XDG_DATA_HOME is unset or not absolute (the folder Qt names AppDataLocation for an application
// called "parvela" without an organisation). Empty when neither variable gives a folder.
std::string UserDataDirectory();

// The example database an installation ships: <prefix>/share/parvela/parvela.s3db for a program
// in <prefix>/bin/.
std::string InstalledExampleDatabase(const std::string& programDirectory);

// Chooses the database:
// 1. `explicitPath`, when not empty, as it is (it is never created or copied);
// 2. parvela.s3db in `programDirectory` when that file exists and the folder can be written, as in
//    the build folder;
// 3. parvela.s3db in `userDataDirectory`; when it does not exist yet, the folder is created and
//    `exampleDatabase` copied there. An existing file is never overwritten: the copy goes to a
//    temporary file that is then linked into place only if the name is still free.
TDatabaseLocation LocateDatabase(const std::string& explicitPath, const std::string& programDirectory,
                                 const std::string& userDataDirectory, const std::string& exampleDatabase);

// LocateDatabase with this program's folder, the user's data folder and the installed examples.
TDatabaseLocation LocateDatabase(const std::string& explicitPath);
