// The local calendar date, which tests can set.
#pragma once
#include <optional>

namespace eng {

struct Date {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    constexpr bool operator==(const Date&) const = default;
};

Date SystemLocalDate();

// The date the game sees: the system's, unless a test or tool has fixed it.
class Clock {
  public:
    Date Today() const { return fixed_ ? *fixed_ : SystemLocalDate(); }
    void SetToday(Date d) { fixed_ = d; }
    void UseSystemDate() { fixed_.reset(); }

  private:
    std::optional<Date> fixed_;
};

}  // namespace eng
