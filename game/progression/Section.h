#pragma once

#include <string>
#include <string_view>

// Builds the credits' rich text piece by piece; each step returns the section for chaining.
class Section {
 public:
  // Run-time state:
  std::string output;  // the text so far; starts empty

  Section& AddTitle(std::string_view title);  // "<b>" title "</b><br>"
  Section& BR();  // "<br>"
  Section& AddName(std::string_view name);  // name "<br>"
  Section& AddCategory(std::string_view category);  // "<size=60%>" category "<size=100%><br>"
  Section& Add(std::string_view text);  // the text as it stands
  const std::string& ToString() const { return output; }
};
