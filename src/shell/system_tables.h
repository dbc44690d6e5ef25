#pragma once
// The eight tables of the system, in the order in which they are listed and
// reorganised: the six wood tables, helptxt and TX_Print. For the lifetime
// of the object each is open: the tables the program holds open are used as
// they are, a table that no subsystem holds open is opened here (created
// when missing, like at start-up) and closed again at the end.
#include <deque>
#include <vector>

#include "db/tables.h"

class SystemTables {
 public:
  struct Entry {
    const TableDef* Def;
    DbTable* Table;  // nullptr: held open somewhere out of reach, not to be touched
  };

  SystemTables();
  ~SystemTables();
  SystemTables(const SystemTables&) = delete;
  SystemTables& operator=(const SystemTables&) = delete;

  const std::vector<Entry>& Tables() const { return tables_; }

 private:
  struct Own {
    DbTable Table;
    std::vector<uint8_t> Buffer;
  };
  std::vector<Entry> tables_;
  std::deque<Own> own_;  // a deque: attached tables must not move
};
