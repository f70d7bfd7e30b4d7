// Test doubles of the main window's surroundings: a dialog host answering from a script, an
// in-memory data store and a throw-away SQLite database file.
#pragma once

#include <QTemporaryDir>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "datastore.h"
#include "uihost.h"

// The whole text of a file; throws when it cannot be read.
std::string ReadFile(const char* path);

// Records every text shown and answers questions from queues. A question with no answer queued
// is recorded in Unexpected and answered with cancel / No.
class TScriptedHost : public TUiHost {
 public:
  struct Question {
    std::string Caption, Prompt, Default;
  };
  struct Confirmation {
    std::string Message, Caption;
  };

  std::vector<std::string> Messages;
  std::vector<std::string> Errors;
  std::vector<Question> Inputs;
  std::vector<Confirmation> Confirmations;
  std::vector<std::string> Unexpected;
  std::deque<std::optional<std::string>> InputAnswers;  // nullopt: the user cancels
  std::deque<bool> ConfirmAnswers;
  std::string Clipboard;

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    Inputs.push_back({caption, prompt, value});
    if (InputAnswers.empty()) {
      Unexpected.push_back("input: " + prompt);
      return false;
    }
    std::optional<std::string> answer = InputAnswers.front();
    InputAnswers.pop_front();
    if (!answer) return false;
    value = *answer;
    return true;
  }
  bool ConfirmYesNo(const std::string& message, const std::string& caption) override {
    Confirmations.push_back({message, caption});
    if (ConfirmAnswers.empty()) {
      Unexpected.push_back("confirm: " + message);
      return false;
    }
    bool answer = ConfirmAnswers.front();
    ConfirmAnswers.pop_front();
    return answer;
  }
  // File dialogs shown ("open: filter" / "save: filter"), answered from FileAnswers in order.
  std::vector<std::string> FileDialogs;
  std::deque<std::optional<std::string>> FileAnswers;  // nullopt: the user cancels
  bool OpenFileDialog(const std::string& filter, std::string& fileName) override {
    return AnswerFileDialog("open", filter, fileName);
  }
  bool SaveFileDialog(const std::string& filter, std::string& fileName) override {
    return AnswerFileDialog("save", filter, fileName);
  }
  // Save dialogs with file types are recorded as "save: " and the types joined by " || ", and
  // answered from FileAnswers; the type picked comes from FileTypeAnswers, else the one offered
  // first (kept in OfferedFileTypes).
  std::deque<int> FileTypeAnswers;
  std::vector<int> OfferedFileTypes;
  bool SaveFileDialogWithTypes(const std::vector<std::string>& filters, int& chosen, std::string& fileName) override {
    std::string joined;
    for (const std::string& filter : filters) joined += (joined.empty() ? "" : " || ") + filter;
    OfferedFileTypes.push_back(chosen);
    if (!FileTypeAnswers.empty()) {
      chosen = FileTypeAnswers.front();
      FileTypeAnswers.pop_front();
    }
    return AnswerFileDialog("save", joined, fileName);
  }
  // The CSV form kept between exports.
  CsvFormat KeptCsvForm = kCsvSemicolonComma;
  CsvFormat LastCsvExportForm() override { return KeptCsvForm; }
  void KeepCsvExportForm(const CsvFormat& format) override { KeptCsvForm = format; }
  // CSV imports previewed: the file, the form found in it and the rows shown in that form. The
  // form is answered from CsvFormatAnswers (nullopt: the user cancels); with none queued the form
  // found is taken, as most imports need no change.
  struct CsvImportPreview {
    std::string FileName;
    CsvFormat Found;
    CsvPreview Shown;
  };
  std::vector<CsvImportPreview> CsvPreviews;
  std::deque<std::optional<CsvFormat>> CsvFormatAnswers;
  bool ChooseCsvImportFormat(const std::string& fileName, CsvFormat& format,
                             const std::function<CsvPreview(const CsvFormat&)>& preview) override {
    CsvPreviews.push_back({fileName, format, preview(format)});
    if (CsvFormatAnswers.empty()) return true;
    const std::optional<CsvFormat> answer = CsvFormatAnswers.front();
    CsvFormatAnswers.pop_front();
    if (!answer) return false;
    format = *answer;
    return true;
  }
  // "Save the changes first?" questions asked, answered from SaveAnswers in order.
  std::vector<std::string> SaveQuestions;
  std::deque<TSaveChoice> SaveAnswers;
  TSaveChoice AskSaveChanges(const std::string& message) override {
    SaveQuestions.push_back(message);
    if (SaveAnswers.empty()) {
      Unexpected.push_back("save changes: " + message);
      return TSaveChoice::Cancel;
    }
    const TSaveChoice answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return answer;
  }
  std::string GetClipboardText() override { return Clipboard; }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string ClipboardHtml;
  void SetClipboardTextAndHtml(const std::string& text, const std::string& html) override {
    Clipboard = text;
    ClipboardHtml = html;
  }

 private:
  bool AnswerFileDialog(const std::string& kind, const std::string& filter, std::string& fileName) {
    FileDialogs.push_back(kind + ": " + filter);
    if (FileAnswers.empty()) {
      Unexpected.push_back(kind + " dialog: " + filter);
      return false;
    }
    std::optional<std::string> answer = FileAnswers.front();
    FileAnswers.pop_front();
    if (!answer) return false;
    fileName = *answer;
    return true;
  }
};

// Lists kept in memory. FailLoads makes every loader throw, as a database error would.
class TFakeStore : public TDataStore {
 public:
  bool ConnectResult = true;
  std::string Error;
  bool FailLoads = false;
  std::string Database;
  std::vector<std::string> Profiles;     // "id|name|colcount-rowcount"
  std::vector<std::string> Sources;      // "name - n parâmetros / m linhas"
  std::vector<std::string> Params;       // id, params, id, params, ...
  std::vector<std::string> Equations;    // "id|name|equation"
  std::vector<std::string> EquationNames;

  void SetConnectionParams(const std::string&, int, const std::string& database, const std::string&,
                           const std::string&, const std::string&) override {
    Database = database;
  }
  bool ConnectDatabase() override { return ConnectResult; }
  std::string LastError() const override { return Error; }
  TEquationItems LoadEquationLists() override {
    Check();
    return {Equations, EquationNames};
  }
  TProfileSourceItems LoadProfileSources() override {
    Check();
    return {Sources, Params};
  }
  std::vector<std::string> LoadProfileLists() override {
    Check();
    return Profiles;
  }
  // Profiles by id for LoadProfileData; equations saved or deleted change Equations and
  // EquationNames, ids counting on from the largest one in Equations.
  std::map<std::int64_t, TProfileData> ProfileData;
  TProfileData LoadProfileData(std::int64_t id) override {
    Check();
    auto it = ProfileData.find(id);
    if (it == ProfileData.end()) throw std::runtime_error("O perfil de dados " + std::to_string(id) + " não existe.");
    return it->second;
  }
  StoredIdentity SaveEquation(const std::string& name, const std::string& equation, const StoredIdentity& replaced,
                              const std::vector<EquationParameter>& parameters) override {
    Check();
    std::int64_t id = 1;
    for (const std::string& item : Equations) id = std::max<std::int64_t>(id, std::stoll(item.substr(0, item.find('|'))) + 1);
    if (replaced.Id >= 0) DeleteEquation(replaced.Id);
    Equations.push_back(std::to_string(id) + "|" + name + "|" + equation);
    EquationNames.push_back(name);
    ParameterTables[id] = parameters;
    return {id, name, EquationStamp(equation)};
  }
  void DeleteEquation(std::int64_t id) override {
    Check();
    for (size_t i = 0; i < Equations.size(); ++i) {
      if (std::stoll(Equations[i].substr(0, Equations[i].find('|'))) == id) {
        Equations.erase(Equations.begin() + static_cast<std::ptrdiff_t>(i));
        EquationNames.erase(EquationNames.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  // Parameter tables by equation id, stored with their equations without checks.
  std::map<std::int64_t, std::vector<EquationParameter>> ParameterTables;
  std::vector<EquationParameter> LoadEquationParameters(std::int64_t id) override {
    Check();
    auto it = ParameterTables.find(id);
    return it == ParameterTables.end() ? std::vector<EquationParameter>{} : it->second;
  }
  // Every file can serve unless named in BadFiles.
  std::map<std::string, std::string> BadFiles;
  std::string DatabaseFileProblem(const std::string& path) override {
    auto it = BadFiles.find(path);
    return it == BadFiles.end() ? std::string() : it->second;
  }
  // Profiles saved go to ProfileData and Profiles without checking their cells.
  StoredIdentity SaveProfile(const TProfileData& profile, const StoredIdentity& replaced) override {
    Check();
    if (replaced.Id >= 0) DeleteProfile(replaced.Id);
    const std::int64_t id = ProfileData.empty() ? 1 : ProfileData.rbegin()->first + 1;
    ProfileData[id] = profile;
    Profiles.push_back(std::to_string(id) + "|" + profile.Name + "|" + std::to_string(profile.Columns.size()) + "-" +
                       std::to_string(profile.Rows.size()));
    return {id, profile.Name, ""};
  }
  void DeleteProfile(std::int64_t id) override {
    Check();
    ProfileData.erase(id);
    const std::string prefix = std::to_string(id) + "|";
    std::erase_if(Profiles, [&](const std::string& item) { return item.rfind(prefix, 0) == 0; });
  }

 private:
  void Check() const {
    if (FailLoads) throw std::runtime_error("no such table: perfis");
  }
};

// A database file with the program's tables in a temporary folder. Statements run through
// Exec() go straight to SQLite, beside the program's own connection.
class TTestDatabase {
 public:
  TTestDatabase();
  // Runs SQL text; throws std::runtime_error with SQLite's message when it fails.
  void Exec(const std::string& sql) const;
  QString Path() const { return FPath; }
  QString Folder() const { return FDir.path(); }

 private:
  QTemporaryDir FDir;
  QString FPath;
};
