target_sources(harbrook_core PRIVATE
  silks/silks_design.cpp
  silks/silks_picture.cpp
  silks/silks_bitmap.cpp
)
