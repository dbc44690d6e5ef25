/*
 * Derives the mark's name from the data file's name, and tests for, creates or erases that file;
 * its existence is the whole signal, so nothing is written into it.
 */
#include "table/openmark.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dosfile.h"
#include "platform/filename.h"

std::string OpenMarkName(const std::string& data_file) {
  const size_t slash = data_file.find_last_of('/');
  const size_t dot = data_file.find_last_of('.');
  // A dot before the last slash belongs to a directory: data.d/wood becomes data.d/wood.opn.
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? data_file.substr(0, dot) : data_file) + ".opn";
}

bool OpenMarkFound(const std::string& data_file) { return File_Name_Exists(OpenMarkName(data_file)); }

bool PlaceOpenMark(const std::string& data_file) {
  const std::string name = OpenMarkName(data_file);
  if (File_Name_Exists(name)) return true;
  DosFile mark;
  if (mark.Create(name, 1) != 0) return false;
  mark.Commit();
  mark.Close();
  // The new directory entry must reach the disk too, or a power cut could lose the mark.
  Commit_Directory_Of(Resolve_File_Name(name));
  return false;
}

void RemoveOpenMark(const std::string& data_file) { Erase_File(OpenMarkName(data_file)); }
