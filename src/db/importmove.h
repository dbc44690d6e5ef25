#pragma once
// The import's switch from the old database to the new one, all or nothing.
// The finished files wait, synced, in a work directory beside the database;
// a move mark is made durable in the database directory before the first
// rename and removed after the last. A move that a kill or a failing disk
// broke off is finished, from the mark, by the next start or import, so the
// directory never holds a mix of old and new tables.
#include <iosfwd>
#include <string>
#include <vector>

// The mark, in the database directory.
inline constexpr const char* ImportMoveMark = "tarvelomindax.imp";
// The work directory of an import, in the database directory.
inline constexpr const char* ImportWorkDir = ".tarvelo-import";

// Syncs the finished files in work, places the mark, renames them into dir
// and removes the mark. False, with the reason on err, when a step failed:
// the mark then stays (once placed) and the move is finished later.
bool MoveIntoPlace(const std::string& work, const std::string& dir, const std::vector<std::string>& names,
                     std::ostream& err);
// Finishes a move that was broken off (the mark is there): the files still
// in the work directory (all of them finished, or the mark would not be
// there) go into place. True when nothing was pending or the move is now complete.
bool FinishImportMove(const std::string& dir, std::ostream& err);
