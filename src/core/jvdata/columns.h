#pragma once
// The analysis database's names for JV-Data fields: one plain ASCII snake_case column name per
// field, the SQL type its values take there, and a name for each repeated group of a record (its
// child table). JV-Data's own field names stay the keys, so a field keeps its column in every
// layout of its record type.
#include <string_view>

#include "jvdata/layout.h"

namespace harbrook {

enum class ColumnType : char {
  kFromKind = 0,   // numbers as INTEGER (up to 18 digits), texts as TEXT
  kInteger = 'I',  // digits in a text field (odds, payouts, popularity): INTEGER
  kText = 'T',     // codes keep their form ("05", "A"): TEXT
};

struct ColumnName {
  const char* recordId;  // "" for every record type that has no entry of its own
  const char* field;     // JV-Data's field name as in the layouts
  const char* column;
  ColumnType type = ColumnType::kFromKind;
};

// The column of a field of a record type; nullptr when the field has no name.
const ColumnName* FindColumn(std::string_view recordId, std::string_view field);
// "INTEGER" or "TEXT": what a field's values are stored as.
const char* SqlTypeOf(const ColumnName& column, const FieldDef& f);

// The name of a repeated group of a record type, by the JV-Data name of its first field ("win" for
// the HR group starting at "TansyoUmaban"); nullptr when it has none.
const char* GroupName(std::string_view recordId, std::string_view firstField);

}  // namespace harbrook
