/*
 * Builds the JV-Link contract table: each case is a script of JV-Link calls that appends one line
 * per call to a Trace, plus the lines the local service's trace must hold. ReadAll and Fetch are
 * helpers the scripts share, one to drain records and one to poll download status.
 * MakeContractFeed writes the files the scripts read, so its file names, stamps and
 * kTwiceEncodedBytes must stay in step with the expected lines. ContractCases builds the table
 * once, ContractCaseName turns a case name into a test name, and StoreListing flattens a folder
 * into sorted path-and-bytes lines.
 */
#include "jvlink_contract.h"

#include <algorithm>
#include <tuple>

#include "support/jvlink_fixture.h"
#include "support/temp_dir.h"

namespace harbrook::test {

namespace fs = std::filesystem;

// Used both as the raw owner-name bytes written into the RCVN feed and as an expected trace line,
// so the two sides always agree.
const char* const kTwiceEncodedBytes = "\x87\x90\x87\x40\x87\x5F\xED\x40\xEE\xF9";

namespace {

// Gives the "JVRead=-1" form the expectations search for, so the format must not change.
std::string Show(const std::string& what, int r) { return what + "=" + std::to_string(r); }

// JVRead until 0 or an error; skipFirst: JVSkip after the first record of every file;
// deleteDamaged: JVFiledelete on -402/-403, and read on.
void ReadAll(JVLink& jv, Trace& t, bool skipFirst = false, bool deleteDamaged = false) {
  std::string record, file;
  // first is true while the next record is a file's first; a -1 answer, a file's end, sets it
  // again.
  bool first = true;
  // The 100-call cap keeps a JV-Link that never answers 0 from hanging the test.
  for (int i = 0; i < 100; ++i) {
    int r = jv.JVRead(record, file);
    t.push_back(Show("JVRead", r) + " " + file + " [" + record + "]");
    if (r > 0 && skipFirst && first) t.push_back(Show("JVSkip", jv.JVSkip()));
    first = r == -1 || (skipFirst && first && r > 0);
    // The -402 and -403 codes are below -1 and would end the loop, so with deleteDamaged the file
    // is deleted, traced, and reading goes on.
    if ((r == -402 || r == -403) && deleteDamaged) {
      t.push_back(Show("JVFiledelete", jv.JVFiledelete(file)));
      continue;
    }
    // 0 ends the data and anything below -1 is an error; -1 only marks a file's end, so reading
    // continues past it.
    if (r == 0 || r < -1) break;
  }
}

// Polls JVStatus at most 20 times until it reports downloadCount files; if the count is never
// reached it simply returns, and the script reads whatever is fetched.
void Fetch(JVLink& jv, int downloadCount) {
  for (int s = 0; s < 20 && jv.JVStatus() < downloadCount; ++s) {
  }
}

std::vector<ContractCase> MakeCases() {
  std::vector<ContractCase> cases;
  // The four SIDs run in turn on one object; only the last is expected to succeed.
  cases.push_back({"init results",
                   [](JVLink& jv, Trace& t) {
                     for (const std::string& sid :
                          {std::string(), std::string(65, 'A'), std::string(" SA000000"), std::string("UNKNOWN")})
                       t.push_back(Show("JVInit", jv.JVInit(sid)));
                   },
                   {"JVInit=-101", "JVInit=-102", "JVInit=-103", "JVInit=0"}});
  cases.push_back(
      {"open errors and counts",
       [](JVLink& jv, Trace& t) {
         // Out values are reset before each call so the trace shows what that call itself wrote,
         // not what the previous one left.
         int rc = -7, dc = -7;
         std::string ts = "junk";
         t.push_back(Show("JVOpen before JVInit", jv.JVOpen("RACE", "20230731000000", 2, rc, dc, ts)));
         jv.JVInit("UNKNOWN");
         // Each tuple changes one thing from the first, valid open: spec, a 10-digit from, option
         // 9, the BLOD spec, a future from with option 1, and a from-to range. The range has no
         // expected line, so only the bridge comparison checks it.
         for (auto [spec, from, option] :
              std::vector<std::tuple<std::string, std::string, int>>{{"RACE", "20230731000000", 2},
                                                                     {"RACX", "20230731000000", 2},
                                                                     {"RACE", "2023073100", 2},
                                                                     {"RACE", "20230731000000", 9},
                                                                     {"BLOD", "20230731000000", 2},
                                                                     {"RACE", "20991231000000", 1},
                                                                     {"RACE", "20230731000000-20230801235959", 1}}) {
           rc = dc = -7;
           ts = "junk";
           int r = jv.JVOpen(spec, from, option, rc, dc, ts);
           t.push_back(Show("JVOpen " + spec + " " + from, r) + " rc=" + std::to_string(rc) +
                       " dc=" + std::to_string(dc) + " ts=" + ts);
           t.push_back(Show("JVClose", jv.JVClose()));
         }
       },
       {"JVOpen before JVInit=-201", "JVOpen RACX 20230731000000=-111", "JVOpen RACE 2023073100=-112",
        "JVOpen RACE 20230731000000=-115", "JVOpen BLOD 20230731000000=-116", "JVOpen RACE 20991231000000=-1"}});
  cases.push_back(
      {"a whole download with status polling and a damaged file deleted",
       [](JVLink& jv, Trace& t) {
         jv.JVInit("UNKNOWN");
         int rc, dc;
         std::string ts;
         // The expected dc of 3 and ts of 20230803120000 match the three RACE files stamped after
         // 20230731000000 (0801, 0802, 0803); the 0725 file is older and left out.
         const int r = jv.JVOpen("RACE", "20230731000000", 2, rc, dc, ts);
         t.push_back(Show("JVOpen", r) + " " + std::to_string(dc) + " " + ts);
         // JVStatus is polled dc+1 times, here 4, so the trace also holds a poll after every file
         // is counted.
         for (int s = 0; s < dc + 1; ++s) t.push_back(Show("JVStatus", jv.JVStatus()));
         // The "too short" line the feed puts in the 0802 file is expected to give -403, which
         // ReadAll answers with JVFiledelete before reading on to 0.
         ReadAll(jv, t, false, true);
         t.push_back(Show("JVClose", jv.JVClose()));
       },
       {"JVOpen=0 3 20230803120000", "JVStatus=3", "JVRead=-1", "JVRead=-403", "JVFiledelete=0", "JVRead=0"}});
  cases.push_back({"reads before the files are fetched answer -3",
                   [](JVLink& jv, Trace& t) {
                     jv.JVInit("UNKNOWN");
                     int rc, dc;
                     std::string ts;
                     t.push_back(Show("JVOpen", jv.JVOpen("RACE", "20230801000000", 2, rc, dc, ts)));
                     // No Fetch is done, and each ReadAll stops at its first answer below -1, so
                     // the four calls show whether -3 comes again on every attempt.
                     for (int i = 0; i < 4; ++i) ReadAll(jv, t);
                     t.push_back(Show("JVClose", jv.JVClose()));
                   },
                   {"JVOpen=0", "JVRead=-3"}});
  cases.push_back({"skipping the rest of files",
                   [](JVLink& jv, Trace& t) {
                     jv.JVInit("UNKNOWN");
                     int rc, dc;
                     std::string ts;
                     jv.JVOpen("RACE", "20230731000000", 2, rc, dc, ts);
                     // Waiting for all dc files makes the skips act on fetched data rather than
                     // meet -3.
                     Fetch(jv, dc);
                     ReadAll(jv, t, true, true);
                     t.push_back(Show("JVClose", jv.JVClose()));
                   },
                   {"JVSkip=0", "JVRead=0"}});
  cases.push_back({"a skip just after a file's end skips the next file",
                   [](JVLink& jv, Trace& t) {
                     jv.JVInit("UNKNOWN");
                     int rc, dc;
                     std::string ts, record, file;
                     jv.JVOpen("RACE", "20230731000000", 2, rc, dc, ts);
                     Fetch(jv, dc);
                     for (int i = 0; i < 100; ++i) {
                       const int r = jv.JVRead(record, file);
                       t.push_back(Show("JVRead", r) + " " + file + " [" + record + "]");
                       // Here JVSkip follows a -1, at the boundary between two files, instead of a
                       // record.
                       if (r == -1) t.push_back(Show("JVSkip", jv.JVSkip()));
                       if (r == 0 || r < -1) break;
                     }
                     t.push_back(Show("JVClose", jv.JVClose()));
                   },
                   {"JVRead=-1", "JVSkip=0"}});
  cases.push_back(
      {"realtime opens and bad keys",
       [](JVLink& jv, Trace& t) {
         jv.JVInit("UNKNOWN");
         // Only spec 0B30 with the 12-digit key has a feed folder; ReadAll and JVClose also run
         // after failed opens, so their answers are traced too.
         for (auto [spec, key] : std::vector<std::pair<std::string, std::string>>{
                  {"0B30", "202308050511"}, {"0B30", "20230805"}, {"0B99", "202308050511"}, {"0B30", "2023080505"}}) {
           t.push_back(Show("JVRTOpen " + spec + " " + key, jv.JVRTOpen(spec, key)));
           ReadAll(jv, t);
           t.push_back(Show("JVClose", jv.JVClose()));
         }
       },
       {"JVRTOpen 0B30 202308050511=0", "JVRTOpen 0B30 20230805=-114", "JVRTOpen 0B99 202308050511=-111",
        "JVRTOpen 0B30 2023080505=-114"}});
  cases.push_back({"owner records with characters CP932 has twice come byte for byte",
                   [](JVLink& jv, Trace& t) {
                     jv.JVInit("UNKNOWN");
                     int rc, dc;
                     std::string ts;
                     // Option 1 reads the BNVW file, whose third owner record carries
                     // kTwiceEncodedBytes; the expectation wants those bytes unchanged inside a
                     // JVRead line.
                     t.push_back(Show("JVOpen", jv.JVOpen("RCVN", "20230731000000", 1, rc, dc, ts)));
                     Fetch(jv, dc);
                     ReadAll(jv, t);
                     jv.JVClose();
                   },
                   {"JVOpen=0", kTwiceEncodedBytes, "JVRead=0"}});
  cases.push_back({"the service key set by the program",
                   [](JVLink& jv, Trace& t) {
                     jv.JVInit("UNKNOWN");
                     int rc, dc;
                     std::string ts;
                     // JVSetServiceKey answers 0 for the wrong key too; only the following open is
                     // expected to fail with -301, and the key matching servicekey.txt lets the
                     // next open give 0.
                     t.push_back(Show("JVSetServiceKey", jv.JVSetServiceKey("WRONG-KEY")));
                     t.push_back(Show("JVOpen", jv.JVOpen("RACE", "20230731000000", 2, rc, dc, ts)));
                     t.push_back(Show("JVSetServiceKey", jv.JVSetServiceKey("HARBROOK-DEMO")));
                     t.push_back(Show("JVOpen", jv.JVOpen("RACE", "20230731000000", 2, rc, dc, ts)));
                     t.push_back(Show("JVClose", jv.JVClose()));
                   },
                   {"JVSetServiceKey=0", "JVOpen=-301", "JVSetServiceKey=0", "JVOpen=0"}});
  return cases;
}

}  // namespace

// Writes each feed file with CRLF line ends, creating folders as needed. The last 14 digits of
// each name are the stamps that JVOpen's from selects on. With damaged true the 0802 file ends
// with a line too short to be a record.
void MakeContractFeed(const fs::path& feed, bool damaged) {
  auto put = [&](const std::string& rel, const std::string& bytes) {
    fs::create_directories((feed / rel).parent_path());
    WriteBytes(feed / rel, bytes);
  };
  auto line = [](const std::string& record) { return record + "\r\n"; };
  put("servicekey.txt", "HARBROOK-DEMO\r\n");
  put("RACE/RAVW2023073020230725120000.jvd", line(Ra('2', "20230725")));
  put("RACE/RAVW2023080520230801120000.jvd", line(Ra('2', "20230801")) + line(Ra('2', "20230801", "12")));
  put("RACE/RAVW2023080520230802120000.jvd", line(Ra('2', "20230802", "12")) + (damaged ? "too short\r\n" : ""));
  put("RACE/SEVW2023080520230803120000.jvd",
      line(Se('2', "20230803", "01")) + line(Se('2', "20230803", "02")) + line(Se('2', "20230803", "03")));
  put("RT/0B30/202308050511/RAVW2023080520230805093000.jvd", line(Ra('2', "20230805")));
  // The owner's name (from byte 18) holds the characters CP932 has twice.
  RecordBuilder twice(477);
  // The third owner is built field by field so its name at byte 18 is exactly kTwiceEncodedBytes;
  // the two owners before it are plain.
  twice.Set(1, "BN").Set(3, "1").Set(4, "20230801").Set(12, "000003").Raw(18, kTwiceEncodedBytes);
  twice.Set(296, "赤，白星散らし", 60);
  put("RCVN/BNVW2023080120230801120000.jvd",
      line(Bn("000001", "赤，白星散らし")) + line(Bn("000002", "青，黄たすき")) + line(twice.Record()));
}

const std::vector<ContractCase>& ContractCases() {
  // Built on the first call and kept for the program's life; the test instantiation reads it.
  static const std::vector<ContractCase> cases = MakeCases();
  return cases;
}

// gtest parameter names allow only letters, digits and underscores, so each other byte becomes
// '_': "init results" becomes "init_results".
std::string ContractCaseName(const ContractCase& c) {
  std::string n;
  for (char ch : std::string(c.name))
    n += (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
  return n;
}

std::vector<std::string> StoreListing(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // The error_code overloads stop at the first error without throwing, so a missing root gives an
  // empty list. Files whose names begin with '.' are left out.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string()[0] != '.')
      out.push_back(fs::relative(it->path(), root).generic_string() + " " + ReadBytes(it->path()));
  // Sorted because directory iteration order is unspecified.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace harbrook::test
