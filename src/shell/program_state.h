#pragma once
// The program-wide variables, by the layer that owns them (declares and sets
// them), and the one reset that puts every one back to its value at program
// start: InitModules begins with it and every test fixture calls it.
//
//   platform  Video_Memory, Video_Cursor (video.h); Error_Location, Error_Exit,
//             EngineError, ErrorFileName, ErrorRecord, ErrorRaised, MenuError
//             (fatal_error.h); Stop_Requested, Stop_Procedure (halt.h);
//             System_Figures (system_figures.h; not reset: a test sets it
//             before the program starts and puts it back itself)
//   ui        Colours, Screen_Lines (screen.h); Hot_Keys, Last_Key, Help_Context,
//             Mouse_Click (keyboard.h); ClockColumn, ClockRow, ClockForeground,
//             ClockBackground (dates.h); Before_Key_Hook, After_Key_Hook
//             (fields.h); Picker_Settings (picker.h); LineBuffer, ExitKeys (browse.h)
//   engine    Found (datafile.h)
//   db        houtnaam, houtland, Synoniem, Botanie, Landen, Familie and their
//             record buffers Species, NameLink, OtherName, Botanical, Country,
//             Family; FirstCriteria, ExtraCriteria (tables.h); CountryNames
//             (name_links.h); PropertyValues, ValueCount (catalogue.h)
//   maint     PropertyTexts, ApplicationBoxes, EditMode (species_masks.h);
//             LastProperty (page_hooks.h)
//   print     PrinterCodes (codes.h); TX_Print, Printer (printers.h);
//             PrinterNumber, CurrentLine, CurrentColumn, PrintAborted (output.h)
//   select    CharacteristicsPage (characteristics.h); ActionChoice (selection.h)
//   shell     MainMenu, SettingsMenu, ColoursMenu (main_menu.h); ColourBuffer
//             (colours.h); helptxt, HelpLine (help_table.h)
//
// The tables (houtnaam ... Familie, TX_Print, helptxt) are left as they are:
// an open one is closed by its owner (CloseAllTables, ClosePrinters,
// CloseHelpTable), never dropped. The menus are built afresh on each pass.
// Constants (ApplicationLabelRows) are not state and not listed.

void ResetProgramState();
