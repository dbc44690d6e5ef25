// The command dispatch of tarvelomindax-db.
#include "cli/dispatch.h"

#include <ostream>

#include "cli/check.h"
#include "cli/commands.h"
#include "cli/dump.h"
#include "cli/pdf.h"
#include "cli/prn.h"
#include "cli/rebuild.h"
#include "exchange/exchange.h"
#include "platform/dblock.h"

namespace {
// Goes to the error stream, so that the output of a command used in a pipe stays free of it. The
// returned 2 lets a caller end with this call as its result.
int usage(std::ostream& err) {
  err << "gebruik: tarvelomindax-db check MAP          controleer elk gegevens- en indexbestand\n"
         "         tarvelomindax-db dump BESTAND      toon een gegevens- of indexbestand\n"
         "         tarvelomindax-db rebuild MAP       bouw elke index opnieuw uit zijn gegevensbestand\n"
         "         tarvelomindax-db import MAP BRON   bouw de database in MAP uit de bronbestanden\n"
         "         tarvelomindax-db export MAP DOEL   schrijf de database in MAP als bronbestanden\n"
         "         tarvelomindax-db prn MAP NUMMER STROOM  druk het gegevensblad van een soort af in STROOM\n"
         "         tarvelomindax-db pdf STROOM PDF [MAP]  maak van een afgedrukte stroom een PDF (- leest stdin),\n"
         "                                            met de stuurcodes van de printer die in MAP gekozen is\n"
         "         tarvelomindax-db query MAP [criteria] [--near N] [--velden NAAM,...] [--csv|--json]\n"
         "                                            de houtsoorten die aan de criteria voldoen\n"
         "         tarvelomindax-db like MAP SOORT [--top N] [--csv|--json]\n"
         "                                            de houtsoorten die het meest op SOORT lijken\n"
         "         tarvelomindax-db compare MAP SOORT SOORT... [--csv|--json]\n"
         "                                            houtsoorten naast elkaar\n"
         "         tarvelomindax-db sheet MAP SOORT [--pdf BESTAND]\n"
         "                                            het gegevensblad als tekst of als PDF\n"
         "         tarvelomindax-db serve MAP [--port N] [--adres A]\n"
         "                                            het handboek als webpagina's (127.0.0.1:8437)\n"
         "criteria: --eigenschap \"NAAM=WAARDE[,WAARDE...]\" --toepassing TEKST --groeigebied LAND\n"
         "          --naamland LAND --regio REGIO --naamregio REGIO --familie FAMILIE\n"
         "          --cites I,II,III,geen (elk herhaalbaar)\n"
         "SOORT: een nummer, handelsnaam, andere naam of botanische naam (het begin is genoeg)\n";
  return 2;
}
}  // namespace

// Picks the command by its name together with the exact number of arguments, the command itself
// included. A fixed command with the wrong number matches no branch and ends at the usage text:
// check with two maps has size 3 and returns 2.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err);
  const std::string& command = args[0];
  if (args.size() == 2 && command == "check") return CheckDatabase(args[1], out, err);
  if (args.size() == 2 && command == "dump") return DumpFile(args[1], out, err);
  // Rebuilding writes the index files, so it runs under the lock on the database; the result of
  // the callback comes back through With_Database_Lock.
  if (args.size() == 2 && command == "rebuild")
    return With_Database_Lock(args[1], err, [&] { return RebuildDatabase(args[1], out, err); });
  // The lock is on MAP, the database being built, and not on BRON, which is the source.
  if (args.size() == 3 && command == "import")
    return With_Database_Lock(args[1], err, [&] { return ImportDatabase(args[1], args[2]); });
  // Export takes no lock on the map it reads from.
  if (args.size() == 3 && command == "export") return ExportDatabase(args[1], args[2]);
  // The printer bytes only read, as query and sheet do: no lock.
  if (args.size() == 4 && command == "prn") return PrintSheetCommand(args[1], args[2], args[3], err);
  // MAP is optional here, hence the two sizes.
  if ((args.size() == 3 || args.size() == 4) && command == "pdf")
    return RenderPdfCommand(args[1], args[2], args.size() == 4 ? args[3] : "", err);
  // These commands take options and a varying number of names, so they get the whole argument list
  // and check its shape themselves. They expect the command name in front, which the test for an
  // empty list at the top guarantees.
  if (IsHandbookCommand(command)) return RunHandbookCommand(args, out, err);
  return usage(err);
}
