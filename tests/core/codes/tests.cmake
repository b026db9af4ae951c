target_sources(core_tests PRIVATE
  core/codes/code_tables_test.cpp
  core/codes/bytefield_test.cpp
  core/codes/keys_test.cpp
)
