// The main window's data store over TDatabase.
#include "databasestore.h"

#include <charconv>
#include <stdexcept>

#include "databasefile.h"
#include "tdatabase.h"
#include "translations.h"

// Parses a whole decimal text as a stored id with std::from_chars: "42" gives 42 and "-3" gives
// -3, while "", " 42", "42a" or a number beyond the int64 range throw a runtime_error that quotes
// the text.
std::int64_t StoredIdFromText(const std::string& text) {
  std::int64_t id = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, id);
  // Comparing ptr with end rejects trailing characters that from_chars stops before, such as the
  // "a" in "42a".
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::runtime_error(Tr("Store", "Identificador inválido: '%1'.").arg(QString::fromStdString(text)).toStdString());
  return id;
}

// The store owns its connection from construction on; each method below passes its call on to it.
TDatabaseStore::TDatabaseStore() : FDatabase(std::make_unique<TDatabase>()) {}
// Defined here, where TDatabase is a complete type, because the unique_ptr's deleter needs it.
TDatabaseStore::~TDatabaseStore() = default;

void TDatabaseStore::SetConnectionParams(const std::string& host, int port, const std::string& database,
                                         const std::string& user, const std::string& password,
                                         const std::string& protocol) {
  FDatabase->SetConnectionParams(host, port, database, user, password, protocol);
}

bool TDatabaseStore::ConnectDatabase() { return FDatabase->ConnectDatabase(); }

std::string TDatabaseStore::LastError() const { return FDatabase->LastError(); }

void TDatabaseStore::SetAllowDamaged(bool allow) { FDatabase->SetAllowDamaged(allow); }

std::string TDatabaseStore::Damage() const { return FDatabase->Damage(); }

// Moves the two vectors out of the library's result into the interface's item type, in member
// order, so they are not copied.
TEquationItems TDatabaseStore::LoadEquationLists() {
  EquationLists lists = FDatabase->LoadEquationLists();
  return {std::move(lists.Items), std::move(lists.Names)};
}

TProfileSourceItems TDatabaseStore::LoadProfileSources() {
  ProfileSources sources = FDatabase->LoadProfileSources();
  return {std::move(sources.Items), std::move(sources.ProfileParams)};
}

std::vector<std::string> TDatabaseStore::LoadProfileLists() { return FDatabase->LoadProfileLists(); }

// Maps the library's fields onto the interface's: the table's Names become the profile's parameter
// columns, its Rows the value rows, followed by the identity and the load warning.
TProfileData TDatabaseStore::LoadProfileData(std::int64_t id) {
  StoredProfile stored = FDatabase->LoadProfile(id);
  return {std::move(stored.Name), std::move(stored.Table.Names), std::move(stored.Table.Rows),
          std::move(stored.Identity), std::move(stored.Warning)};
}

StoredIdentity TDatabaseStore::SaveEquation(const std::string& name, const std::string& equation,
                                            const StoredIdentity& replaced,
                                            const std::vector<EquationParameter>& parameters) {
  return FDatabase->SaveEquation(name, equation, replaced, parameters);
}

void TDatabaseStore::DeleteEquation(std::int64_t id) { FDatabase->DeleteEquation(id); }

std::vector<EquationParameter> TDatabaseStore::LoadEquationParameters(std::int64_t equationId) {
  return FDatabase->LoadEquationParameters(equationId);
}

// The leading :: calls the free function of the same name; without it the call would resolve to
// this member and recurse.
std::string TDatabaseStore::DatabaseFileProblem(const std::string& path) { return ::DatabaseFileProblem(path); }

StoredIdentity TDatabaseStore::SaveProfile(const TProfileData& profile, const StoredIdentity& replaced) {
  // The library takes the table (column names and rows) and the profile name as separate
  // arguments.
  return FDatabase->SaveProfile({profile.Columns, profile.Rows}, profile.Name, replaced);
}

void TDatabaseStore::DeleteProfile(std::int64_t id) { FDatabase->DeleteProfile(id); }
