# Further commands, one file each.
target_sources(jvtool PRIVATE)
