#pragma once
// Printing the odds, payout, horse-master and career readers: each function opens FILE the way its
// class opens (a path below the data folders for the odds readers and vPay, a full path for JvUma
// and JvSYU), runs the class's popularity computations and prints every property. jvtool dump and
// the fuzz targets share them.
#include <string>

#include "config/settings.h"
#include "dump.h"

namespace harbrook::tool {

// yomi: date folder & prefix & race key; at: YYYYMMDDhhmm or empty for the latest snapshot.
void DumpVWak(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out);
void DumpVUma(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out);
void DumpVWide(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out);
void DumpVTan(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out);
void DumpVFuk(const Settings& settings, const std::string& yomi, const std::string& at, int axis, Printer& out);
void DumpVTan3(const Settings& settings, const std::string& yomi, const std::string& at, int axis, Printer& out);
void DumpVPay(const Settings& settings, const std::string& below, Printer& out);
void DumpJvUma(const std::string& path, Printer& out);
// surface, venue, direction and distance: the race the career members are asked about.
struct CareerContext {
  std::string surface = "芝", venue = "01", direction = "右", distance = "1600";
};
void DumpJvSYU(const std::string& path, const CareerContext& race, Printer& out);

}  // namespace harbrook::tool
