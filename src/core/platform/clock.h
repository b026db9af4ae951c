#pragma once
// Dates and "now". Core never reads the system clock directly: it asks a Clock, which tests fix.
#include <string>

namespace harbrook {

struct Date {
  int year = 0, month = 0, day = 0;
  bool Valid() const;
  long DaysSinceEpoch() const;  // days since 1970-01-01
  static Date FromDays(long days);
  int Weekday() const;  // 0 = Sunday ... 6 = Saturday
  Date AddDays(long n) const { return FromDays(DaysSinceEpoch() + n); }
  // Parses "yyyymmdd"; an invalid text gives an invalid date.
  static Date Parse(const std::string& yyyymmdd);
  auto operator<=>(const Date&) const = default;
};

struct DateTime {
  Date date;
  int hour = 0, minute = 0, second = 0;
  auto operator<=>(const DateTime&) const = default;
};

// Formats with the patterns the program uses: "yyyy", "yy", "mm", "m", "dd", "d", "hh", "nn" (minutes),
// "ss"; any other character is copied. So "yyyymmddhhnn" gives 202308051540.
std::string FormatDate(const DateTime& t, const std::string& pattern);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t) : t_(t) {}
  DateTime Now() const override { return t_; }
  void Set(DateTime t) { t_ = t; }

 private:
  DateTime t_;
};

// Parses "yyyymmddhhmm" (or "yyyymmdd"); false when the text is not a valid date and time.
bool ParseDateTime(const std::string& text, DateTime& out);

}  // namespace harbrook
