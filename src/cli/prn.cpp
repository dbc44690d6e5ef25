#include "cli/prn.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "db/tables.h"
#include "platform/filename.h"
#include "platform/halt.h"
#include "platform/workdir.h"
#include "print/codes.h"
#include "print/data_sheet.h"
#include "print/output.h"
#include "print/printers.h"
#include "platform/fatal_error.h"
#include "text/textutil.h"

namespace {
void close_everything() {
  CloseOutput();
  CloseAllTables();
  TableClose(TX_Print);
}

// A path given before the directory change still names the same file.
std::string stream_path(const std::string& stream) {
  if (stream == "-") return "/dev/stdout";
  return std::filesystem::absolute(stream).string();
}
}  // namespace

int Print_Sheet_Command(const std::string& dir, const std::string& number, const std::string& stream,
                        std::ostream& err) {
  int32_t wanted = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), wanted);
  if (ec != std::errc() || end != number.data() + number.size() || wanted < 1 || wanted > 99999) {
    err << number << ": geen soortnummer (1 tot en met 99999)\n";
    return 2;
  }
  const std::string output = stream_path(stream);
  WorkIn here(dir);
  if (!here.Entered()) {
    err << dir << ": " << here.Error() << '\n';
    return 1;
  }
  if (!File_Name_Exists(WoodTables()[0].DataFile)) {
    err << dir << ": geen database (" << WoodTables()[0].DataFile << " ontbreekt)\n";
    return 1;
  }
  const std::function<void()> previousExit = Error_Exit;
  int result = 0;
  try {
    OpenAllTables(close_everything);
    // The codes of the printer chosen there; a database without printers
    // gets none made.
    if (File_Name_Exists(PrinterTableDef().DataFile)) {
      OpenPrinterTable();  // the sheet goes to the stream, not to the printer of the setting
    } else {
      Reset_Output();
      PrinterNumber = 0;
      PrinterCodes = DefaultPrinterCodes();
    }
    TableSearch(houtnaam, 2, NumStr(wanted, 5));
    if (Found) {
      OpenOutputOn(output);
      PrintDataSheet();
      if (PrintAborted) {
        err << output << ": kan niet worden geschreven";
        if (!Last_Print_Fault().empty()) err << " (" << Last_Print_Fault() << ")";
        err << '\n';
        result = 1;
      }
      EndPrintJob();
    } else {
      err << dir << ": soort " << wanted << " bestaat niet\n";
      result = 1;
    }
    close_everything();
  } catch (const ProgramHalt&) {
    err << dir << ": " << ErrorFileName << ": record " << ErrorRecord << ": code " << EngineError << ' '
        << Engine_Error_Text(EngineError) << '\n';
    Reset_Errors();
    result = 1;
  }
  Error_Exit = previousExit;
  return result;
}
