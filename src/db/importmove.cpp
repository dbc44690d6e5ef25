/*
 * Moves the finished files of an import into the database directory in steps that can be taken up
 * again after a stop. Move_Into_Place syncs the files, makes the mark durable and hands over to
 * Move_Files; Finish_Import_Move enters the same routine when it finds a mark, taking the names
 * from the work directory. Before the mark is durable nothing is renamed, and it is erased only
 * after the renames are committed.
 */
#include "db/importmove.h"

#include <filesystem>
#include <ostream>

#include "platform/dosfile.h"
#include "platform/error_codes.h"

namespace fs = std::filesystem;

namespace {

// Code 0 is success and prints nothing, so calls can be chained in conditions.
bool Say(std::ostream& err, const std::string& what, uint16_t code) {
  if (code == 0) return true;
  err << what << " (code " << code << ' ' << Engine_Error_Text(code) << ")\n";
  return false;
}

// The file's data and length on the disk before anything refers to it.
uint16_t Sync_File(const std::string& path) {
  // The first step that fails ends the sequence and gives its code; 0 means all three succeeded.
  DosFile f;
  if (uint16_t code = f.Open(path, 1)) return code;
  if (uint16_t code = f.Commit()) return code;
  return f.Close();
}

std::string In(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

// The renames themselves, from the mark on; names already moved are passed over.
bool Move_Files(const std::string& work, const std::string& dir, const std::vector<std::string>& names,
                std::ostream& err) {
  for (const std::string& name : names) {
    const std::string from = In(work, name);
    // A name no longer in the work directory counts as moved, which lets a resumed move run over
    // the same list.
    if (!fs::exists(from)) continue;
    if (!Say(err, In(dir, name) + ": kan niet op zijn plaats worden gezet", Rename_File(from, In(dir, name))))
      return false;
  }
  const std::string mark = In(dir, Import_Move_Mark);
  // The renames must be on disk before the mark goes. Otherwise a power cut could keep the removal
  // but lose a rename, and nothing would show that the tables are mixed.
  if (!Say(err, dir + ": de map kan niet worden vastgelegd", Commit_Directory_Of(mark))) return false;
  if (!Say(err, mark + ": kan niet worden verwijderd", Erase_File(mark))) return false;
  std::error_code ec;
  // A leftover work directory does not make the finished move fail, so the result is ignored.
  fs::remove_all(work, ec);
  return true;
}

}  // namespace

bool Move_Into_Place(const std::string& work, const std::string& dir, const std::vector<std::string>& names,
                     std::ostream& err) {
  for (const std::string& name : names)
    if (!Say(err, In(work, name) + ": kan niet worden vastgelegd", Sync_File(In(work, name)))) return false;
  // Needs at least one name: front() on an empty list is undefined.
  if (!Say(err, work + ": de map kan niet worden vastgelegd", Commit_Directory_Of(In(work, names.front()))))
    return false;
  const std::string mark = In(dir, Import_Move_Mark);
  DosFile m;
  bool placed = Say(err, mark + ": kan niet worden gemaakt", m.Create(mark, 1)) &&
                Say(err, mark + ": kan niet worden vastgelegd", m.Commit()) &&
                Say(err, mark + ": kan niet worden gesloten", m.Close());
  if (!placed) {
    Erase_File(mark);  // no file has moved yet: the old database stands
    return false;
  }
  if (!Say(err, dir + ": de map kan niet worden vastgelegd", Commit_Directory_Of(mark))) {
    Erase_File(mark);
    return false;
  }
  return Move_Files(work, dir, names, err);
}

bool Finish_Import_Move(const std::string& dir, std::ostream& err) {
  if (!fs::exists(In(dir, Import_Move_Mark))) return true;
  const std::string work = In(dir, Import_Work_Dir);
  std::vector<std::string> names;
  std::error_code ec;
  // When all files had moved before the stop the list is empty, and only the commit and the
  // removal of the mark remain.
  for (const auto& e : fs::directory_iterator(work, ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  return Move_Files(work, dir, names, err);
}
