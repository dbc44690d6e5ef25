#pragma once
// Pure helpers on texts (code page 437 byte strings of at most 255 bytes) and
// numbers. Index keys are built with them, so their edge behaviour is part of
// the file formats: change nothing here without checking the stored keys.
#include <cstdint>
#include <string>

std::string UpperStr(const std::string& s);
std::string RepeatChar(char c, int count);
std::string Spaces(int count);
std::string NumStr(int32_t value, int width);
std::string LongStr(int32_t value);
std::string PadRight(const std::string& s, int width);
std::string LeftAlign(const std::string& s, int width, char fill);
std::string RightAlign(const std::string& s, char fill, int width);
std::string Centre(const std::string& s, int width, char fill);
std::string TrimRight(const std::string& s);
std::string Strip(char mode, char c, const std::string& s);
int LastPos(char c, const std::string& s);
int FirstCapitalPos(const std::string& s);
char FirstCapital(const std::string& s);
std::string Choose(bool flag, const std::string& a, const std::string& b);
int32_t TextToLong(const std::string& s);
int16_t TextToInt(const std::string& s);
double TextToReal(const std::string& s);
std::string RealToText(double value, int decimals);

// Cut to the 255 bytes a stored text can hold.
std::string Cap255(std::string s);
