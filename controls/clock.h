// Time of day and date, behind an interface so that tests can set the time.
#pragma once

#include <string>

namespace controls {

struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class FakeClock : public Clock {
  public:
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    /// Moves the time on, carrying into minutes, hours and days.
    void advanceSeconds(long seconds);

  private:
    DateTime now_;
};

/// "hh:mm:ss", hours 00..23.
std::string timeText(const DateTime& t);
/// "YYYY-MM-DD".
std::string dateText(const DateTime& t);
/// Days since a fixed epoch (for the count of midnights between two dates).
long dayNumber(const DateTime& t);
/// Seconds since midnight of the time of day.
long secondsOfDay(const DateTime& t);

}  // namespace controls
