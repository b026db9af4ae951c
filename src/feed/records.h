#pragma once
// JV-Data records of the demo world, each returned as its stored line (CP932, CR LF at the end).
// kubun is the record's data category; made its creation date.
#include <string>
#include <vector>

#include "feed/world.h"

namespace harbrook::feed {

// A horse's finishes, counted the way UM and CK records count them.
struct Career {
  int sogo[6] = {};
  int baba[7][6] = {};     // turf straight/right/left, dirt straight/right/left, jump
  int jyotai[12][6] = {};  // turf, dirt, jump × firm, good, yielding, soft
  int kyori[6][6] = {};    // turf short/middle/long, dirt short/middle/long
  int kyoriSiba[9][6] = {}, kyoriDirt[9][6] = {};
  int jyoSiba[10][6] = {}, jyoDirt[10][6] = {}, jyoJump[10][6] = {};
  int style[4] = {};
  int races = 0;
  long long prizeFlat = 0, prizeJump = 0;  // hundreds of yen
  long long earnedFlat = 0, earnedJump = 0;
};

// The finished races of a horse run before the given day.
Career CareerBefore(const World& w, const Horse& h, const Date& before);

std::string RaLine(const World& w, const Race& race, char kubun, const Date& made);
std::string SeLine(const World& w, const Race& race, const Runner& run, char kubun, const Date& made);
std::string HrLine(const World& w, const Race& race, char kubun, const Date& made);
// O1 to O6 of one market, in that order.
std::vector<std::string> OddsLines(const Race& race, const Market& m, char kubun, const std::string& happyo,
                                   const Date& made);
std::string UmLine(const World& w, const Horse& h, const Date& asOf, const Date& made);
std::string CkLine(const World& w, const Race& race, const Runner& run, const Date& made);
std::string BnLine(const World& w, int owner, const Date& asOf, const Date& made);
std::string HnLine(const BreedingHorse& b, const World& w, const Date& made);
std::string WeLine(const VenueDay& day, char kubun, const std::string& happyo, bool change, const Date& made);
std::string AvLine(const World& w, const Race& race, const Runner& run, const Date& made);
std::string JcLine(const World& w, const Race& race, const Runner& run, const Date& made);
std::string TcLine(const Race& race, const Date& made);
std::string CcLine(const Race& race, const Date& made);
std::string WhLine(const World& w, const Race& race, const std::string& happyo, const Date& made);
std::string DmLine(const Race& race, char kubun, int madeHHMM, const Date& made);

}  // namespace harbrook::feed
