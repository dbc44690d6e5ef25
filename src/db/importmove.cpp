/*
 * Replaces the old database files by finished new ones in steps that can be resumed. MoveIntoPlace
 * makes the new files durable, then the mark, and lets move_files rename; FinishImportMove enters
 * at that last step when it finds a mark. Before the renames start, a failure takes the mark away
 * again; from then on the move can only be completed.
 */
#include "db/importmove.h"

#include <filesystem>
#include <ostream>

#include "platform/dosfile.h"
#include "platform/error_codes.h"

namespace fs = std::filesystem;

namespace {

// Code 0 is success. The step itself runs as the argument, so in a chain of && a failed step keeps
// the later ones from running.
bool say(std::ostream& err, const std::string& what, uint16_t code) {
  if (code == 0) return true;
  err << what << " (code " << code << ' ' << Engine_Error_Text(code) << ")\n";
  return false;
}

// The file's data and length on the disk before anything refers to it.
uint16_t sync_file(const std::string& path) {
  DosFile f;
  if (uint16_t code = f.Open(path, 1)) return code;
  if (uint16_t code = f.Commit()) return code;
  return f.Close();
}

std::string in(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

// The renames themselves, from the mark on; names already moved are passed over.
bool move_files(const std::string& work, const std::string& dir, const std::vector<std::string>& names,
                std::ostream& err) {
  for (const std::string& name : names) {
    const std::string from = in(work, name);
    // A missing source was renamed by an earlier run; without this test a resumed move would fail
    // on it.
    if (!fs::exists(from)) continue;
    if (!say(err, in(dir, name) + ": kan niet op zijn plaats worden gezet", Rename_File(from, in(dir, name))))
      return false;
  }
  // The renames must be on the disk before the mark goes; otherwise a crash could undo one with no
  // mark left to resume from.
  const std::string mark = in(dir, ImportMoveMark);
  if (!say(err, dir + ": de map kan niet worden vastgelegd", Commit_Directory_Of(mark))) return false;
  if (!say(err, mark + ": kan niet worden verwijderd", Erase_File(mark))) return false;
  std::error_code ec;
  fs::remove_all(work, ec);
  return true;
}

}  // namespace

bool MoveIntoPlace(const std::string& work, const std::string& dir, const std::vector<std::string>& names,
                     std::ostream& err) {
  for (const std::string& name : names)
    if (!say(err, in(work, name) + ": kan niet worden vastgelegd", sync_file(in(work, name)))) return false;
  // names must not be empty: its first entry serves to point at the work directory.
  if (!say(err, work + ": de map kan niet worden vastgelegd", Commit_Directory_Of(in(work, names.front()))))
    return false;
  const std::string mark = in(dir, ImportMoveMark);
  DosFile m;
  bool placed = say(err, mark + ": kan niet worden gemaakt", m.Create(mark, 1)) &&
                say(err, mark + ": kan niet worden vastgelegd", m.Commit()) &&
                say(err, mark + ": kan niet worden gesloten", m.Close());
  if (!placed) {
    Erase_File(mark);  // no file has moved yet: the old database stands
    return false;
  }
  if (!say(err, dir + ": de map kan niet worden vastgelegd", Commit_Directory_Of(mark))) {
    Erase_File(mark);
    return false;
  }
  return move_files(work, dir, names, err);
}

bool FinishImportMove(const std::string& dir, std::ostream& err) {
  if (!fs::exists(in(dir, ImportMoveMark))) return true;
  // The mark holds no names, so they come from this directory, which must be the one MoveIntoPlace
  // was given. If it is gone, ec takes the error, names stays empty and only the mark is removed.
  const std::string work = in(dir, ImportWorkDir);
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work, ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  return move_files(work, dir, names, err);
}
