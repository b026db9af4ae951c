#pragma once
// The favourite horses (注目馬) of the odds viewer's list ListUM, kept in "MyHouse.txt" in the program
// folder: CP932 text, one horse name a line. The list is written back whenever it changes, so the
// favourites a user adds or removes are there the next time the viewer opens.
#include <filesystem>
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

// Writes the names, one a line with CR LF, through a temporary file and a rename. False (the old
// file kept) with the reason in *error when it cannot be written.
bool WriteFavourites(const std::filesystem::path& file, const std::vector<std::string>& names,
                     std::string* error = nullptr);

// The list and its file together.
class Favourites {
 public:
  explicit Favourites(std::filesystem::path file) : file_(std::move(file)) {}

  // ReadFavourites: the list as the file holds it.
  void Load() { names_ = ReadFavourites(file_); }
  const std::vector<std::string>& Names() const { return names_; }

  // Adds FavouriteName(typed) at the end and saves; a blank name adds nothing (true).
  bool Add(std::string_view typed, std::string* error = nullptr);
  // Removes entry index and saves; an index that is not there changes nothing (true).
  bool Remove(int index, std::string* error = nullptr);

 private:
  std::filesystem::path file_;
  std::vector<std::string> names_;
};

}  // namespace harbrook
