#pragma once
// Printing the race, runner, master and notice readers: each function opens FILE the way its class
// opens (a path below the data folders for vDen, vSei and JvSei, a full path otherwise) and prints
// every property. jvtool dump and the fuzz targets share them.
#include <string>

#include "config/settings.h"
#include "dump.h"

namespace harbrook::tool {

void DumpVDen(const Settings& settings, const std::string& yomi, Printer& out);
void DumpJvDen(const std::string& path, Printer& out);
void DumpVSei(const Settings& settings, const std::string& below, Printer& out);
void DumpJvSei(const Settings& settings, const std::string& below, Printer& out);
void DumpVBanusi(const std::string& path, Printer& out);
void DumpJvHan(const std::string& path, Printer& out);
void DumpVTenko(const std::string& path, Printer& out);
void DumpVIjo(const std::string& path, Printer& out);
void DumpVJokey(const std::string& path, Printer& out);
void DumpVHasso(const std::string& path, Printer& out);
void DumpVTrack(const std::string& path, Printer& out);
void DumpVTkg(const std::string& path, Printer& out);
// Runs Time_Ninki over tosu runners and prints the ranks too.
void DumpVDmt(const std::string& path, int tosu, Printer& out);

}  // namespace harbrook::tool
