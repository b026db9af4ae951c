target_sources(harbrook_core PRIVATE)
