#pragma once
// The genuine JV-Data records kept beside the checkout (never in the repository). Tests over them
// skip when the folder is absent.
#include <filesystem>
#include <optional>
#include <string>

namespace harbrook::test {

// The samples folder: $JVDATA_SAMPLES, else ../shared/jvdata-samples beside the checkout.
std::filesystem::path SamplesDir();

// The raw bytes of a sample file ("RA.txt"), or nothing when it is absent.
std::optional<std::string> Sample(const std::string& name);

}  // namespace harbrook::test

// Skips the current test when the sample is absent; otherwise binds its bytes to var.
#define HARBROOK_SAMPLE_OR_SKIP(var, name)                                                                         \
  auto var##_opt = ::harbrook::test::Sample(name);                                                                 \
  if (!var##_opt) GTEST_SKIP() << "JV-Data sample " << name << " not found in " << ::harbrook::test::SamplesDir(); \
  const std::string& var = *var##_opt
