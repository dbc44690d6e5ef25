#include "shell/colours.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dosfile.h"
#include "platform/filename.h"
#include "ui/dates.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

std::array<uint8_t, ColourFileSize> ColourBuffer{};

namespace {
const char* const KleurenDef = "Kleuren.Def";

// A prepared scheme is taken only when it reads whole; a short file counts as missing.
bool read_colour_file(const std::string& name) {
  if (!FileExists(name)) return false;
  std::array<uint8_t, ColourFileSize> image{};
  if (!Read_Settings_File(image.data(), ColourFileSize, name)) return false;
  ColourBuffer = image;
  return true;
}

void switch_scheme(const std::string& question, const std::string& file) {
  if (!AskYesNo(20, question)) return;
  if (read_colour_file(file)) Apply_Colours();
  Push_Key(key::Esc);
}
}  // namespace

void Load_Colours() {
  if (read_colour_file(KleurenDef)) Apply_Colours();
}

void Apply_Colours() {
  for (int i = 0; i < 16; ++i) Colours[i] = ColourBuffer[2 * i];
}

void Save_Colours() {
  for (int i = 0; i < 16; ++i) {
    ColourBuffer[2 * i] = Colours[i];
    ColourBuffer[2 * i + 1] = 0;
  }
  Write_Settings_File(ColourBuffer.data(), ColourFileSize, KleurenDef);
}

void SwitchToMono() { switch_scheme("Kleuren instellen op monochroom scherm", "MONO.DEF"); }
void SwitchToColour() { switch_scheme("Kleuren instellen op een kleuren scherm", "KLEUR.DEF"); }

// Replaced whole or not at all (Replace_File). Errors are not reported: the
// settings then stay as they were.
void Write_Settings_File(const void* buffer, uint16_t size, const std::string& name) {
  Replace_File(name, buffer, size);
}

// Read-only on purpose (DosFile opens for writing too): the prepared schemes
// may be installed read-only and must still be taken.
bool Read_Settings_File(void* buffer, uint16_t size, const std::string& name) {
  int fd = ::open(Resolve_File_Name(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string image(size, '\0');
  ssize_t n = ::pread(fd, image.data(), size, 0);
  ::close(fd);
  if (n != static_cast<ssize_t>(size)) return false;
  std::copy(image.begin(), image.end(), static_cast<char*>(buffer));
  return true;
}
