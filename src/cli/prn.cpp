#include "cli/prn.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "db/snapshot.h"
#include "db/tables.h"
#include "print/codes.h"
#include "print/data_sheet.h"
#include "print/output.h"
#include "print/printers.h"
#include "table/engine_halt.h"
#include "text/textutil.h"

namespace {
// A path given before the directory change still names the same file.
std::string stream_path(const std::string& stream) {
  if (stream == "-") return "/dev/stdout";
  return std::filesystem::absolute(stream).string();
}

// The sheet of species `wanted` into the stream, with the tables open.
int print_into(const std::string& dir, int32_t wanted, const std::string& output, std::ostream& err) {
  TableSearch(houtnaam, 2, NumStr(wanted, 5));
  if (!Found) {
    err << dir << ": soort " << wanted << " bestaat niet\n";
    return 1;
  }
  OpenOutputOn(output);
  PrintDataSheet();
  const bool aborted = PrintAborted;
  EndPrintJob();
  CloseOutput();
  if (!aborted) return 0;
  err << output << ": kan niet worden geschreven";
  if (!LastPrintFault().empty()) err << " (" << LastPrintFault() << ")";
  err << '\n';
  return 1;
}
}  // namespace

int PrintSheetCommand(const std::string& dir, const std::string& number, const std::string& stream,
                        std::ostream& err) {
  int32_t wanted = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), wanted);
  if (ec != std::errc() || end != number.data() + number.size() || wanted < 1 || wanted > 99999) {
    err << number << ": geen soortnummer (1 tot en met 99999)\n";
    return 2;
  }
  const std::string output = stream_path(stream);
  // The codes of the printer chosen there, read from its files as stored;
  // the sheet goes to the stream, not to the printer of the setting.
  const PrinterCodeSet codes = StoredPrinterCodes(dir);
  int result = 1;
  RunCatchingEngineHalt(dir, err, [&] {
    DatabaseSnapshot tables;
    if (!tables.Take(dir)) {
      err << tables.Error() << '\n';
      return;
    }
    ResetOutput();
    PrinterNumber = 0;
    PrinterCodes = codes;
    result = print_into(dir, wanted, output, err);
  });
  CloseOutput();
  return result;
}
