#include "db/exchange.h"

#include <iostream>

int Import_Database(const std::string& dir, const std::string& src) {
  std::cerr << "import of " << src << " into " << dir << ": not available yet\n";
  return 1;
}

int Export_Database(const std::string& dir, const std::string& dest) {
  std::cerr << "export of " << dir << " into " << dest << ": not available yet\n";
  return 1;
}
