#include "table/openmark.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dosfile.h"
#include "platform/filename.h"

std::string Open_Mark_Name(const std::string& dataFile) {
  const size_t slash = dataFile.find_last_of('/');
  const size_t dot = dataFile.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? dataFile.substr(0, dot) : dataFile) + ".opn";
}

bool Open_Mark_Found(const std::string& dataFile) { return File_Name_Exists(Open_Mark_Name(dataFile)); }

bool Place_Open_Mark(const std::string& dataFile) {
  const std::string name = Open_Mark_Name(dataFile);
  if (File_Name_Exists(name)) return true;
  DosFile mark;
  if (mark.Create(name, 1) != 0) return false;
  mark.Commit();
  mark.Close();
  Commit_Directory_Of(Resolve_File_Name(name));
  return false;
}

void Remove_Open_Mark(const std::string& dataFile) { Erase_File(Open_Mark_Name(dataFile)); }
