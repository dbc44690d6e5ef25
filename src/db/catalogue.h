#pragma once
// The fixed vocabulary of a species description: 30 coded properties with
// their value lists, and 10 application groups with 64 items. Value k of a
// property, item k of a group, is bit k - 1 of its PropertyMask (records.h).
// All texts are code page 437 bytes (all of them happen to be ASCII).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "db/records.h"

constexpr int PropertyCount = 30;
constexpr int MaxPropertyValues = 29;
constexpr int ApplicationGroupCount = 10;
constexpr int ApplicationItemCount = 64;
constexpr int MaxValueText = 25;  // PropertyValues / PropertyTexts entries
constexpr int MaskTextLength = 20;

struct PropertyDef {
  std::string_view Label;  // 20 characters, colon included, as the screens show it
  std::string_view Name;   // plain name, used as the field name in source files
  std::span<const std::string_view> Values;  // with their trailing space, value 1 first
};

struct ApplicationItemDef {
  std::string_view Text;        // the box text (first line)
  std::string_view SecondLine;  // empty unless the item is shown on two lines
};

struct ApplicationGroupDef {
  std::string_view Heading;  // "BINNEN", "BUITEN", ...
  std::string_view CommonHeading;  // "WONING- EN UTILITEITSBOUW:" for groups 1 and 2
  int FirstBox;                    // box number (1..64) of item 1
  std::span<const ApplicationItemDef> Items;
};

// Property i (1..30) and application group g (1..10). A number outside the
// range is a fault of the program: it ends through the fatal-error path
// (range check error 201) and the normal shutdown.
const PropertyDef& Property(int i);
const ApplicationGroupDef& ApplicationGroup(int g);

// Text of value k of property i with its trailing space; empty when k is not
// a value of the property.
std::string PropertyValueText(int i, int k);
// The number (1..count) of the value of property i whose text is `text`,
// with or without the trailing space; 0 when there is none.
int PropertyValueNumber(int i, std::string_view text);
// The property whose Name is `name`, 0 when there is none.
int PropertyNumber(std::string_view name);

// Item k of group g, 0 when there is none; the text is the box's first line.
int ApplicationItemNumber(int g, std::string_view text);
std::string ApplicationItemText(int g, int k);
// The group whose Heading is `heading`, 0 when there is none.
int ApplicationGroupNumber(std::string_view heading);
// Box 1..64 of item k of group g, and back; 0 / {0, 0} outside the catalogue.
int ApplicationBox(int g, int k);
struct GroupItem {
  int Group;
  int Item;
};
GroupItem ApplicationOfBox(int box);

// Working data of the property pickers and the species screens.
extern std::array<std::string, MaxPropertyValues + 1> PropertyValues;  // [1..29]
extern int ValueCount;

// For i in 1..30: ValueCount and PropertyValues[1..ValueCount] := the values
// of property i; entries above ValueCount keep their older texts. Any other i
// changes nothing.
void LoadPropertyValues(int i);
// The values of the set bits of m (property loaded last), in bit order, each
// with its space, cut after 20 characters.
std::string MaskToText(PropertyMask m);
