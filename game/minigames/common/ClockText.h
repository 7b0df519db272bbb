#pragma once

#include <string>

// A game clock as minutes ":" seconds, the seconds whole and with a leading 0 below 10: 65 s shows
// "1:05", 9.5 s "0:09". Negative times show as "0:00".
std::string ClockText(double seconds);
