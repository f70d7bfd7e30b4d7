// Several programs on one database file: saving, loading and fitting at the same time, and a
// save killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "store_fixture.h"
#include "tdatabase.h"
#include "worker_content.h"

extern char** environ;

namespace {

// Starts a program with the given arguments; its standard output goes to outFd when >= 0.
pid_t Spawn(const std::vector<std::string>& args, int outFd = -1) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0) << "cannot start " << args[0];
  return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts of each outcome word in a worker's log, and the lines that are neither ok nor busy.
struct LogSummary {
  std::map<std::string, int> Outcomes;
  std::vector<std::string> Unexpected;
  std::map<std::string, long> Final;  // name -> seed
};

LogSummary Summarise(const std::string& path) {
  LogSummary summary;
  for (const std::string& line : Lines(ReadTextFile(path))) {
    const std::string word = line.substr(0, line.find(' '));
    ++summary.Outcomes[word];
    if (word == "final") {
      std::istringstream in(line.substr(6));
      std::string name;
      long seed = 0;
      in >> name >> seed;
      summary.Final[name] = seed;
    } else if (word != "ok" && word != "busy" && word != "gone") {
      summary.Unexpected.push_back(line);
    }
  }
  return summary;
}

// The number on the report line "name = value", or NaN when there is none.
double ReportValue(const std::string& report, const std::string& name) {
  for (const std::string& line : Lines(report))
    if (line.rfind(name + " = ", 0) == 0) return std::strtod(line.c_str() + name.size() + 3, nullptr);
  return std::nan("");
}

TEST_F(StoreTest, SavingLoadingAndFittingTogetherForTwentySecondsLosesNothing) {
  constexpr double kSeconds = 20;
  ProfileTable line{{"x", "y"}, {}};
  for (int i = 0; i < 10; ++i) line.Rows.push_back({std::to_string(i), std::to_string(2 + 0.5 * i)});
  db_.SaveProfile(line, "ajuste");

  const std::string saveLog = (folder_.Path() / "save.log").string();
  const std::string loadLog = (folder_.Path() / "load.log").string();
  const std::string seconds = std::to_string(kSeconds);
  const pid_t saver = Spawn({STORE_WORKER, "save", file_, seconds, saveLog});
  const pid_t loader = Spawn({STORE_WORKER, "load", file_, seconds, loadLog});

  // parvela-fit, one process per fit, each opening the file anew while the others work on it.
  std::map<std::string, int> fits;
  std::vector<std::string> fitFailures;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSeconds);
  const std::string out = (folder_.Path() / "fit.out").string(), err = (folder_.Path() / "fit.err").string();
  while (std::chrono::steady_clock::now() < end) {
    // In Portuguese whatever the machine's locale: a busy database is told by its message.
    const std::string command = std::string("LC_ALL=pt_BR.UTF-8 '") + PARVELA_FIT + "' --db '" + file_ +
                                "' --profile ajuste --equation 'y = a + b*x' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string report = ReadTextFile(out), message = ReadTextFile(err);
    // The profile lies exactly on its line: the fit ends with the warning (status 4) that a sum of
    // squares of 0 leaves the information criteria without a value.
    const bool exactFit = code == 4 && message.find("passa exatamente por todos os pontos") != std::string::npos;
    if ((code == 0 || exactFit) && std::abs(ReportValue(report, "a") - 2) < 1e-9 &&
        std::abs(ReportValue(report, "b") - 0.5) < 1e-9)
      ++fits["ok"];
    else if (code == 1 && message.find("ocupado") != std::string::npos)
      ++fits["busy"];
    else
      fitFailures.push_back("exit " + std::to_string(code) + ": " + report + message);
  }
  ASSERT_EQ(Wait(saver), 0);
  ASSERT_EQ(Wait(loader), 0);

  LogSummary saved = Summarise(saveLog), loaded = Summarise(loadLog);
  std::cout << "save: " << saved.Outcomes["ok"] << " ok, " << saved.Outcomes["busy"] << " busy; load: "
            << loaded.Outcomes["ok"] << " ok, " << loaded.Outcomes["busy"] << " busy, " << loaded.Outcomes["gone"]
            << " gone; fit: " << fits["ok"] << " ok, " << fits["busy"] << " busy\n";
  EXPECT_EQ(saved.Unexpected, std::vector<std::string>{});
  EXPECT_EQ(loaded.Unexpected, std::vector<std::string>{});
  EXPECT_EQ(fitFailures, std::vector<std::string>{});
  EXPECT_GT(saved.Outcomes["ok"], 0);
  EXPECT_GT(loaded.Outcomes["ok"], 0);
  EXPECT_GT(fits["ok"], 0);

  // Nothing lost: exactly the profiles the saver says it left, each whole, and no stray rows.
  EXPECT_EQ(RawValue("PRAGMA integrity_check"), "ok");
  std::set<std::string> expectedNames{"ajuste"};
  long expectedRows = 10;
  for (const auto& [name, seed] : saved.Final) {
    expectedNames.insert(name);
    expectedRows += static_cast<long>(WorkerTable(seed).Rows.size());
  }
  std::set<std::string> names;
  for (const Rows::value_type& row : Raw("SELECT pid, name FROM perfis")) {
    names.insert(row[1]);
    if (row[1] == "ajuste") continue;
    const StoredProfile p = db_.LoadProfile(std::stoll(row[0]));
    EXPECT_EQ(CheckWorkerProfile(p), "") << row[1];
    EXPECT_EQ(p.Table.Names[0], "s" + std::to_string(saved.Final.count(row[1]) ? saved.Final.at(row[1]) : -1));
  }
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), std::to_string(expectedRows));
}

// A save killed at any point leaves the old profile or the new one, whole, never a mixture.
TEST_F(StoreTest, KillingASaveLeavesTheOldProfileOrTheNewNeverAMixture) {
  constexpr int kRows = 4000;
  ProfileTable first{{"s1", "v"}, {}};
  for (int j = 1; j <= kRows; ++j) first.Rows.push_back({std::to_string(j), "1"});
  ASSERT_EQ(db_.SaveProfile(first, "P"), 1);

  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = Spawn({STORE_WORKER, "kill-me", file_, std::to_string(kRows)}, pipeFds[1]);
    close(pipeFds[1]);
    // Let it finish `round` saves, so that the kill lands in the middle of a later one.
    FILE* out = fdopen(pipeFds[0], "r");
    char buffer[64];
    for (int done = 0; done < round && std::fgets(buffer, sizeof buffer, out) != nullptr; ++done) {
    }
    kill(pid, SIGKILL);
    Wait(pid);
    std::fclose(out);

    EXPECT_EQ(RawValue("PRAGMA integrity_check"), "ok");
    const Rows profiles = Raw("SELECT pid, name FROM perfis");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0][1], "P");
    const StoredProfile p = db_.LoadProfile(std::stoll(profiles[0][0]));
    EXPECT_EQ(p.Warning, "");
    ASSERT_EQ(p.Table.Rows.size(), static_cast<std::size_t>(kRows));
    const std::string seed = p.Table.Names[0].substr(1);
    for (const auto& row : p.Table.Rows) ASSERT_EQ(row[1], seed) << "rows of two saves mixed";
    EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), std::to_string(kRows));
    // The worker always overwrites profile 1: put the survivor back there for the next round.
    Raw("UPDATE perfis SET pid = 1 WHERE pid = " + profiles[0][0] + "; UPDATE dados SET fid = 1");
  }
}

// An equation overwrite killed at any moment leaves the old equation with its old parameter
// table or the new equation with its new one. The worker dies just before its first, second,
// third, ... write, sync or file deletion, until a save gets through whole.
TEST_F(StoreTest, KillingAnEquationSaveAtEveryMomentLeavesTheOldPairOrTheNew) {
  constexpr long kRows = 40;
  db_.SaveEquation("E", WorkerEquation(0), StoredIdentity{}, WorkerParameters(0, 3));
  long survivor = 0;  // the seed of the pair in the file
  bool finished = false;
  for (long killAt = 1; killAt <= 500 && !finished; ++killAt) {
    SCOPED_TRACE("killed at operation " + std::to_string(killAt));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = Spawn({STORE_WORKER, "kill-equation", file_, std::to_string(kRows), std::to_string(killAt),
                             std::to_string(killAt)},
                            pipeFds[1]);
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char buffer[64] = "";
    finished = std::fgets(buffer, sizeof buffer, out) != nullptr && std::string(buffer) == "done\n";
    std::fclose(out);
    ASSERT_EQ(Wait(pid), finished ? 0 : 128 + SIGKILL);

    EXPECT_EQ(RawValue("PRAGMA integrity_check"), "ok");
    const Rows equations = Raw("SELECT pid, name, equation FROM equacoes");
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_EQ(equations[0][1], "E");
    const std::string prefix = "y = a*x + ";
    ASSERT_EQ(equations[0][2].rfind(prefix, 0), 0u) << equations[0][2];
    const long seed = std::stol(equations[0][2].substr(prefix.size()));
    ASSERT_TRUE(seed == survivor || seed == killAt) << "equation " << seed << " after " << survivor;
    if (finished) EXPECT_EQ(seed, killAt) << "a finished save is missing";
    // The text's own table, whole: no row of another save, none missing.
    EXPECT_EQ(db_.LoadEquationParameters(std::stoll(equations[0][0])), WorkerParameters(seed, seed == 0 ? 3 : kRows))
        << "equation " << seed << " with a table that is not its own";
    EXPECT_EQ(RawValue("SELECT count(*) FROM parametros WHERE eid <> " + equations[0][0]), "0");
    survivor = seed;
  }
  EXPECT_TRUE(finished) << "no save got through";
}

}  // namespace
