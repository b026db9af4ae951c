#pragma once
// jvtool dump CLASS FILE [--at YYYYMMDDhhmm]: each reader family registers how its classes open a
// file and print their properties. A dumper prints "Name<TAB>JSON string" lines through Printer.
#include <functional>
#include <iostream>
#include <string>

#include "tool.h"

namespace harbrook::tool {

class Printer {
 public:
  explicit Printer(std::ostream& out) : out_(out) {}
  void Prop(const std::string& name, const std::string& value) { out_ << name << '\t' << Json(value) << '\n'; }
  void Prop(const std::string& name, int i, const std::string& value) {
    Prop(name + "(" + std::to_string(i) + ")", value);
  }
  void Prop(const std::string& name, int i, int j, const std::string& value) {
    Prop(name + "(" + std::to_string(i) + "," + std::to_string(j) + ")", value);
  }
  void Bool(const std::string& name, bool value) { out_ << name << '\t' << (value ? "true" : "false") << '\n'; }

 private:
  std::ostream& out_;
};

struct DumpRequest {
  std::string file;     // FILE as given
  std::string at;       // --at, empty when absent
  Args options;         // further options (--axis, --tosu, ...)
  bool HasOption(const std::string& name, std::string& value) const;
};

using Dumper = std::function<int(Context&, const DumpRequest&, Printer&)>;

struct RegisterDumper {
  RegisterDumper(const std::string& className, Dumper dumper);
};

}  // namespace harbrook::tool
