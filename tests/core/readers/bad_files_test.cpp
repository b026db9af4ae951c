// Every reader class over missing, empty, truncated, random and misaligned files: no record, and
// every property still reads as text; a whole record beside a broken one still reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "platform/utf8.h"
#include "readers/properties.h"
#include "support/data_folders.h"

namespace harbrook {
namespace {

// Where each class finds its file: below the race folder (rel names the file the class is given
// without its extension when ext says so), or at a full path.
struct ClassFile {
  const char* cls;
  const Layout& type;
  const char* below;  // below the race folder; nullptr: a full path
  const char* ext;    // appended to the name the class is given, to name the file on disk
};

const ClassFile kClasses[] = {
    {"vDen", ra::kLayout, "2023/20230805/RA202308050511", ".txt"},
    {"JvDen", ra::kLayout, nullptr, ""},
    {"vSei", se::kLayout, "2023/20230805/SE20230805051103.txt", ""},
    {"JvSei", se::kLayout, "2023/20230805/SE20230805051103.txt", ""},
    {"vWak", o1::kLayout, "2023/20230805/ZO202308050511", ".txt"},
    {"vUma", o2::kLayout, "2023/20230805/UO202308050511", ".txt"},
    {"vWide", o3::kLayout, "2023/20230805/WO202308050511", ".txt"},
    {"vTan", o4::kLayout, "2023/20230805/SO202308050511", ".txt"},
    {"vFuk", o5::kLayout, "2023/20230805/YO202308050511", ".txt"},
    {"vTan3", o6::kLayout, "2023/20230805/QO202308050511", ".txt"},
    {"vPay", hr::kLayout, "2023/20230805/HR202308050511.txt", ""},
    {"JvUma", um::kLayout, nullptr, ""},
    {"JvSYU", ck::kLayout, nullptr, ""},
    {"vBanusi", bn::kLayout, nullptr, ""},
    {"JvHan", hn::kLayout, nullptr, ""},
    {"vTenko", we::kLayout, nullptr, ""},
    {"vIjo", av::kLayout, nullptr, ""},
    {"vJokey", jc::kLayout, nullptr, ""},
    {"vHasso", tc::kLayout, nullptr, ""},
    {"vTrack", cc::kLayout, nullptr, ""},
    {"vTkg", wh::kLayout, nullptr, ""},
    {"vDmt", dm::kLayout, nullptr, ""},
};

enum class Put { kBytes, kFolder, kNothing };

// Reads every property of the class with its file holding bytes (or a folder, or nothing); gives
// the File property. Every text must be UTF-8.
bool ReadsARecord(const ClassFile& c, Put put, const std::string& bytes, const std::string& at = "") {
  test::DataFolders folders;
  PropertyOptions options;
  options.at = at;
  std::filesystem::path onDisk;
  if (c.below) {
    options.file = c.below;
    onDisk = folders.DenPath(std::string(c.below) + c.ext);
  } else {
    onDisk = folders.dir / "record.txt";
    options.file = onDisk.string();
  }
  if (put == Put::kBytes) test::WriteBytes(onDisk, bytes);
  if (put == Put::kFolder) std::filesystem::create_directories(onDisk);
  bool file = false;
  FindReaderClass(c.cls)->read(folders.settings, options, [&](const std::string& name, const std::string& text, bool) {
    EXPECT_TRUE(IsValidUtf8(text)) << c.cls << " " << name;
    if (name == "File") file = text == "true";
  });
  return file;
}

TEST(ReaderFiles, BadFilesGiveNoRecordAndWholeRecordsStillRead) {
  std::string random;
  for (int i = 0; i < 3000; ++i) random += static_cast<char>((i * 131 + 7) % 256);
  for (const ClassFile& c : kClasses) {
    const size_t L = static_cast<size_t>(c.type.length);
    const std::string good = RecordBuilder(c.type).Line();
    const std::string shortLine = good.substr(0, L - 3) + "\r\n";
    const std::string otherType = RecordBuilder(c.type).Ascii(head::kRecordSpec, "ZZ").Line();
    struct Case {
      const char* what;
      std::string bytes;
      bool file;
    } cases[] = {
        {"empty", "", false},
        {"truncated", good.substr(0, L / 2), false},
        {"random", random, false},
        {"lines one byte short", shortLine + shortLine + shortLine, false},
        {"another record type", otherType, false},
        {"a line too long", good.substr(0, L - 2) + "XXXX\r\n", false},
        {"whole record then a partial one", good + good.substr(0, L / 3), true},
        {"record without line end", good.substr(0, L - 2), true},
        {"empty line after the record", good + "\r\n", true},
    };
    for (const Case& k : cases) {
      EXPECT_EQ(ReadsARecord(c, Put::kBytes, k.bytes), k.file) << c.cls << ": " << k.what;
      if (c.type.id[0] == 'O') {
        EXPECT_EQ(ReadsARecord(c, Put::kBytes, k.bytes, "203012310000"), k.file) << c.cls;
      }
    }
    EXPECT_FALSE(ReadsARecord(c, Put::kNothing, "")) << c.cls << ": missing";
    EXPECT_FALSE(ReadsARecord(c, Put::kFolder, "")) << c.cls << ": a folder";
  }
}

}  // namespace
}  // namespace harbrook
