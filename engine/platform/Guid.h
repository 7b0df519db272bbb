#pragma once

#include <string>
#include <string_view>

namespace engine {

class Random;

// A random (version 4) GUID in lower case: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", y one of 8, 9, a, b.
std::string NewGuid(Random& random);
// True for text laid out as a GUID: 8-4-4-4-12 hexadecimal digits (either case), any version.
bool IsGuid(std::string_view text);

}  // namespace engine
