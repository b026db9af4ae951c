/*
 * Checks that MakeFolder builds every missing level of a path, accepts a trailing slash, and still
 * returns true where nothing was made.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace harbrook {
namespace {

TEST(MakeFolder, CreatesEveryMissingLevelAndIsIdempotent) {
  test::TempDir dir;
  std::string target = (dir / "a/b/c").string();
  EXPECT_TRUE(MakeFolder(target));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(MakeFolder(target + "/"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
}

TEST(MakeFolder, ReportsSuccessEvenWhenItCannot) {
  test::TempDir dir;
  test::WriteBytes(dir / "file", "x");
  // A file stands where a folder level should be, so true here cannot show that the folder exists.
  EXPECT_TRUE(MakeFolder((dir / "file/sub").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "file/sub"));
  EXPECT_TRUE(MakeFolder(""));
}

}  // namespace
}  // namespace harbrook
