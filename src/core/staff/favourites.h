#pragma once
// The favourite horses (注目馬) of the odds viewer's list ListUM, kept in "MyHouse.txt" in the program
// folder: CP932 text (or UTF-8, when the user saved it so), one horse name a line. The list is
// written back whenever it changes, in the form the file came in, so the favourites a user adds or
// removes are there the next time the viewer opens; a line that does not decode is shown as well as
// it can be and written back byte for byte, never lost.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook {

inline constexpr const char* kMyHouseFile = "MyHouse.txt";

// A name as the list keeps it: full-width characters, blanks around it removed.
std::string FavouriteName(std::string_view typed);

// The names of the file, each as FavouriteName gives it (a blank line gives an empty entry). A
// missing or unreadable file gives no names, and no message.
std::vector<std::string> ReadFavourites(const std::filesystem::path& file);

// The file as read: the names, the bytes of each line that did not decode (nothing for one that
// did), and its form.
struct FavouritesFile {
  std::vector<std::string> names;
  std::vector<std::optional<std::string>> undecoded;  // one per name
  bool utf8 = false;                                  // UTF-8 text (a BOM, or lines of valid UTF-8)
  bool bom = false;                                   // a UTF-8 BOM starts the file
};
FavouritesFile ReadFavouritesFile(const std::filesystem::path& file);

// Writes the names, one a line with CR LF, through a temporary file and a rename: in the file's form,
// undecoded lines as they were. False (the old file kept) with the reason in *error when it cannot
// be written.
bool WriteFavourites(const std::filesystem::path& file, const FavouritesFile& list, std::string* error = nullptr);

// The list and its file together.
class Favourites {
 public:
  explicit Favourites(std::filesystem::path file) : file_(std::move(file)) {}

  // ReadFavouritesFile: the list as the file holds it.
  void Load() { list_ = ReadFavouritesFile(file_); }
  const std::vector<std::string>& Names() const { return list_.names; }

  // Adds FavouriteName(typed) at the end and saves; a blank name adds nothing (true).
  bool Add(std::string_view typed, std::string* error = nullptr);
  // Removes entry index and saves; an index that is not there changes nothing (true).
  bool Remove(int index, std::string* error = nullptr);

 private:
  std::filesystem::path file_;
  FavouritesFile list_;
};

}  // namespace harbrook
