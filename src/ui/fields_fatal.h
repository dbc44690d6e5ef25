#pragma once
// The fatal error box of the field module: wrong use of the module by the
// program (or no memory left) shows the error and whom to contact, waits for
// a key and ends the program with exit code 0.
#include <array>
#include <cstdint>
#include <string>

// Installation settings beside the database, in the current directory: up to
// four lines of text (code page 437), in this order: the support contact's
// name, the street address, the postcode and town, the telephone number.
// Missing lines, or a missing file, give neutral defaults.
constexpr const char* Contact_File = "Contact.txt";

struct ContactDetails {
  std::string Name = "uw leverancier";
  std::string Street;
  std::string Town;
  std::string Phone;
};
ContactDetails Load_Contact_Details();
// The four contact lines of the box, each at most 37 characters.
std::array<std::string, 4> Contact_Lines(const ContactDetails& contact);

std::string Fatal_Error_Text(int code, int32_t value);
[[noreturn]] void Fatal_Error(int code, int32_t value = 0);
