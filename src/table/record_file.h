#pragma once
// What a file must look like before it is opened as a table file.
#include <string>

// Why the file at path is no data or index file of this system, in Dutch
// ("is een map", "bestand is leeg", ...); empty when its header fits one.
std::string Not_A_Record_File(const std::string& path);
