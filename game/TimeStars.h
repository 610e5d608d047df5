#pragma once

// A level's star times, in seconds. Counting up, Star1 and Star2 are the longest elapsed times
// that still allow 3 and 2 stars. Counting down (a TIMEKEEPER level), Star1 and Star2 are the
// least remaining times that still allow 2 and 3 stars, and Star3 is the countdown's start.
struct TimeStars {
  float Star1 = 0;
  float Star2 = 0;
  float Star3 = 0;

  friend bool operator==(const TimeStars&, const TimeStars&) = default;
};
