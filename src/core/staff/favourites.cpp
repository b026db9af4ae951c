#include "staff/favourites.h"

#include "codes/bytefield.h"
#include "codes/narrow.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"

namespace harbrook {

std::string FavouriteName(std::string_view typed) { return TrimBlanks(WidenText(TrimBlanks(typed))); }

std::vector<std::string> ReadFavourites(const std::filesystem::path& file) {
  std::vector<std::string> names;
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return names;
  const std::string& b = *bytes;
  // A line ends at CR LF, CR or LF; the last line needs no line end.
  for (size_t start = 0; start < b.size();) {
    size_t end = b.find_first_of("\r\n", start);
    if (end == std::string::npos) end = b.size();
    names.push_back(FavouriteName(SjisToUtf8(std::string_view(b).substr(start, end - start))));
    if (end < b.size() && b[end] == '\r' && end + 1 < b.size() && b[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return names;
}

bool WriteFavourites(const std::filesystem::path& file, const std::vector<std::string>& names, std::string* error) {
  std::string bytes;
  for (const std::string& name : names) bytes += Utf8ToSjis(name) + "\r\n";
  return WriteFileAtomic(file, bytes, error);
}

bool Favourites::Add(std::string_view typed, std::string* error) {
  std::string name = FavouriteName(typed);
  if (name.empty()) return true;
  names_.push_back(std::move(name));
  return WriteFavourites(file_, names_, error);
}

bool Favourites::Remove(int index, std::string* error) {
  if (index < 0 || index >= static_cast<int>(names_.size())) return true;
  names_.erase(names_.begin() + index);
  return WriteFavourites(file_, names_, error);
}

}  // namespace harbrook
