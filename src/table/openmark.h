#pragma once
// A table being changed has a mark file beside its data file: the data file's
// name with ".opn" for its extension. It is made durable before the table's
// first change and removed once the table is closed, so a mark found at open
// means that the program which had the table stopped without closing it
// (killed, power gone): its headers and index pages may be out of step with
// its records, and the table layer rebuilds its free chain and indexes. A
// table that is only read is never marked, so a session that only looks
// things up costs no sync at all.
#include <string>

std::string OpenMarkName(const std::string& data_file);
bool OpenMarkFound(const std::string& data_file);
// Places the mark; returns whether one was there already. A mark that cannot
// be made (read-only directory) is no error: such a table is never changed.
bool PlaceOpenMark(const std::string& data_file);
void RemoveOpenMark(const std::string& data_file);
