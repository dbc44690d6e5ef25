// Wrong use of the field module ends the program: the fatal box with the
// error text and the contact lines, one console key, a cleared screen and
// exit code 0. Each case runs in a fresh directory for the contact file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <optional>

#include "platform/backend.h"
#include "platform/halt.h"
#include "platform/headless_backend.h"
#include "platform/video.h"
#include "support/scenario.h"
#include "support/toolkit_fixture.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "support/temp_dir.h"

namespace {

class FieldsFatal : public ToolkitTest {
 protected:
  void SetUp() override {
    temp_.emplace("fields_fatal", true);
    dir_ = temp_->Path();
    Start();
  }
  void TearDown() override {
    temp_.reset();
    ToolkitTest::TearDown();
  }
  // A fresh console and toolkit; the table cases start again after each halt.
  void Start() {
    backend_ = HeadlessBackend{};
    ToolkitTest::SetUp();
    Init_Fields();
  }

  // Runs the steps, answering the box with a key; the box as it was shown
  // is kept in `box` (rows 7..17). Returns the exit code, or -1 without a halt.
  int RunToHalt(const std::function<void()>& steps) {
    Check([this] {
      box_.clear();
      for (int y = 7; y <= 17; ++y) box_.push_back(Row(y));
      box_frame_attr_ = AttrAt(19, 7);
      box_text_attr_ = AttrAt(22, 9);
    });
    Type("q");
    try {
      steps();
    } catch (const ProgramHalt& h) {
      return h.ExitCode;
    }
    return -1;
  }
  // From column 22 of the row; a long text runs on into the next row, as on the console.
  std::string BoxText(int row, int length) const {
    std::string rows;
    for (const std::string& r : box_) rows += r;
    return rows.substr(static_cast<size_t>(row - 7) * 80 + 21, static_cast<size_t>(length));
  }

  std::vector<std::string> box_;
  uint8_t box_frame_attr_ = 0, box_text_attr_ = 0;
  std::optional<TempDir> temp_;
  std::filesystem::path dir_;
};

struct FatalCase {
  const char* what;
  std::function<void()> steps;
  std::string text;
};

void one_field_page() {
  Create_Tables(1);
  Activate_Table(1);
  Create_Fields(1);
}

TEST_F(FieldsFatal, EveryMisuseShowsItsErrorAndEndsWithExitCodeZero) {
  static std::string text;
  const std::vector<FatalCase> cases = {
      {"no fields", [] { Create_Fields(0); }, "Error 1: Ongeldige waarde (0) in Create_Fields"},
      {"55 fields", [] { Create_Fields(55); }, "Error 1: Ongeldige waarde (55) in Create_Fields"},
      {"field before Create_Fields", [] { Create_Tables(2); Add_Text_Field(1, text, "*"); },
       "Error 3 : Field_operation niet toegestaan voor Create_Fields."},
      {"field 0", [] { one_field_page(); Add_Field_ID(0, 1, 1, 1, 1, 1, 1); }, "Error 4 : Field_ID: 0 buiten bereik."},
      {"field 2 of 1", [] { one_field_page(); Add_Text_Field(2, text, "*"); }, "Error 4 : Field_ID: 2 buiten bereik."},
      {"row 26", [] { Create_Fields(3); Add_Field_ID(3, 1, 1, 1, 1, 1, 26); },
       "Error 6 : Ongeldige co\x94rdinaten bij Add_Field_ID: 3"},
      {"column 81", [] { one_field_page(); Add_Field_ID(1, 1, 1, 1, 1, 81, 1); },
       "Error 6 : Ongeldige co\x94rdinaten bij Add_Field_ID: 1"},
      {"dispose without fields", [] { Create_Tables(1); Dispose_fields(); },
       "Error 10 : Kan niet Dispose_fields, er bestaan geen fields."},
      {"activate before tables", [] { Activate_Table(1); }, "Error 12 : Gebruik Create_Tables voor Activate_Table."},
      {"eleven tables", [] { Create_Tables(11); Activate_Table(1); },
       "Error 13 : Kan niet Activate_Table - Table buiten bereik."},
      {"table 3 of 2", [] { Create_Tables(2); Activate_Table(3); },
       "Error 13 : Kan niet Activate_Table - Table buiten bereik."},
  };
  for (const FatalCase& c : cases) {
    Start();
    Put_Text(1, 1, 14, 1, "before");
    EXPECT_EQ(RunToHalt(c.steps), 0) << c.what;
    ASSERT_EQ(box_.size(), 11u) << c.what;
    EXPECT_EQ(BoxText(9, static_cast<int>(c.text.size())), c.text) << c.what;
    EXPECT_EQ(Last_Key, 'q') << c.what;
    // Light grey on black, cleared, once the key is read.
    EXPECT_EQ(Row(1), std::string(80, ' ')) << c.what;
    EXPECT_EQ(AttrAt(1, 1), 0x07) << c.what;
    EXPECT_EQ(AttrAt(40, 12), 0x07) << c.what;
  }
}

// Uses the program never makes: stopped by the nearest fitting error rather
// than reaching a table or field that does not exist.
TEST_F(FieldsFatal, UsesOutsideTheCallingOrderAreFatalToo) {
  const std::vector<FatalCase> cases = {
      {"editing before any table", [] { Edit_Fields(1); }, "Error 12 : Gebruik Create_Tables voor Activate_Table."},
      {"editing a page without fields", [] { Create_Tables(1); Activate_Table(1); Edit_Fields(1); },
       "Error 3 : Field_operation niet toegestaan voor Create_Fields."},
      {"hook sets field 0", [] { one_field_page(); Set_Current_Field(0); }, "Error 4 : Field_ID: 0 buiten bereik."},
      {"text of field 2 of 1", [] { one_field_page(); (void)Field_Text(2); }, "Error 4 : Field_ID: 2 buiten bereik."},
      {"fields after the tables went, table 2 active",
       [] { Create_Tables(2); Activate_Table(2); Dispose_Tables(); Create_Fields(1); },
       "Error 13 : Kan niet Activate_Table - Table buiten bereik."},
  };
  for (const FatalCase& c : cases) {
    Start();
    EXPECT_EQ(RunToHalt(c.steps), 0) << c.what;
    ASSERT_EQ(box_.size(), 11u) << c.what;
    EXPECT_EQ(BoxText(9, static_cast<int>(c.text.size())), c.text) << c.what;
  }
}

TEST_F(FieldsFatal, BoxIsFramedAndNamesTheNeutralContactWithoutASettingsFile) {
  EXPECT_EQ(RunToHalt([] { Create_Fields(0); }), 0);
  ASSERT_EQ(box_.size(), 11u);
  EXPECT_EQ(box_[0].substr(18, 43), "\xC9" + std::string(41, '\xCD') + "\xBB");
  EXPECT_EQ(box_[10].substr(18, 43), "\xC8" + std::string(41, '\xCD') + "\xBC");
  EXPECT_EQ(box_[5].substr(18, 1), "\xBA");
  EXPECT_EQ(box_[5].substr(60, 1), "\xBA");
  EXPECT_EQ(box_frame_attr_, 0xF0);
  EXPECT_EQ(box_text_attr_, 0x70);  // the console keeps background 15 as light grey
  EXPECT_EQ(BoxText(12, 39), "Neem contact op met uw leverancier     ");
  for (int row = 13; row <= 15; ++row) EXPECT_EQ(BoxText(row, 39), std::string(39, ' ')) << row;
  EXPECT_EQ(BoxText(16, 21), "Druk op een toets....");
}

TEST_F(FieldsFatal, ContactLinesComeFromTheSettingsFileCutTo37Characters) {
  {
    std::ofstream out("Contact.txt", std::ios::binary);
    out << "Houtcentrum Noord\r\nLindelaan 12\r\n1234 AB  Houtdorp en omstreken\r\n012-3456789\r\nextra\r\n";
  }
  EXPECT_EQ(RunToHalt([] { Activate_Table(1); }), 0);
  ASSERT_EQ(box_.size(), 11u);
  const std::string indent(20, ' ');
  EXPECT_EQ(BoxText(12, 39), "Neem contact op met Houtcentrum Noord  ");
  EXPECT_EQ(BoxText(13, 39), indent + "Lindelaan 12       ");
  EXPECT_EQ(BoxText(14, 39), indent + "1234 AB  Houtdorp  ");  // cut to 37
  EXPECT_EQ(BoxText(15, 39), indent + "Tel : 012-3456789  ");
}

TEST_F(FieldsFatal, LimitsThatAreAcceptedRaiseNothing) {
  std::string text;
  Create_Fields(54);  // makes table 1 first
  Add_Field_ID(54, 1, 1, 1, 1, 80, 25);
  Add_Text_Field(54, text, "*");
  Dispose_fields();
  Dispose_Tables();
  Create_Tables(10);
  Activate_Table(10);
  Create_Fields(1);
  Dispose_fields();
  EXPECT_TRUE(backend_.ScriptEmpty());
}

}  // namespace
