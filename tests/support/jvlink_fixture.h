#pragma once
// Shared pieces of the JV-Link tests: records built with RecordBuilder, a program folder with its
// settings, a scripted JV-Link and an event pump that records its waits.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "config/app_context.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "jvlink/download_form.h"
#include "jvlink/jvlink.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace harbrook::test {

// Common header of a race-level record: ID, data category, creation date, race key.
inline RecordBuilder RaceRecord(const std::string& id, char kubun, const std::string& makeDate,
                                const std::string& date = "20230805", const std::string& venue = "05",
                                const std::string& race = "11") {
  RecordBuilder b(LayoutOf(id)->length);
  b.Ascii(head::kRecordSpec, id).Ascii(head::kDataKubun, std::string(1, kubun)).Ascii(head::kMakeDate, makeDate);
  b.Ascii(head::kRaceDate, date).Ascii(head::kJyoCD, venue).Ascii(head::kKaiji, "02").Ascii(head::kNichiji, "05");
  b.Ascii(head::kRaceNum, race);
  return b;
}

inline std::string Ra(char kubun, const std::string& makeDate, const std::string& race = "11") {
  return RaceRecord("RA", kubun, makeDate, "20230805", "05", race).Record();
}

inline std::string Se(char kubun, const std::string& makeDate, const std::string& umaban = "03",
                      const std::string& ketto = "2019102663") {
  return RaceRecord("SE", kubun, makeDate)
      .Ascii(se::kWakuban, "2")
      .Ascii(se::kUmaban, umaban)
      .Ascii(se::kKettoNum, ketto)
      .Record();
}

// An odds record: announcement time (MMDDhhmm) and the sale flag.
inline std::string Odds(const std::string& id, char kubun, const std::string& happyo, char sale = '7',
                        const std::string& race = "11") {
  return RaceRecord(id, kubun, "20230805", "20230805", "05", race)
      .Ascii(odds::kHappyoTime, happyo)
      .Ascii(odds::kHatubaiFlag, std::string(1, sale))
      .Record();
}

inline std::string We(char kubun, const std::string& happyo, const std::string& venue = "05") {
  RecordBuilder b(we::kLayout.length);
  b.Ascii(head::kRecordSpec, "WE").Ascii(head::kDataKubun, std::string(1, kubun)).Ascii(head::kMakeDate, "20230805");
  b.Ascii(head::kRaceDate, "20230805").Ascii(head::kJyoCD, venue).Ascii(head::kKaiji, "02");
  b.Ascii(head::kNichiji, "05").Ascii(we::kHappyoTime, happyo);
  return b.Record();
}

inline std::string Bn(const std::string& code, const std::string& silksUtf8, const std::string& makeDate = "20230801") {
  RecordBuilder b(bn::kLayout.length);
  b.Ascii(head::kRecordSpec, "BN").Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, makeDate);
  b.Ascii(bn::kBanusiCode, code).Text(bn::kFukusyoku, silksUtf8);
  return b.Record();
}

// A program folder with its settings: folders below the temp folder, a fixed clock.
struct ProgramFolder {
  TempDir dir;
  FixedClock clock{DateTime{Date{2023, 8, 5}, 10, 0, 0}};
  AppContext app{AppContext::Open(dir.path(), clock)};
  std::filesystem::path Den(const std::string& rel) const { return std::filesystem::path(app.settings.DenDir()) / rel; }
  std::filesystem::path Uma(const std::string& rel) const { return std::filesystem::path(app.settings.UmaDir()) / rel; }
  std::filesystem::path Odz(const std::string& rel) const { return std::filesystem::path(app.settings.OdzDir()) / rel; }
};

// The lines of a stored file, without their CR LF.
std::vector<std::string> FileLines(const std::filesystem::path& path);

// A pump that records its waits instead of sleeping.
class RecordingPump : public EventPump {
 public:
  void ProcessEvents() override {
    ++events;
    if (onEvents) onEvents();
  }
  void Sleep(int ms) override { waits.push_back(ms); }
  int events = 0;
  std::vector<int> waits;
  std::function<void()> onEvents;
};

// A JV-Link that plays a script: the open result and counts, JVStatus answers, JVRead results.
class ScriptedJVLink : public JVLink {
 public:
  struct Read {
    int result;          // > 0: a record is delivered (the record text below)
    std::string record;  // without CR LF
    std::string fileName = "RAVW2023080520230801120000.jvd";
  };

  int openResult = 0;
  int readCount = 0, downloadCount = 0;
  std::deque<int> statuses;
  std::deque<Read> reads;
  std::vector<std::string> calls;  // names of the calls, in order
  std::vector<std::string> deleted;
  std::vector<std::pair<std::string, std::string>> silks;  // description, path

  static Read Record(const std::string& record, const std::string& file = "RAVW2023080520230801120000.jvd") {
    return Read{static_cast<int>(record.size() + 2), record, file};
  }

  int JVInit(const std::string&) override { return 0; }
  int JVOpen(const std::string&, const std::string&, int, int& rc, int& dc, std::string& ts) override {
    calls.push_back("JVOpen");
    rc = readCount;
    dc = downloadCount;
    ts = "20230801120000";
    return openResult;
  }
  int JVRTOpen(const std::string&, const std::string&) override {
    calls.push_back("JVRTOpen");
    return openResult;
  }
  int JVStatus() override {
    calls.push_back("JVStatus");
    if (statuses.empty()) return downloadCount;
    int s = statuses.front();
    statuses.pop_front();
    return s;
  }
  int JVRead(std::string& record, std::string& fileName) override {
    calls.push_back("JVRead");
    if (reads.empty()) return 0;
    Read r = reads.front();
    reads.pop_front();
    fileName = r.fileName;
    if (r.result > 0) record = r.record + "\r\n";
    return r.result;
  }
  int JVSkip() override {
    calls.push_back("JVSkip");
    return 0;
  }
  int JVFiledelete(const std::string& name) override {
    calls.push_back("JVFiledelete");
    deleted.push_back(name);
    detail = quarantine;
    return 0;
  }
  std::string ErrorDetail() const override { return detail; }
  std::string quarantine;  // where JVFiledelete says it moved a file (empty: deleted)
  std::string detail;
  int JVClose() override {
    calls.push_back("JVClose");
    return 0;
  }
  int JVFukuFile(const std::string& description, const std::string& path) override {
    silks.emplace_back(description, path);
    WriteBytes(path, "BM");
    return 0;
  }
};

// A JV-Link that remembers what each realtime open asked for; the first open can run something
// meanwhile, as a user clicking while a download lets window events run.
class RtJVLink : public ScriptedJVLink {
 public:
  int JVRTOpen(const std::string& dataspec, const std::string& key) override {
    requests.push_back(dataspec + " " + key);
    if (requests.size() == 1 && duringFirst) duringFirst();
    return ScriptedJVLink::JVRTOpen(dataspec, key);
  }
  std::vector<std::string> requests;
  std::function<void()> duringFirst;
};

}  // namespace harbrook::test
