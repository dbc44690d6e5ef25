#pragma once
// The record of the help table "helptxt": one line of the help text of one
// screen. Screens are known by their Help_Context number; a screen has at
// most HelpMaxLines lines of HelpLineWidth characters, numbered from 1.
#include <cstddef>
#include <cstdint>

#include "db/records.h"

constexpr int HelpMaxLines = 15;
constexpr int HelpLineWidth = 60;

#pragma pack(push, 1)
struct HelpLineRec {
  int32_t DeletedLink;
  int16_t Context;
  int16_t Line;
  PString<HelpLineWidth> Text;  // stored padded with spaces to 60
};
#pragma pack(pop)

static_assert(sizeof(HelpLineRec) == 69);
static_assert(offsetof(HelpLineRec, DeletedLink) == 0);
static_assert(offsetof(HelpLineRec, Context) == 4);
static_assert(offsetof(HelpLineRec, Line) == 6);
static_assert(offsetof(HelpLineRec, Text) == 8);
