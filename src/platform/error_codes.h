#pragma once
// Every code the fatal-error path can report, each with its name and its
// Dutch text, in one table per kind: the codes that land in EngineError (the
// DOS and run-time result codes of the file layer and the file engine's own
// codes 1000..1005) and the numbers of the menu module. The named constants
// below are looked up in these tables while compiling, so no code can be
// named without its text. Used by the file layer, the engine, the error box
// and the command-line tool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ErrorCodeEntry {
  uint16_t Code;
  std::string_view Name;
  std::string_view Text;
};

inline constexpr ErrorCodeEntry Error_Codes[] = {
    {1, "InvalidFunction", "Ongeldige DOS functie code"},
    {2, "FileNotFound", "Bestand niet gevonden"},
    {3, "PathNotFound", "Path niet gevonden"},
    {4, "TooManyOpenFiles", "Te veel bestanden open"},
    {5, "AccessDenied", "Toegang bestand geweigerd"},
    {6, "InvalidHandle", "Ongeldige bestandshandeling"},
    {8, "NotEnoughMemory", "Onvoldoende geheugen"},
    {12, "InvalidAccessCode", "Ongeldige toegangscode bestand"},
    {15, "InvalidDrive", "Ongeldige diskdrive"},
    {16, "CannotRemoveDirectory", "Direktory kan niet worden verwijderd"},
    {17, "CannotRename", "Fout bij hernoemen bestanden"},
    {100, "DiskReadError", "Disk leesfout"},
    {101, "DiskWriteError", "Disk schrijffout"},
    {102, "FileNotAssigned", "Bestand niet benoemd"},
    {103, "FileNotOpen", "Bestand niet open"},
    {104, "FileNotOpenForOutput", "Bestand niet open voor schrijven"},
    {105, "FileNotOpenForInput", "Bestand niet open voor lezen"},
    {106, "InvalidNumericFormat", "Ongeldige numeriek formaat"},
    {200, "DivisionByZero", "Deling door nul"},
    {201, "RangeCheck", "Array-kontrole fout"},
    {202, "StackOverflow", "Onvoldoende geheugen (Stack)"},
    {203, "HeapOverflow", "Onvoldoende geheugen (Heap)"},
    {204, "InvalidPointer", "Ongeldige pointer handeling"},
    {1000, "RecordTooLarge", "Rekord-lengte is te groot"},
    {1001, "RecordTooSmall", "Rekord-lengte is te klein"},
    {1002, "KeyTooLong", "Sleutel-lengte is te groot"},
    {1003, "RecordSizeDiffers", "Bestand gemaakt met andere rekord-lengte"},
    {1004, "PageSizeDiffers", "Index gemaakt met andere sleutel"},
    {1005, "NoPageMemory", "Onvoldoende geheugen (Page stack)"},
};

inline constexpr ErrorCodeEntry Menu_Error_Codes[] = {
    {1, "NoMenuMemory", "Onvoldoende geheugen om menu te maken"},
    {2, "NoScreenMemory", "Onvoldoende geheugen om scherm te saven"},
    {3, "NoActiveChoice", "Geen actieve keuzes bij menu"},
    {5, "TooManyLevels", "Te veel nivo s in een menu (Max_Levels)."},
    {7, "NoProcedure", "Een niet toegewezen procedure wordt gebruikt"},
};

// The text of a code; empty for a code the table does not hold.
std::string Engine_Error_Text(uint16_t code);
std::string Menu_Error_Text(uint16_t number);

namespace error_detail {
template <size_t N>
consteval uint16_t Code_Named(const ErrorCodeEntry (&table)[N], std::string_view name) {
  for (const ErrorCodeEntry& e : table)
    if (e.Name == name) return e.Code;
  throw "no entry of that name";  // ends the constant evaluation: a compile error
}
}  // namespace error_detail

// Result codes of the file layer (platform/dosfile.h); 0 is success.
namespace DosCode {
inline constexpr uint16_t Ok = 0;
inline constexpr uint16_t FileNotFound = error_detail::Code_Named(Error_Codes, "FileNotFound");
inline constexpr uint16_t PathNotFound = error_detail::Code_Named(Error_Codes, "PathNotFound");
inline constexpr uint16_t TooManyOpenFiles = error_detail::Code_Named(Error_Codes, "TooManyOpenFiles");
inline constexpr uint16_t AccessDenied = error_detail::Code_Named(Error_Codes, "AccessDenied");
inline constexpr uint16_t InvalidHandle = error_detail::Code_Named(Error_Codes, "InvalidHandle");
inline constexpr uint16_t NotEnoughMemory = error_detail::Code_Named(Error_Codes, "NotEnoughMemory");
inline constexpr uint16_t DiskReadError = error_detail::Code_Named(Error_Codes, "DiskReadError");
inline constexpr uint16_t DiskWriteError = error_detail::Code_Named(Error_Codes, "DiskWriteError");
inline constexpr uint16_t FileNotOpen = error_detail::Code_Named(Error_Codes, "FileNotOpen");
inline constexpr uint16_t CannotRename = error_detail::Code_Named(Error_Codes, "CannotRename");
}  // namespace DosCode

// Run-time checks of the program itself.
namespace RunTimeCode {
inline constexpr uint16_t RangeCheck = error_detail::Code_Named(Error_Codes, "RangeCheck");
}  // namespace RunTimeCode

// The file engine's own codes.
namespace EngineCode {
inline constexpr uint16_t RecordTooLarge = error_detail::Code_Named(Error_Codes, "RecordTooLarge");
inline constexpr uint16_t RecordTooSmall = error_detail::Code_Named(Error_Codes, "RecordTooSmall");
inline constexpr uint16_t KeyTooLong = error_detail::Code_Named(Error_Codes, "KeyTooLong");
inline constexpr uint16_t RecordSizeDiffers = error_detail::Code_Named(Error_Codes, "RecordSizeDiffers");
inline constexpr uint16_t PageSizeDiffers = error_detail::Code_Named(Error_Codes, "PageSizeDiffers");
inline constexpr uint16_t NoPageMemory = error_detail::Code_Named(Error_Codes, "NoPageMemory");
}  // namespace EngineCode

// The menu module's error numbers.
namespace MenuCode {
inline constexpr uint16_t NoActiveChoice = error_detail::Code_Named(Menu_Error_Codes, "NoActiveChoice");
inline constexpr uint16_t TooManyLevels = error_detail::Code_Named(Menu_Error_Codes, "TooManyLevels");
inline constexpr uint16_t NoProcedure = error_detail::Code_Named(Menu_Error_Codes, "NoProcedure");
}  // namespace MenuCode
