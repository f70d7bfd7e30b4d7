// What the main window needs from the data store, as a small interface of plain values.
#pragma once

#include <string>
#include <vector>

// Items for the equation list boxes ("id|name|equation") and, in the same order, the names for
// the equation combo boxes.
struct TEquationItems {
  std::vector<std::string> Items;
  std::vector<std::string> Names;
};

// Items for the data-source combo boxes ("name - n parâmetros / m linhas") and ProfileParams:
// two entries per item, the profile's id and its params text.
struct TProfileSourceItems {
  std::vector<std::string> Items;
  std::vector<std::string> ProfileParams;
};

// The window's view of the database. Failing statements throw an exception derived from
// std::exception whose what() is the text to show.
class TDataStore {
 public:
  virtual ~TDataStore() = default;

  virtual void SetConnectionParams(const std::string& host, int port, const std::string& database,
                                   const std::string& user, const std::string& password,
                                   const std::string& protocol) = 0;
  // Opens the database file; false on failure, LastError() then says why.
  virtual bool ConnectDatabase() = 0;
  virtual std::string LastError() const = 0;

  virtual TEquationItems LoadEquationLists() = 0;
  virtual TProfileSourceItems LoadProfileSources() = 0;
  // Profile items "id|name|colcount-rowcount".
  virtual std::vector<std::string> LoadProfileLists() = 0;
};
