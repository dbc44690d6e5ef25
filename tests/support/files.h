#pragma once
// Whole files as byte strings, for tests that compare what a command wrote.
#include <filesystem>
#include <map>
#include <string>

// The bytes of the file; empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);
// Replaces the file with exactly these bytes.
void WriteFileText(const std::filesystem::path& path, const std::string& text);
// Makes the directory where needed and writes each file (name: bytes) into it.
void WriteFiles(const std::filesystem::path& dir, const std::map<std::string, std::string>& files);
// Every file of the directory by name, with its bytes.
std::map<std::string, std::string> DirContents(const std::filesystem::path& dir);
