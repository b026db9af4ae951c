#pragma once
// Every reader class by its name, with its property table: what jvtool dump prints and the fuzz
// targets read.
#include <functional>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "readers/property_table.h"

namespace harbrook {

struct ReaderClass {
  const char* name;
  // True when the class opens a path below the data folders (and so needs the settings); false
  // when it opens a full path.
  bool belowFolders;
  // Opens options.file as the class opens files and reads every property in order.
  std::function<void(const Settings&, const PropertyOptions&, const PropertyEmit&)> read;
};

const std::vector<ReaderClass>& ReaderClasses();
const ReaderClass* FindReaderClass(std::string_view name);

}  // namespace harbrook
