#include <gtest/gtest.h>

#include <filesystem>

#include "config/app_context.h"
#include "jvlink/jvlink.h"
#include "mainwindow/main_layout.h"
#include "platform/instance_lock.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

TEST(InstanceLock, SecondCopyOnTheSameFolderIsRefused) {
  test::TempDir dir;
  InstanceLock first(dir.path());
  ASSERT_TRUE(first.Acquired());
  InstanceLock second(dir.path());
  EXPECT_FALSE(second.Acquired());
  first.Release();  // the window has closed: the next copy may start while this one ends
  EXPECT_TRUE(InstanceLock(dir.path()).Acquired());
  test::TempDir other;
  EXPECT_TRUE(InstanceLock(other.path()).Acquired());
}

// A link planted as the program folder's lock file is never followed: nothing is created or
// opened where it points.
TEST(InstanceLock, APlantedLinkIsNeverFollowed) {
  test::TempDir dir;
  std::error_code ec;
  std::filesystem::create_symlink(dir / "elsewhere", dir / ".harbrook.lock", ec);
  if (ec) GTEST_SKIP() << "no symbolic links can be made here: " << ec.message();
  InstanceLock lock(dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".harbrook.lock"));
}

TEST(Identity, SoftwareIdPassesJvInitChecks) {
  EXPECT_EQ(CheckSoftwareId(JvSid()), 0);
  EXPECT_EQ(JvSid(), "SA000000/SD000000/Harbrook/Ver.5.1.0");
  EXPECT_EQ(CheckSoftwareId(""), -101);
  EXPECT_EQ(CheckSoftwareId(std::string(65, 'x')), -102);
  EXPECT_EQ(CheckSoftwareId(" SA"), -103);
}

TEST(MainLayout, ListColumnsAsTheWindowShowsThem) {
  EXPECT_EQ(main_layout::BetListColumns().size(), 19u);
  auto race = main_layout::RaceListColumns();
  ASSERT_EQ(race.size(), 12u);
  EXPECT_EQ(race[11].header, "SORT");
  EXPECT_EQ(race[1].align, Align::Centre);
  int counts[] = {10, 9, 10, 9, 10};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(main_layout::NoticeColumns(i).size(), static_cast<size_t>(counts[i]));
}

}  // namespace
}  // namespace harbrook
