#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/instance_lock.h"
#include "platform/os.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

// Links planted where a predictable temporary name would be must never be written through.
TEST(AtomicFile, PlantedLinksAreNeverFollowed) {
  test::TempDir dir;
  fs::create_directories(dir / "store");
  test::WriteBytes(dir / "victim", "keep");
  std::error_code ec;
  fs::create_symlink(dir / "victim", dir / "store" / "probe", ec);
  if (ec) GTEST_SKIP() << "no symbolic links can be made here: " << ec.message();
  fs::remove(dir / "store" / "probe");
  for (const char* name : {"RA.txt", "SE.txt"})
    for (int p = 0; p < 50; ++p)
      fs::create_symlink(dir / "victim",
                         dir / "store" / ("." + std::string(name) + ".part" + std::to_string(os::ProcessId() + p)));

  // Replacing through the path, and through a batch's folder handle, new and existing files alike.
  test::WriteBytes(dir / "store" / "SE.txt", "old");
  ASSERT_TRUE(WriteFileAtomic(dir / "store" / "RA.txt", "new"));
  ASSERT_TRUE(WriteFileAtomic(dir / "store" / "SE.txt", "new"));
  {
    FolderHandles folders;
    int d = folders.Open((dir / "store").string());
    ASSERT_GE(d, 0);
    ASSERT_TRUE(folders.Write(d, "SE.txt", "newer"));
    ASSERT_TRUE(folders.Write(d, "UM.txt", "fresh"));
  }
  EXPECT_EQ(test::ReadBytes(dir / "victim"), "keep");
  EXPECT_EQ(test::ReadBytes(dir / "store" / "RA.txt"), "new");
  EXPECT_EQ(test::ReadBytes(dir / "store" / "SE.txt"), "newer");
  EXPECT_EQ(test::ReadBytes(dir / "store" / "UM.txt"), "fresh");

  // A stored name that is itself a link is replaced, not written through.
  fs::create_symlink(dir / "victim", dir / "store" / "HR.txt");
  ASSERT_TRUE(WriteFileAtomic(dir / "store" / "HR.txt", "mine"));
  EXPECT_EQ(test::ReadBytes(dir / "victim"), "keep");
  EXPECT_FALSE(fs::is_symlink(dir / "store" / "HR.txt"));
  // No temporary file stays behind.
  for (const auto& e : fs::directory_iterator(dir / "store"))
    if (!fs::is_symlink(e.path())) {
      EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
    }
}

TEST(AtomicFile, FailureLeavesTheOldFileAndNoTemporaryFile) {
  test::TempDir dir;
  fs::create_directories(dir / "d" / "RA.txt");  // a folder where the file should go
  EXPECT_FALSE(WriteFileAtomic(dir / "d" / "RA.txt", "x"));
  EXPECT_TRUE(fs::is_directory(dir / "d" / "RA.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "d"), fs::directory_iterator()), 1);
  EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "RA.txt", "x"));
}

// A file made by another writer (a PDF printer) replaces the target only when it is whole; any
// failure keeps the old file and leaves no temporary file; a target that is not a file is refused.
TEST(AtomicFile, WriteFileThroughKeepsTheOldFileOnAnyFailure) {
  struct Case {
    const char* name;
    std::string written;  // what the writer puts at the temporary path
    bool writerSaysOk;
    const char* target;  // "file", "link", "folder"
    bool ok;
    const char* said;  // in the error text
  };
  const std::vector<Case> cases = {
      {"whole file", "%PDF-whole", true, "file", true, ""},
      {"writer reports failure", "%PDF-whole", false, "file", false, "書き出しに失敗しました"},
      {"empty file behind a done", "", true, "file", false, "完全ではありません"},
      {"truncated file behind a done", "%PDF-cu", true, "file", false, "完全ではありません"},
      {"symbolic link as target", "%PDF-whole", true, "link", false, "通常のファイルではない"},
      {"folder as target", "%PDF-whole", true, "folder", false, "通常のファイルではない"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path target = dir / "page.pdf";
    test::WriteBytes(dir / "elsewhere.pdf", "other");
    std::error_code ec;
    if (std::string(c.target) == "file") test::WriteBytes(target, "old");
    if (std::string(c.target) == "folder") fs::create_directory(target);
    if (std::string(c.target) == "link") {
      fs::create_symlink(dir / "elsewhere.pdf", target, ec);
      if (ec) continue;  // no symbolic links here
    }
    std::string error;
    const bool ok = WriteFileThrough(
        target,
        [&](const fs::path& temporary) {
          EXPECT_EQ(temporary.parent_path(), target.parent_path());
          test::WriteBytes(temporary, c.written);
          return c.writerSaysOk;
        },
        [](const fs::path& file) { return test::ReadBytes(file).find("whole") != std::string::npos; }, &error);
    EXPECT_EQ(ok, c.ok) << error;
    EXPECT_EQ(error.empty(), c.ok) << error;
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    if (std::string(c.target) == "file") {
      EXPECT_EQ(test::ReadBytes(target), c.ok ? c.written : "old");
    }
    EXPECT_EQ(test::ReadBytes(dir / "elsewhere.pdf"), "other");
    if (std::string(c.target) == "link") {
      EXPECT_TRUE(fs::is_symlink(target));
    }
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
  }
}

#ifndef _WIN32
// A FIFO in a file's place (the settings file, Jvinfo.txt, a record) is refused at once, never
// waited on: whole-file reads, a batch's reads, record files.
TEST(AtomicFile, AFifoInAFilesPlaceIsRefusedWithoutWaiting) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "Harbrook.ini").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(dir / "Harbrook.ini"));
  FolderHandles folders;
  const int d = folders.Open(dir.path().string());
  ASSERT_GE(d, 0);
  EXPECT_FALSE(FolderHandles::Read(d, "Harbrook.ini"));
  const int fd = os::OpenForReading(dir / "Harbrook.ini");
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(os::RegularFileSize(fd));
  os::Close(fd);
}
#endif

TEST(AtomicFile, FolderHandlesMakeMissingFoldersAndKnowWhatTheyHold) {
  test::TempDir dir;
  FolderHandles folders;
  const std::string deep = (dir / "a" / "b" / "c").string();
  int d = folders.Open(deep + "/");
  ASSERT_GE(d, 0);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_FALSE(folders.MayHold(d, "x.txt"));  // a folder just made holds nothing
  ASSERT_TRUE(folders.Write(d, "x.txt", "1"));
  EXPECT_TRUE(folders.MayHold(d, "x.txt"));
  EXPECT_EQ(FolderHandles::Read(d, "x.txt").value_or(""), "1");
  EXPECT_TRUE(folders.Remove(d, "x.txt"));
  EXPECT_FALSE(folders.Remove(d, "x.txt"));
  int existing = folders.Open(dir.path().string());
  EXPECT_TRUE(folders.MayHold(existing, "anything"));
}

// A reader never keeps a file from being replaced: on Windows the rename is tried again until the
// reader has let go.
TEST(AtomicFile, AFileOpenForReadingIsReplaced) {
  test::TempDir dir;
  test::WriteBytes(dir / "RA.txt", "old");
  int reader = os::OpenForReading(dir / "RA.txt");
  ASSERT_GE(reader, 0);
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    os::Close(reader);
  });
  std::string error;
  EXPECT_TRUE(WriteFileAtomic(dir / "RA.txt", "new", &error)) << error;
  closer.join();
  EXPECT_EQ(test::ReadBytes(dir / "RA.txt"), "new");
}

TEST(AtomicFile, StaleTemporaryFilesOfDeadRunsAreSwept) {
  test::TempDir dir;
  fs::create_directories(dir / "2026" / "20261212");
  std::string error;
  os::ChildProcess ended, running;
  ASSERT_TRUE(ended.Start({JVTOOL_PATH}, error)) << error;  // without a command it ends at once
  const long endedId = ended.Id();
  ended.Stop(10000);
  // A jvtool that waits (up to five seconds) for a program folder this test holds.
  fs::create_directories(dir / "busy");
  InstanceLock held(dir / "busy");
  ASSERT_TRUE(held.Acquired());
  ASSERT_TRUE(running.Start({JVTOOL_PATH, "--home", (dir / "busy").string(), "download", "RACE"}, error)) << error;
  const std::string dead = std::to_string(endedId), alive = std::to_string(running.Id());
  const fs::path folder = dir / "2026" / "20261212";
  test::WriteBytes(folder / (".RA1.txt.part" + dead), "");                  // the older form, a dead run
  test::WriteBytes(folder / (".SE1.txt.part" + dead + ".0a1b2c3d"), "x");   // a dead run
  test::WriteBytes(folder / (".SE2.txt.part" + alive + ".0a1b2c3d"), "x");  // another live process
  test::WriteBytes(folder / "RA202612120611.txt", "record");
  test::WriteBytes(folder / ".hidden.partial", "not ours");
  EXPECT_EQ(SweepStaleTemporaryFiles(dir.path()), 2);
  EXPECT_TRUE(fs::exists(folder / (".SE2.txt.part" + alive + ".0a1b2c3d")));
  EXPECT_TRUE(fs::exists(folder / "RA202612120611.txt"));
  EXPECT_TRUE(fs::exists(folder / ".hidden.partial"));
  held.Release();
  running.Stop(10000);
}

TEST(AtomicFile, TemporaryNames) {
  for (const char* yes : {".RA1.txt.part12", ".RA1.txt.part12.00ff00ff", "..x.part1.a"})
    EXPECT_TRUE(IsTemporaryName(yes)) << yes;
  for (const char* no : {"RA1.txt", ".RA1.txt.part", ".RA1.txt.partx", ".RA1.txt.part12.xyz", ".part12", ".a.part1."})
    EXPECT_FALSE(IsTemporaryName(no)) << no;
}

}  // namespace
}  // namespace harbrook
