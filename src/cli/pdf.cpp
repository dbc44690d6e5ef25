// The pages are set with cairo in DejaVu Sans Mono, which has the line, box
// and block glyphs of code page 437. Every character is placed on its own at
// the head position the printer would have, so double width, condensed and
// elite keep their columns; bold and italics take the bold and oblique faces.
#include "cli/pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>

#include "platform/cp437.h"
#include "print/codes.h"
#include "print/printed_page.h"
#include "print/printers.h"

namespace {

constexpr double A4_Width = 595.276, A4_Height = 841.890;  // points
constexpr double Point = 72.0;                             // points an inch
constexpr double Line_Pitch = 12.0;                        // six lines an inch
constexpr double Font_Size = 11.0;
constexpr double Min_Margin = 24.0;                        // points above and below the page's lines
constexpr double Script_Scale = 0.65;
constexpr const char* Font = "DejaVu Sans Mono";

double left_margin() { return (A4_Width - 8.0 * Point) / 2; }  // 80 columns of pica across

// Six lines an inch fit 66 lines on A4; a longer page is set closer and in a
// smaller face, so that none of its lines falls off the sheet.
struct PageLayout {
  double Top, Pitch, FontSize;
};
PageLayout page_layout(int lines) {
  const double pitch = std::min(Line_Pitch, (A4_Height - 2 * Min_Margin) / lines);
  return {(A4_Height - lines * pitch) / 2, pitch, Font_Size * pitch / Line_Pitch};
}

void draw_char(cairo_t* cr, const PrintedChar& c, const PageLayout& page, double glyphAdvance) {
  const double x = left_margin() + c.X * Point, cell = c.Width * Point;
  const double baseline = page.Top + (c.Line + 0.8) * page.Pitch, size = page.FontSize;
  const PrintStyle& s = c.Style;
  if (c.Ch != ' ') {
    cairo_select_font_face(cr, Font, s.Italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           s.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    const bool script = s.Superscript || s.Subscript;
    const double height = script ? size * Script_Scale : size;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, cell / glyphAdvance * (script ? Script_Scale : 1.0), height);
    cairo_set_font_matrix(cr, &m);
    const double shift = s.Superscript ? -0.35 * size : s.Subscript ? 0.15 * size : 0;
    const double drawn = script ? cell * Script_Scale : cell;
    std::string text;
    Append_Utf8(text, Cp437_To_Unicode(c.Ch));
    cairo_move_to(cr, x + (cell - drawn) / 2, baseline + shift);
    cairo_show_text(cr, text.c_str());
  }
  if (s.Underline) {
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, x, baseline + 2);
    cairo_line_to(cr, x + cell, baseline + 2);
    cairo_stroke(cr);
  }
}

bool read_stream(const std::string& name, std::string& bytes) {
  if (name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

}  // namespace

int Render_Pdf_Command(const std::string& stream, const std::string& pdf, const std::string& dir,
                       std::ostream& err) {
  std::string bytes;
  if (!read_stream(stream, bytes)) {
    err << stream << ": kan niet worden gelezen\n";
    return 1;
  }
  if (!dir.empty() && !std::filesystem::is_directory(dir)) {
    err << dir << ": geen map\n";
    return 1;
  }
  const PrinterCodeSet codes = dir.empty() ? DefaultPrinterCodes() : StoredPrinterCodes(dir);
  const std::vector<PrintedPage> pages = InterpretStream(bytes, codes);

  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), A4_Width, A4_Height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The advance of the font at one point, so that a character fills its cell.
  cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "M", &extents);
  const double glyphAdvance = extents.x_advance > 0 ? extents.x_advance : 0.6;
  const PageLayout layout = page_layout(codes.PageLength > 0 ? codes.PageLength : 66);
  for (const PrintedPage& page : pages) {
    for (const PrintedChar& c : page.Chars) draw_char(cr, c, layout, glyphAdvance);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // The font caches live until here; a tool that ends leaves nothing behind.
  cairo_debug_reset_static_data();
  FcFini();
  if (status != CAIRO_STATUS_SUCCESS) {
    err << pdf << ": " << cairo_status_to_string(status) << '\n';
    return 1;
  }
  return 0;
}
