target_sources(harbrook_core PRIVATE
  codes/number.cpp
  codes/bytefield.cpp
  codes/code_tables.cpp
  codes/keys.cpp
  codes/record_builder.cpp
)
