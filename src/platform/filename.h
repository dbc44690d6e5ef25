#pragma once
// DOS file names are case-insensitive; ours are not. Every file the program
// opens goes through Resolve_File_Name, so a "KLEUREN.DEF" or "HOUTNAAM.DTA"
// copied from an old disk is found, while new files keep the spelling asked for.
#include <string>

// The path of an existing entry whose name matches `name` case-insensitively
// (the exact spelling first), or `name` itself when there is none.
std::string Resolve_File_Name(const std::string& name);
// True when a directory entry matches (files of any kind, directories too).
bool File_Name_Exists(const std::string& name);
