#include "ui/errors.h"

#include <map>

#include "platform/backend.h"
#include "platform/halt.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/textutil.h"

uint16_t Error_Location = 0;
std::function<void()> Error_Exit;
uint16_t EngineError = 0;
std::string ErrorFileName;
int32_t ErrorRecord = 0;
bool ErrorRaised = false;
uint16_t MenuError = 0;

std::string Engine_Error_Text(uint16_t code) {
  static const std::map<uint16_t, const char*> texts = {
      {1000, "Rekord-lengte is te groot"},
      {1001, "Rekord-lengte is te klein"},
      {1002, "Sleutel-lengte is te groot"},
      {1003, "Bestand gemaakt met andere rekord-lengte"},
      {1004, "Index gemaakt met andere sleutel"},
      {1005, "Onvoldoende geheugen (Page stack)"},
      {1, "Ongeldige DOS functie code"},
      {2, "Bestand niet gevonden"},
      {3, "Path niet gevonden"},
      {4, "Te veel bestanden open"},
      {5, "Toegang bestand geweigerd"},
      {6, "Ongeldige bestandshandeling"},
      {8, "Onvoldoende geheugen"},
      {12, "Ongeldige toegangscode bestand"},
      {15, "Ongeldige diskdrive"},
      {16, "Direktory kan niet worden verwijderd"},
      {17, "Fout bij hernoemen bestanden"},
      {100, "Disk leesfout"},
      {101, "Disk schrijffout"},
      {102, "Bestand niet benoemd"},
      {103, "Bestand niet open"},
      {104, "Bestand niet open voor schrijven"},
      {105, "Bestand niet open voor lezen"},
      {106, "Ongeldige numeriek formaat"},
      {200, "Deling door nul"},
      {201, "Array-kontrole fout"},
      {202, "Onvoldoende geheugen (Stack)"},
      {203, "Onvoldoende geheugen (Heap)"},
      {204, "Ongeldige pointer handeling"},
  };
  auto it = texts.find(code);
  return it == texts.end() ? std::string() : it->second;
}

std::string Menu_Error_Text(uint16_t number) {
  switch (number) {
    case 1: return "Onvoldoende geheugen om menu te maken";
    case 2: return "Onvoldoende geheugen om scherm te saven";
    case 3: return "Geen actieve keuzes bij menu";
    case 5: return "Te veel nivo s in een menu (Max_Levels).";
    case 7: return "Een niet toegewezen procedure wordt gebruikt";
    default: return std::string();
  }
}

void Engine_Error(const std::string& fileName, int32_t record) {
  if (ErrorRaised) Halt(0);
  if (Has_Backend()) Console().Tone(220, 200);
  if (Error_Exit) {
    ErrorFileName = fileName.substr(0, 66);
    ErrorRecord = record;
    ErrorRaised = true;
    Error_Location = 1;
    auto exit_proc = Error_Exit;
    exit_proc();
  }
  Halt(0);
}

void Menu_Error(uint16_t number) {
  MenuError = number;
  Error_Location = 2;
  if (Error_Exit) {
    auto exit_proc = Error_Exit;
    exit_proc();
  }
  Halt(0);
}

ErrorLines Compose_Error_Lines() {
  ErrorLines l;
  if (Error_Location == 1) {
    l.line1 = "Plaats 1 : Fout (" + NumStr(EngineError, 4) + ")";
    l.line2 = Engine_Error_Text(EngineError);
    if (!ErrorFileName.empty()) l.line3 = "Bestand " + ErrorFileName + "   Record " + NumStr(ErrorRecord, 4);
  } else if (Error_Location == 2) {
    l.line1 = "Plaats 2.";
    l.line2 = Menu_Error_Text(MenuError);
  }
  return l;
}

void Show_Error_Box() {
  if (Error_Location == 0) return;
  ErrorLines l = Compose_Error_Lines();
  uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  WindowGuard box(15, 7, 69, 17, fg, bg, 2);
  Put_Centred_Between(15, 65, 8, fg, bg, l.line1);
  Put_Centred_Between(15, 65, 9, fg, bg, l.line2);
  Put_Centred_Between(15, 65, 10, fg, bg, l.line3);
  Put_Text(17, 12, fg, bg, "Het oplossen van het probleem gebeurt als volgt :");
  Put_Text(17, 13, fg, bg, "- Controleer of het programma juist ge\x8B" "nstalleerd is");
  Put_Text(17, 14, fg, bg, "- Voldoet de computer aan de eisen (config.sys)");
  Put_Text(17, 15, fg, bg, "- Is dit niet het geval verhelp dit dan.");
  Put_Text(17, 16, fg, bg, "- Installeer het programma opnieuw.");
  Console().Present();
  Last_Key = Read_Console_Key();
}

void Reset_Errors() {
  Error_Location = 0;
  Error_Exit = nullptr;
  EngineError = 0;
  ErrorFileName.clear();
  ErrorRecord = 0;
  ErrorRaised = false;
  MenuError = 0;
}
