#pragma once

#include <optional>
#include <string>

// The UTF-8 text of stored bytes, told apart by their byte-order mark: UTF-8 (mark dropped),
// UTF-16 or UTF-32 in either byte order (converted), and UTF-8 when there is no mark.
// nullopt when marked bytes do not convert.
std::optional<std::string> DecodeStoredText(std::string bytes);
