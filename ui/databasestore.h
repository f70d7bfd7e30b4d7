// The data store interface of the main window over the store library's SQLite connection.
#pragma once

#include <memory>

#include "datastore.h"

class TDatabase;

class TDatabaseStore : public TDataStore {
 public:
  TDatabaseStore();
  ~TDatabaseStore() override;

  void SetConnectionParams(const std::string& host, int port, const std::string& database, const std::string& user,
                           const std::string& password, const std::string& protocol) override;
  bool ConnectDatabase() override;
  std::string LastError() const override;
  TEquationItems LoadEquationLists() override;
  TProfileSourceItems LoadProfileSources() override;
  std::vector<std::string> LoadProfileLists() override;
  TProfileData LoadProfileData(int id) override;
  int SaveEquation(const std::string& name, const std::string& equation, int replaceId) override;
  void DeleteEquation(int id) override;
  int SaveProfile(const TProfileData& profile, int replaceId) override;
  void DeleteProfile(int id) override;

  // The connection itself, for the commands that run their own statements.
  TDatabase& Database() { return *FDatabase; }

 private:
  std::unique_ptr<TDatabase> FDatabase;
};
