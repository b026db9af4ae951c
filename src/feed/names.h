#pragma once
// Invented names for the demo feed: horses (katakana), people, owners, breeders, races and silks.
// Every name is put together from common word parts, so no real horse, person or owner is named.
#include <string>

#include "feed/random.h"

namespace harbrook::feed {

struct PersonName {
  std::string family, given;          // kanji
  std::string familyKana, givenKana;  // katakana reading
  std::string Full() const;           // family & "　" & given
  std::string Short() const;          // the first four characters of family & given (jockey and trainer lists)
  std::string Kana() const;           // half-width reading with a space between the parts
};

// A katakana horse name of two to nine characters (not checked for uniqueness here).
std::string HorseName(Rng& rng);
// A katakana name for a breeding horse (no owner's prefix).
std::string BreedingName(Rng& rng);
PersonName MakePerson(Rng& rng, bool female = false);
// A company name in katakana ("ミナセファーム") used by owners and breeders.
std::string CompanyWord(Rng& rng);
std::string BreederName(Rng& rng);
std::string Birthplace(Rng& rng);
// A special race's name and its short forms.
struct RaceName {
  std::string hondai, ryakusyo10, ryakusyo6, ryakusyo3;
};
RaceName SpecialRaceName(Rng& rng, char grade);
// A silks description in the form JV-Data uses ("赤，白襷，白袖赤一本輪").
std::string SilksDescription(Rng& rng);

// Full-width katakana to half-width katakana (other characters kept); romanised form of katakana.
std::string HalfWidthKana(const std::string& utf8);
std::string Romanised(const std::string& utf8);

}  // namespace harbrook::feed
