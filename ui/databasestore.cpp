// The main window's data store over TDatabase.
#include "databasestore.h"

#include "tdatabase.h"

TDatabaseStore::TDatabaseStore() : FDatabase(std::make_unique<TDatabase>()) {}
TDatabaseStore::~TDatabaseStore() = default;

void TDatabaseStore::SetConnectionParams(const std::string& host, int port, const std::string& database,
                                         const std::string& user, const std::string& password,
                                         const std::string& protocol) {
  FDatabase->SetConnectionParams(host, port, database, user, password, protocol);
}

bool TDatabaseStore::ConnectDatabase() { return FDatabase->ConnectDatabase(); }

std::string TDatabaseStore::LastError() const { return FDatabase->LastError(); }

TEquationItems TDatabaseStore::LoadEquationLists() {
  EquationLists lists = FDatabase->LoadEquationLists();
  return {std::move(lists.Items), std::move(lists.Names)};
}

TProfileSourceItems TDatabaseStore::LoadProfileSources() {
  ProfileSources sources = FDatabase->LoadProfileSources();
  return {std::move(sources.Items), std::move(sources.ProfileParams)};
}

std::vector<std::string> TDatabaseStore::LoadProfileLists() { return FDatabase->LoadProfileLists(); }

TProfileData TDatabaseStore::LoadProfileData(int id) {
  StoredProfile stored = FDatabase->LoadProfile(id);
  return {std::move(stored.Name), std::move(stored.Table.Names), std::move(stored.Table.Rows)};
}

int TDatabaseStore::SaveEquation(const std::string& name, const std::string& equation, int replaceId) {
  return FDatabase->SaveEquation(name, equation, replaceId);
}

void TDatabaseStore::DeleteEquation(int id) { FDatabase->DeleteEquation(id); }

int TDatabaseStore::SaveProfile(const TProfileData& profile, int replaceId) {
  return FDatabase->SaveProfile({profile.Columns, profile.Rows}, profile.Name, replaceId);
}

void TDatabaseStore::DeleteProfile(int id) { FDatabase->DeleteProfile(id); }
