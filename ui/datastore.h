// What the main window needs from the data store, as a small interface of plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tdatabase.h"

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

// A profile read back: column captions, and rows with one cell text per column. Identity is what
// an overwrite of this profile must quote (empty for a profile not read from the store); Warning
// is non-empty when the stored row count disagreed with the rows found.
struct TProfileData {
  std::string Name;
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
  StoredIdentity Identity;
  std::string Warning;
};

// The id at the front of a list item "id|..." or in a label; text that is not a whole number in
// the 64-bit range throws with a message naming it.
std::int64_t StoredIdFromText(const std::string& text);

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
  // Whether ConnectDatabase opens a damaged file read-only instead of refusing it, and what the
  // check found wrong in the file opened last (empty when it is whole).
  virtual void SetAllowDamaged(bool /*allow*/) {}
  virtual std::string Damage() const { return {}; }

  virtual TEquationItems LoadEquationLists() = 0;
  virtual TProfileSourceItems LoadProfileSources() = 0;
  // Profile items "id|name|colcount-rowcount".
  virtual std::vector<std::string> LoadProfileLists() = 0;

  // --- model pages ---

  // A stored profile's column captions and its rows of cell texts, in row order. An unknown id
  // throws.
  virtual TProfileData LoadProfileData(std::int64_t id) = 0;
  // Stores an equation under name, with `parameters` as its parameter table, and returns the
  // identity it was stored under. With replaced.Id >= 0 the equation that replaced identifies,
  // and its table, are removed in the same step; when that id no longer names the same equation
  // (name and text), or the table cannot be stored, the save is refused and nothing changes.
  virtual StoredIdentity SaveEquation(const std::string& name, const std::string& equation,
                                      const StoredIdentity& replaced,
                                      const std::vector<EquationParameter>& parameters) = 0;
  virtual void DeleteEquation(std::int64_t id) = 0;
  // The parameter table stored with an equation (empty when none); it is written only together
  // with its equation, by SaveEquation.
  virtual std::vector<EquationParameter> LoadEquationParameters(std::int64_t equationId) = 0;

  // Why the file at path cannot become the database in use, as a message; empty when it can.
  // Nothing in the file is changed.
  virtual std::string DatabaseFileProblem(const std::string& path) = 0;

  // --- data-entry page ---

  // Saves Columns and Rows as a new profile named Name and returns the identity it was stored
  // under (its id the largest plus one). With replaced.Id >= 0 the profile that replaced
  // identifies is removed in the same step; when that id no longer names the same profile (name
  // and content) the save is refused and nothing changes. Every cell must be a number (a decimal
  // comma is read as a point); otherwise it throws, naming the cell, and nothing changes.
  virtual StoredIdentity SaveProfile(const TProfileData& profile, const StoredIdentity& replaced) = 0;
  // Removes the profile and its rows.
  virtual void DeleteProfile(std::int64_t id) = 0;
};
