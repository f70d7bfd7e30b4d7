// The data store interface of the main window over the store library's SQLite connection.
#pragma once

#include <memory>

#include "datastore.h"

// Only declared here; its full type is needed where the unique_ptr member is destroyed, which is
// why the destructor is defined in the source file.
class TDatabase;

// Implements TDataStore by passing each call on to a single TDatabase connection that it owns.
class TDatabaseStore : public TDataStore {
 public:
  TDatabaseStore();
  ~TDatabaseStore() override;

  void SetConnectionParams(const std::string& host, int port, const std::string& database, const std::string& user,
                           const std::string& password, const std::string& protocol) override;
  bool ConnectDatabase() override;
  std::string LastError() const override;
  void SetAllowDamaged(bool allow) override;
  std::string Damage() const override;
  TEquationItems LoadEquationLists() override;
  TProfileSourceItems LoadProfileSources() override;
  std::vector<std::string> LoadProfileLists() override;
  TProfileData LoadProfileData(std::int64_t id) override;
  StoredIdentity SaveEquation(const std::string& name, const std::string& equation, const StoredIdentity& replaced,
                              const std::vector<EquationParameter>& parameters) override;
  void DeleteEquation(std::int64_t id) override;
  std::vector<EquationParameter> LoadEquationParameters(std::int64_t equationId) override;
  std::string DatabaseFileProblem(const std::string& path) override;
  StoredIdentity SaveProfile(const TProfileData& profile, const StoredIdentity& replaced) override;
  void DeleteProfile(std::int64_t id) override;

  // The connection itself, for the commands that run their own statements.
  TDatabase& Database() { return *FDatabase; }

 private:
  // Sole owner of the connection; the reference Database() hands out stays valid as long as this
  // store lives.
  std::unique_ptr<TDatabase> FDatabase;
};
