/*
 * Checks both error tables while compiling and finds a text by walking the table for its number.
 */
#include "platform/error_codes.h"

namespace {
template <size_t N>
consteval bool well_formed(const ErrorCodeEntry (&table)[N]) {
  // Each entry is compared with those after it, which covers every pair once. Tables are checked
  // separately, so code 1 may stand in both.
  for (size_t i = 0; i < N; ++i) {
    if (table[i].Text.empty() || table[i].Name.empty()) return false;
    for (size_t j = i + 1; j < N; ++j)
      if (table[i].Code == table[j].Code || table[i].Name == table[j].Name) return false;
  }
  return true;
}
static_assert(well_formed(Error_Codes), "every code once, with a name and a text");
static_assert(well_formed(Menu_Error_Codes), "every number once, with a name and a text");

template <size_t N>
std::string text_of(const ErrorCodeEntry (&table)[N], uint16_t code) {
  for (const ErrorCodeEntry& e : table)
    if (e.Code == code) return std::string(e.Text);
  return std::string();
}
}  // namespace

std::string Engine_Error_Text(uint16_t code) { return text_of(Error_Codes, code); }
std::string Menu_Error_Text(uint16_t number) { return text_of(Menu_Error_Codes, number); }
