#pragma once
// What every jvtool command gets, and the registry commands add themselves to.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "config/app_context.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"

namespace harbrook::tool {

using Args = std::vector<std::string>;

struct Context {
  std::filesystem::path home;    // --home, or the executable's folder
  std::unique_ptr<Clock> clock;  // --now fixes it
  Args globalOptions;            // --home and --now as given, for a command run in a companion
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;

  // The program folder's settings, loaded on first use (creating Harbrook.ini when missing).
  AppContext& App();
  // Takes the program folder's lock for a command that writes into the store, waiting a few
  // seconds for a running Harbrook or jvtool to finish; false (with a message) when it does not.
  bool LockHome(const std::string& command);

 private:
  std::unique_ptr<AppContext> app_;
  std::unique_ptr<InstanceLock> lock_;
};

using Handler = std::function<int(Context&, const Args&)>;

struct Command {
  std::string name;
  std::string usage;  // one line, shown by "jvtool help"
  Handler run;
};

std::vector<Command>& Registry();

struct Register {
  Register(std::string name, std::string usage, Handler run);
};

// A UTF-8 text as a JSON string.
std::string Json(const std::string& text);

// Takes "--name VALUE" out of args; false when absent. A missing value sets *missing.
bool TakeOption(Args& args, const std::string& name, std::string& value);
// Takes "--flag" out of args; false when absent.
bool TakeFlag(Args& args, const std::string& flag);

}  // namespace harbrook::tool
