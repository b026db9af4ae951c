target_sources(harbrook_core PRIVATE
  tables/list_model.cpp
)
