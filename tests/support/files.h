#pragma once
// Whole files as byte strings, for tests that compare what a command wrote.
#include <filesystem>
#include <map>
#include <string>

// The bytes of the file; empty when it cannot be read.
std::string File_Text(const std::filesystem::path& path);
// Replaces the file with exactly these bytes.
void Write_File_Text(const std::filesystem::path& path, const std::string& text);
// Makes the directory where needed and writes each file (name: bytes) into it.
void Write_Files(const std::filesystem::path& dir, const std::map<std::string, std::string>& files);
// Every file of the directory by name, with its bytes.
std::map<std::string, std::string> Dir_Contents(const std::filesystem::path& dir);
