/*
 * Reads the favourites file into names plus, line by line, the raw bytes of any line that did not
 * decode, remembering whether the file was UTF-8 and had a BOM, and writes it back in that same
 * form. names and undecoded are kept parallel, one entry each per line. Favourites holds one such
 * list and rewrites the whole file after each Add or Remove. Load must come before them, or the
 * first change overwrites the file from an empty list.
 */
#include "staff/favourites.h"

#include "codes/bytefield.h"
#include "codes/narrow.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"
#include "platform/utf8.h"

namespace harbrook {

std::string FavouriteName(std::string_view typed) { return TrimBlanks(WidenText(TrimBlanks(typed))); }

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool BeyondAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The lines of the file: a line ends at CR LF, CR or LF; the last line needs no line end.
std::vector<std::string_view> Lines(std::string_view b) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < b.size();) {
    size_t end = b.find_first_of("\r\n", start);
    if (end == std::string::npos) end = b.size();
    lines.push_back(b.substr(start, end - start));
    // CR LF is taken as one line end: "a\r\nb" gives "a" and "b", while "a\n\nb" gives "a", "" and
    // "b". A line end at the very end adds no empty line.
    if (end < b.size() && b[end] == '\r' && end + 1 < b.size() && b[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// Japanese CP932 text is almost never valid UTF-8: a file whose lines beyond ASCII are mostly valid
// UTF-8 was saved as UTF-8 (one damaged line does not turn it into CP932).
bool LooksUtf8(const std::vector<std::string_view>& lines) {
  int valid = 0, invalid = 0;
  for (std::string_view line : lines)
    if (BeyondAscii(line)) ++(IsValidUtf8(line) ? valid : invalid);
  // A tie, including a file with no bytes beyond ASCII (0 against 0), counts as CP932.
  return valid > invalid;
}

}  // namespace

FavouritesFile ReadFavouritesFile(const std::filesystem::path& file) {
  FavouritesFile list;
  const auto bytes = ReadFileBytes(file);
  // A file that cannot be read leaves utf8 and bom false, so a later write produces CP932 without
  // a BOM.
  if (!bytes) return list;
  std::string_view b = *bytes;
  list.bom = b.substr(0, kBom.size()) == kBom;
  if (list.bom) b.remove_prefix(kBom.size());
  const std::vector<std::string_view> lines = Lines(b);
  list.utf8 = list.bom || LooksUtf8(lines);
  for (std::string_view line : lines) {
    std::optional<std::string> text;
    if (list.utf8) {
      // An invalid line in a UTF-8 file leaves text empty, so it is shown through the CP932
      // decoding and kept as raw bytes.
      if (IsValidUtf8(line)) text = std::string(line);
    } else {
      text = SjisToUtf8Strict(line);
    }
    list.names.push_back(FavouriteName(text ? *text : SjisToUtf8(line)));
    list.undecoded.push_back(text ? std::nullopt : std::optional<std::string>(line));
  }
  return list;
}

std::vector<std::string> ReadFavourites(const std::filesystem::path& file) { return ReadFavouritesFile(file).names; }

bool WriteFavourites(const std::filesystem::path& file, const FavouritesFile& list, std::string* error) {
  std::string bytes = list.bom ? std::string(kBom) : std::string();
  for (size_t i = 0; i < list.names.size(); ++i) {
    // An undecoded list shorter than names is allowed: the missing entries count as decoded.
    const std::optional<std::string>& asRead = i < list.undecoded.size() ? list.undecoded[i] : std::nullopt;
    // The raw bytes win, then the name as it is for UTF-8, otherwise the name converted back to
    // CP932.
    bytes += asRead ? *asRead : list.utf8 ? list.names[i] : Utf8ToSjis(list.names[i]);
    bytes += "\r\n";
  }
  return WriteFileAtomic(file, bytes, error);
}

bool Favourites::Add(std::string_view typed, std::string* error) {
  std::string name = FavouriteName(typed);
  if (name.empty()) return true;
  list_.names.push_back(std::move(name));
  // Pads undecoded with an empty entry so it stays one per name.
  list_.undecoded.resize(list_.names.size());
  return WriteFavourites(file_, list_, error);
}

bool Favourites::Remove(int index, std::string* error) {
  // An out-of-range index returns true without writing the file.
  if (index < 0 || index >= static_cast<int>(list_.names.size())) return true;
  list_.names.erase(list_.names.begin() + index);
  list_.undecoded.erase(list_.undecoded.begin() + index);
  return WriteFavourites(file_, list_, error);
}

}  // namespace harbrook
