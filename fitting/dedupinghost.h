// A host wrapper that shows each distinct message once.
#pragma once

#include <set>
#include <string>

#include "host.h"
#include "tactioninterpreter.h"

// Forwards everything to the wrapped host, except that a message already shown through this object
// is not shown again; two messages are the same when they agree up to their first blank line. A fit evaluates its model hundreds of times; without this, an equation
// with a fault would open one modal box per evaluation.
class TDedupingHost : public TInterpreterHost {
 public:
  explicit TDedupingHost(TInterpreterHost& inner) : FInner(inner) {}
  void ShowMessage(const std::string& text) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool ConfirmYesNo(const std::string& message, const std::string& caption) override;
  void Notify(int message) override;

 private:
  TInterpreterHost& FInner;
  std::set<std::string> FShown;
};

// Gives an interpreter another host for the lifetime of this object.
class TScopedInterpreterHost {
 public:
  TScopedInterpreterHost(TActionInterpreter& interpreter, TInterpreterHost& host)
      : FInterpreter(interpreter), FSaved(interpreter.FForm) {
    FInterpreter.FForm = &host;
  }
  ~TScopedInterpreterHost() { FInterpreter.FForm = FSaved; }
  TScopedInterpreterHost(const TScopedInterpreterHost&) = delete;
  TScopedInterpreterHost& operator=(const TScopedInterpreterHost&) = delete;

 private:
  TActionInterpreter& FInterpreter;
  TInterpreterHost* FSaved;
};

// Puts a de-duplicating host in front of an interpreter's host for the lifetime of this object.
class TDedupedRun {
 public:
  explicit TDedupedRun(TActionInterpreter& interpreter) : FHost(*interpreter.FForm), FSwap(interpreter, FHost) {}

 private:
  TDedupingHost FHost;
  TScopedInterpreterHost FSwap;
};
