// What each usage word shows: the table that the decoder's test and the
// tests through the real reader both walk.
#ifndef KORVALENE_TEST_USAGE_CASES_H
#define KORVALENE_TEST_USAGE_CASES_H

namespace harness {

// The number a slot shows for an active usage word: its remote number.
inline constexpr const char *kUsageCaseNumber = "0301234567";

struct UsageCase {
    int usage;
    const char *state;
    const char *colour;
    const char *number;  // what the number label shows for remote number kUsageCaseNumber
    const char *type;
};

inline constexpr UsageCase kUsageCases[] = {
    {0, "Offline", "green", "-------------", "-----"},   {64, "Excl.", "green", "-------------", "-----"},
    {128, "Offline", "green", "-------------", "-----"},  // bit 7 is not read for an idle slot
    {8, "Offline", "green", "-------------", "-----"},   {16, "Offline", "green", "-------------", "-----"},
    {32, "Offline", "green", "-------------", "-----"},  {192, "Excl.", "green", "-------------", "-----"},
    {1, "Online", "yellow", kUsageCaseNumber, "Raw"},    {129, "Online", "red", kUsageCaseNumber, "Raw"},
    {65, "Online", "yellow", kUsageCaseNumber, "Raw"},  // bit 6 is not read for an active slot
    {2, "Online", "yellow", kUsageCaseNumber, "Modem"},  {3, "Online", "yellow", kUsageCaseNumber, "Net"},
    {131, "Online", "red", kUsageCaseNumber, "Net"},     {4, "Online", "yellow", kUsageCaseNumber, "Voice"},
    {132, "Online", "red", kUsageCaseNumber, "Voice"},   {5, "Online", "yellow", kUsageCaseNumber, "Fax"},
    {6, "Online", "yellow", kUsageCaseNumber, ""},       {7, "Online", "yellow", kUsageCaseNumber, ""},
    {13, "Online", "yellow", kUsageCaseNumber, "Fax"},   {-1, "Online", "red", kUsageCaseNumber, ""},
};

}  // namespace harness

#endif
