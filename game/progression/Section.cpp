/*
 * Appends each piece straight to output in call order and without escaping, so markup inside an
 * argument stays markup.
 */
#include "game/progression/Section.h"

Section& Section::AddTitle(std::string_view title) {
  output.append("<b>").append(title).append("</b><br>");
  return *this;
}

Section& Section::BR() {
  output.append("<br>");
  return *this;
}

Section& Section::AddName(std::string_view name) {
  output.append(name).append("<br>");
  return *this;
}

Section& Section::AddCategory(std::string_view category) {
  // The size returns to 100% before the break, so what follows a category is at full size.
  output.append("<size=60%>").append(category).append("<size=100%><br>");
  return *this;
}

Section& Section::Add(std::string_view text) {
  output.append(text);
  return *this;
}
