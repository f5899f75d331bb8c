// Writing an ending's date without the locale, so every machine saves the same text.
#include "endings/EndingDate.h"

#include <charconv>

namespace {

void Append(std::string& out, int number) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

}  // namespace

std::string EndingDateText(const eng::Date& date) {
    std::string text;
    Append(text, date.month);
    text += '/';
    Append(text, date.day);
    text += '/';
    Append(text, date.year);
    return text;
}

std::string EndingDateKey(std::string_view saveKey) {
    std::string key(saveKey);
    key += "DATE";
    return key;
}
