#pragma once
// A data file made with another record size than the program expects: the
// program must stop with engine error 1003 and the file's name in the box.
#include <string>

#include "engine/datafile.h"

inline void MakeForeignDataFile(const std::string& name, uint16_t record_size, int records) {
  DataFile f;
  InitEngine();
  MakeFile(f, name, record_size);
  std::string record(record_size, 'x');
  int32_t n = 0;
  for (int i = 0; i < records; ++i) AddRec(f, n, record.data());
  CloseFile(f);
}
