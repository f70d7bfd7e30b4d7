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

// A profile read back for a fit: column captions, and rows with one cell text per column.
struct TProfileData {
  std::string Name;
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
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

  // --- model pages ---

  // A stored profile's column captions and its rows of cell texts, in row order. An unknown id
  // throws.
  virtual TProfileData LoadProfileData(int id) = 0;
  // Stores an equation under name and returns its id. With replaceId >= 0 the equation of that id
  // is removed in the same step, so a failure keeps it.
  virtual int SaveEquation(const std::string& name, const std::string& equation, int replaceId) = 0;
  virtual void DeleteEquation(int id) = 0;

  // --- data-entry page ---

  // Saves Columns and Rows as a new profile named Name and returns its id (the largest plus one).
  // With replaceId >= 0 that profile is removed in the same step. Every cell must be a number (a
  // decimal comma is read as a point); otherwise it throws, naming the cell, and nothing changes.
  virtual int SaveProfile(const TProfileData& profile, int replaceId) = 0;
  // Removes the profile and its rows.
  virtual void DeleteProfile(int id) = 0;
};
