/*
 * Holds the shared pieces of jvtool. Context opens the settings and the home lock lazily and keeps
 * them for the rest of the run. Register objects append commands to one static registry. Json
 * escapes text for output, while TakeOption and TakeFlag remove the arguments they recognise.
 */
#include "tool.h"

#include <cstdio>

namespace harbrook::tool {

// The settings are opened once, so their problems are reported only on the first call.
AppContext& Context::App() {
  if (!app_) {
    app_ = std::make_unique<AppContext>(AppContext::Open(home, *clock));
    for (const std::string& problem : app_->settings.problems) *err << "jvtool: " << problem << "\n";
  }
  return *app_;
}

bool Context::LockHome(const std::string& command) {
  if (lock_ && lock_->Acquired()) return true;
  std::error_code ec;
  // Errors here are ignored, and a failure shows up as a lock that is not acquired.
  std::filesystem::create_directories(home, ec);
  lock_ = std::make_unique<InstanceLock>(home, 5000);
  if (lock_->Acquired()) return true;
  *err << "jvtool " << command << ": " << home.string()
       << " is in use by Harbrook or another jvtool; try again when it has finished\n";
  return false;
}

// This is a function-local static, so Register constructors running during other files' static
// initialisation find it already built.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

Register::Register(std::string name, std::string usage, Handler run) {
  Registry().push_back(Command{std::move(name), std::move(usage), std::move(run)});
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

bool TakeOption(Args& args, const std::string& name, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    // A trailing "--name" with no value returns false and stays in args.
    if (i + 1 >= args.size()) return false;
    value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return true;
  }
  return false;
}

bool TakeFlag(Args& args, const std::string& flag) {
  // Only the first occurrence is removed.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != flag) continue;
    args.erase(args.begin() + static_cast<long>(i));
    return true;
  }
  return false;
}

}  // namespace harbrook::tool
